#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace lampfall {

// The settings panel's mute switch with its own pair of icons. It shares the one stored "Sound"
// setting with the audio manager's button; each switch shows its own icons, and the other's follow
// the next time its component starts.
class SettingsMenu : public engine::ComponentOf<SettingsMenu> {
  public:
    engine::Ref<engine::GameObject> soundCross; // over the sound icon while sound is off
    engine::Ref<engine::GameObject> soundOn;    // the sound-on icon while sound is on

    // Shows the stored setting and applies it to the listener's volume.
    void Start() override;
    // Flips the setting; switching sound back on clicks, once it can be heard.
    void TurnUpDownSound();

  private:
    void Show(bool on);
};

} // namespace lampfall
