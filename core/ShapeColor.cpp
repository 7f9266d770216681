#include "core/ShapeColor.h"

#include "core/ColorManager.h"
#include "core/Managers.h"
#include "economy/PrefKeys.h"
#include "platform/GameObject.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/SpriteRenderer.h"

namespace lampfall {

void ShapeColor::Start() {
    // The draw runs over the palette's length but indexes this list; a draw beyond a shorter list
    // leaves that sprite as it is.
    const ColorManager* palette = Managers::Palette();
    const int count = palette ? static_cast<int>(palette->themePack_Gram.size()) : 0;
    for (engine::SpriteRenderer* sprite : gameObject().GetComponentsInChildren<engine::SpriteRenderer>()) {
        const int k = engine::Random::Range(0, count);
        if (k < static_cast<int>(color.size())) sprite->color = color[static_cast<std::size_t>(k)];
    }
    for (int index = 0; index < static_cast<int>(color.size()); ++index)
        if (index == engine::Preferences::Current().GetInt(prefkeys::ShapeColor.name)) colorValue = index;
}

} // namespace lampfall
