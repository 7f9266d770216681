#pragma once
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Media.h"
#include "platform/Ref.h"

namespace lampfall {

// Plays the game's sound effects on its own sources: the effects source, the interface source and
// the level-up source, so a click or a level-up never cuts off an effect. The remaining play
// operations, the mute switch and the "Sound" setting arrive with the audio work.
class AudioManager : public engine::ComponentOf<AudioManager> {
  public:
    engine::ClipId dropSound = engine::kNoClip;
    engine::ClipId lineClearSound = engine::kNoClip;
    engine::Ref<engine::AudioSource> soundSource;
    engine::Ref<engine::AudioSource> uiClickSource;
    engine::Ref<engine::AudioSource> lvlUpSource;
    engine::ClipId uiClick = engine::kNoClip;
    engine::ClipId loseSound = engine::kNoClip;
    engine::ClipId blinkSound = engine::kNoClip; // the hum of a failing block, looped by the block
    engine::ClipId lvlUpSound = engine::kNoClip;

    void PlayDropSound();
    void PlayLineClearSound();
    void PlayLoseSound();
    void PlayLvlUpSound();

  private:
    // Sets the source's clip and starts it from the beginning, cutting off what it played.
    static void Play(const engine::Ref<engine::AudioSource>& source, engine::ClipId clip);
};

} // namespace lampfall
