/*
 * Both entry points go through Show, which keeps the icons and the listener's volume in step,
 * while only the toggle writes the stored setting.
 */
#include "game/audio/SettingsMenu.h"

#include "game/audio/AudioManager.h"
#include "game/core/Managers.h"
#include "game/economy/PrefKeys.h"
#include "engine/Preferences.h"
#include "engine/World.h"

namespace lampfall {

void SettingsMenu::Start() {
    Show(AudioManager::IsSoundOn(world().prefs()));
}

void SettingsMenu::TurnUpDownSound() {
    engine::Preferences& prefs = world().prefs();
    if (AudioManager::IsSoundOn(world().prefs())) {
        Show(false);
        prefs.Set(prefkeys::Sound, AudioManager::kOff);
        return;
    }
    Show(true);
    // Without an audio manager only the click is skipped; the setting is still stored below.
    if (AudioManager* audio = Managers::Audio()) audio->PlayUIClick();
    prefs.Set(prefkeys::Sound, AudioManager::kOn);
}

void SettingsMenu::Show(bool on) {
    soundCross->SetActive(!on);
    soundOn->SetActive(on);
    world().SetListenerVolume(on ? 1.0f : 0.0f);
}

} // namespace lampfall
