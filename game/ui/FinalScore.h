#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/UIText.h"

namespace lampfall {

// The game-over pop-up's score and best score, filled in when the pop-up shows.
class FinalScore : public engine::ComponentOf<FinalScore> {
  public:
    engine::Ref<engine::UIText> score;
    engine::Ref<engine::UIText> best;

    void OnEnable() override;
};

} // namespace lampfall
