/*
 * Reads the stored sound setting every frame and shows exactly one of the two icons.
 */
#include "engine/World.h"
#include "game/ui/SoundIcons.h"

#include "game/audio/AudioManager.h"

namespace lampfall {

void SoundIcons::Update() {
    const bool on = AudioManager::IsSoundOn(world().prefs());
    soundOn->SetActive(on);
    soundOff->SetActive(!on);
}

} // namespace lampfall
