/*
 * Each update copies the tool's armed state onto the ring's object, then derives the ring's size
 * and opacity from one sine wave, so both peak together.
 */
#include "game/light/LampToolHalo.h"

#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "game/core/ColorManager.h"
#include "game/core/Managers.h"
#include "game/economy/PrefKeys.h"
#include "game/light/LampResque.h"

namespace lampfall {

// The ring beats on every frame while it shows.
double LampToolHalo::SecondsUntilUpdateDue() const {
    return halo && halo->gameObject().activeSelf() ? 0 : engine::kNeverDue;
}

void LampToolHalo::Update() {
    if (!tool || !halo) return;
    // With no lamps stored the ring hides even if the tool is still selected.
    const bool armed = tool->isSelected && Stored(world().prefs(), prefkeys::Lamps) !=
                                               0; // as the tool colours its lamp
    engine::GameObject& ring = halo->gameObject();
    ring.SetActive(armed);
    if (!armed) return;
    const double phase = world().time().realTime * kBeatsPerSecond * 2 * std::numbers::pi;
    // Shifts the sine from -1..1 to 0..1, so the scale runs from 1 to 1.12 and the alpha from 0.55
    // to 1.
    const float beat = 0.5f + 0.5f * static_cast<float>(std::sin(phase));
    const float scale = 1 + kSwell * beat;
    ring.node().localScale = {scale, scale, 1};
    const ColorManager* palette = Managers::Palette();
    const engine::Color colour = palette ? palette->TurnColorFromTheme() : halo->color;
    halo->color = colour.WithAlpha(0.55f + 0.45f * beat);
}

} // namespace lampfall
