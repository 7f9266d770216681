#pragma once
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {
class World;
}

namespace lampfall {

// The nine piece templates and the nine preview templates, in the order of the piece kinds.
// Templates live outside every scene, so the speed the spawner sets on them lasts across loads.
struct PieceTemplates {
    std::vector<engine::Ref<engine::GameObject>> pieces;
    std::vector<engine::Ref<engine::GameObject>> previews;

    // Makes the templates in this world; once per world is enough.
    static PieceTemplates Create(engine::World& world);
};

} // namespace lampfall
