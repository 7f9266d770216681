/*
 * Turns a stored index into a palette colour, with white for an empty palette.
 */
#include "game/core/ColorManager.h"

#include "game/economy/PrefKeys.h"
#include "engine/World.h"
#include "engine/Preferences.h"

namespace lampfall {

engine::Color ColorManager::TurnColorFromTheme() const {
    if (themePack_Gram.empty()) return engine::Color::White();
    const int index = world().prefs().Get(prefkeys::ShapeColor);
    // With 3 colours, a stored 3 or -1 gives entry 0.
    if (index < 0 || index >= static_cast<int>(themePack_Gram.size())) return themePack_Gram.front();
    return themePack_Gram[static_cast<std::size_t>(index)];
}

} // namespace lampfall
