#pragma once
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PointLight.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"

namespace lampfall {

class LampResque;

// One cell-sized lamp of a piece. Its light can fail: chosen by the light manager, it flickers,
// hums from 5 s and after 10 s fades out and destroys itself, leaving a hole. Tapping it with the
// lamp tool armed saves it for one lamp. It also breaks with its own flicker-and-fade when its row
// is cleared or the board is swept at game over.
class Block : public engine::ComponentOf<Block> {
  public:
    bool isLocked = false; // its piece has landed; never cleared
    bool isShine = false;  // its light works; true from its start, false while it fails
    engine::Color startColor;
    float startLightIntensity = 0;
    engine::Ref<engine::PointLight> BlockLight;
    bool on = false; // the continuous flicker of a failure may run; cleared when the hum ends
    engine::Ref<LampResque> resque;
    bool touched = false;                    // pressed, and the pointer has not left it since
    bool isMenu = false;                     // a decorative block: no start flicker
    engine::Ref<engine::AudioSource> source; // the hum, on the block's own object

    void Start() override;
    void OnDestroy() override;

    // Makes the light fail. It is already out of the candidates when this returns.
    void Select();
    // Stops whatever the block is doing and breaks it: the row-clear flavour, or the longer
    // game-over flavour. The block destroys its own object at the end.
    void StartDestroyBlock(bool gameover);

    void OnPointerDown() override;
    void OnPointerExit() override;
    void OnPointerUp() override;
    void OnPointerClick() override; // the rescue

  private:
    engine::Sequence StartBlink();
    engine::Sequence Blink();
    engine::Sequence Fail();
    engine::Sequence Wait();
    engine::Sequence DestroyBlink(bool gameover);

    void AddHumSource();
    bool CanBeRescued() const;
    void Rescue();
    void GoOut();
    void Dim(engine::Color reference);
    void Restore(engine::Color reference);
    void FadeStep(engine::Color reference, float factor);
    float alpha() const;

    // This block's press is what holds the piece input still; its release must free it again.
    bool holdsLampTap_ = false;
};

} // namespace lampfall
