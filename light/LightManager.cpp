/*
 * Clears both selection flags at the start, and again after stopping the running sequences.
 */
#include "light/LightManager.h"

namespace lampfall {

void LightManager::Start() {
    wasSelected = false;
    select = false;
}

void LightManager::StopSelect() {
    StopAllSequences();
    wasSelected = false;
    select = false;
}

} // namespace lampfall
