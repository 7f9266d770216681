/*
 * Writes the static count of cleared rows into its label every update.
 */
#include "game/core/Lines.h"

#include <string>

namespace lampfall {

int Lines::lines = 0;

void Lines::Update() {
    if (lineText) lineText->text = std::to_string(lines);
}

} // namespace lampfall
