#include "game/light/LampResque.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "game/audio/AudioManager.h"
#include "game/core/ColorManager.h"
#include "game/core/Managers.h"
#include "game/economy/PrefKeys.h"
#include "engine/World.h"
#include "engine/Preferences.h"

namespace lampfall {

const engine::PerWorld<engine::Ref<LampResque>> LampResque::Instance;

namespace {
// The words of "ButtonPos", in the order of the placement points; compared exactly.
constexpr std::array<std::string_view, 3> kPlaces{"Left", "Center", "Right"};

int StoredLamps(const engine::Preferences& prefs) {
    return Stored(prefs, prefkeys::Lamps);
}
} // namespace

void LampResque::Start() {
    Count();
}

void LampResque::OnPointerDown() {
    isSelecting = true;
}

// Wherever the finger is lifted. With no lamp left the tap only clicks.
void LampResque::OnPointerUp() {
    isSelecting = false;
    if (AudioManager* audio = Managers::Audio()) audio->PlayUIClick();
    if (StoredLamps(world().prefs()) >= 1) isSelected = !isSelected;
}

void LampResque::Update() {
    Place();
    Count();
    Colour();
}

// Every frame, so that a purchase, a rescue or a clear shows in the frame after it.
void LampResque::Count() {
    if (CountText) CountText->text = std::to_string(StoredLamps(world().prefs()));
}

// Any other value, an absent key included, leaves the tool where it is.
void LampResque::Place() {
    const std::string where = world().prefs().Get(prefkeys::ButtonPos);
    for (std::size_t i = 0; i < kPlaces.size(); ++i) {
        if (where != kPlaces[i]) continue;
        if (i < Positions.size() && Positions[i]) node().SetPosition(Positions[i]->position());
        return;
    }
}

void LampResque::Colour() {
    const bool lampsLeft = StoredLamps(world().prefs()) != 0;
    if (LampBIcon) LampBIcon->color = lampsLeft ? NormalLampColor : OffLampColor;
    if (!LampIcon) return;
    if (!lampsLeft) {
        LampIcon->color = OffLampColor;
        return;
    }
    const ColorManager* palette = Managers::Palette();
    LampIcon->color = isSelected && palette ? palette->TurnColorFromTheme() : NormalLampColor;
}

} // namespace lampfall
