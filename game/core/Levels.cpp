/*
 * Writes the static level into its label on every update.
 */
#include "game/core/Levels.h"

#include <string>

namespace lampfall {

int Levels::lvl = 1;

void Levels::Update() {
    if (lvlText) lvlText->text = std::to_string(lvl);
}

} // namespace lampfall
