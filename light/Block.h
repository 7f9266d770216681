#pragma once
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/PointLight.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

namespace lampfall {

class LampResque;

// One cell-sized lamp of a piece. It breaks with its own flicker-and-fade when its row is cleared
// or the board is swept at game over. The start flicker, the failure of its light, the hum and
// the rescue with a lamp arrive with the light work.
class Block : public engine::ComponentOf<Block> {
  public:
    bool isLocked = false; // its piece has landed; never cleared
    bool isShine = false;  // its light works; true from its start
    engine::Color startColor;
    float startLightIntensity = 0;
    engine::Ref<engine::PointLight> BlockLight;
    bool on = false;
    engine::Ref<LampResque> resque;
    bool touched = false;
    bool isMenu = false;
    engine::Ref<engine::AudioSource> source; // the hum; none until the light work adds it

    void Start() override;

    // Stops whatever the block is doing and breaks it: the row-clear flavour, or the longer
    // game-over flavour. The block destroys its own object at the end.
    void StartDestroyBlock(bool gameover);

  private:
    engine::Sequence DestroyBlink(bool gameover);
    void Dim(engine::Color reference);
    void Restore(engine::Color reference);
    void FadeStep(engine::Color reference, float factor);
    float alpha() const;
};

} // namespace lampfall
