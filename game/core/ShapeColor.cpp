#include "game/core/ShapeColor.h"

#include "game/core/ColorManager.h"
#include "game/core/Managers.h"
#include "game/economy/PrefKeys.h"
#include "engine/World.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"

namespace lampfall {

void ShapeColor::Start() {
    // The draw runs over the palette's length but indexes this list; a draw beyond a shorter list
    // leaves that sprite as it is.
    const ColorManager* palette = Managers::Palette();
    const int count = palette ? static_cast<int>(palette->themePack_Gram.size()) : 0;
    for (engine::SpriteRenderer* sprite : gameObject().GetComponentsInChildren<engine::SpriteRenderer>()) {
        const int k = world().random().Range(0, count);
        if (k < static_cast<int>(color.size())) sprite->color = color[static_cast<std::size_t>(k)];
    }
    for (int index = 0; index < static_cast<int>(color.size()); ++index)
        if (index == world().prefs().Get(prefkeys::ShapeColor)) colorValue = index;
}

} // namespace lampfall
