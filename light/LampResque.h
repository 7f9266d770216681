#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace lampfall {

// The lamp tool of the game screen, as far as the piece input needs it: while a lamp tap is under
// way (`isSelecting`) the input stands still. Arming, the counter, the icons and the placement
// arrive with the lamp-tool work.
class LampResque : public engine::ComponentOf<LampResque> {
  public:
    static engine::Ref<LampResque> Instance;

    bool isSelected = false;
    bool isSelecting = false;

    void Awake() override { Instance = this; }
};

} // namespace lampfall
