#include "game/light/Block.h"

#include <algorithm>
#include <string>

#include "game/audio/AudioManager.h"
#include "game/core/GridManager.h"
#include "game/core/Managers.h"
#include "game/economy/PrefKeys.h"
#include "game/light/LampResque.h"
#include "game/light/LightManager.h"
#include "game/light/RescueBurst.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/UIText.h"
#include "engine/World.h"

namespace lampfall {

using engine::Color;

namespace {
// How a block breaks: flickers first, then fade steps until it is nearly invisible.
struct BreakSettings {
    int flickers = 2;
    float dimSeconds = 0.05f;     // a flicker stays dimmed this long
    float restoreSeconds = 0.05f; // and then restored this long
    float fadeFactor = 0.5f;      // share of the remaining way covered by each fade step
    float fadeWaitSeconds = 0.01f;
};
constexpr BreakSettings kRowCleared{};
constexpr BreakSettings kGameOver{.flickers = 10,
                                  .dimSeconds = 0.02f,
                                  .restoreSeconds = 0.02f,
                                  .fadeFactor = 0.3f,
                                  .fadeWaitSeconds = 0.05f};

// The failure, from the moment the light manager picks the block.
struct FailureTimeline {
    double secondBlink = 3;  // after the first blink
    double humStarts = 2;    // after the second blink
    double humLasts = 5;     // the light goes out after this
    float fadeFactor = 0.5f; // each fade step halves what is left
    double fadeWaitSeconds = 0.02;
};
constexpr FailureTimeline kFailure{};

constexpr int kStartFlickers = 4;
constexpr float kFadedAlpha = 0.05f;
constexpr float kShortestDim = 0.01f, kLongestDim = 0.1f;
constexpr float kShortestFlickerGap = 0.1f, kLongestFlickerGap = 0.15f;

engine::SpriteRenderer* SpriteOf(const Block& block) {
    return block.gameObject().GetComponent<engine::SpriteRenderer>();
}

int StoredLamps(const engine::Preferences& prefs) {
    return Stored(prefs, prefkeys::Lamps);
}

void PlayClick() {
    if (AudioManager* audio = Managers::Audio()) audio->PlayUIClick();
}

float DimSeconds(engine::Random& random) {
    return random.Range(kShortestDim, kLongestDim);
}
} // namespace

// ---------------------------------------------------------------- start

void Block::Start() {
    AddHumSource();
    touched = false;
    on = true;
    isShine = true;
    BlockLight = gameObject().GetComponentInChildren<engine::PointLight>();
    resque = LampResque::Instance.Of(world());
    if (const engine::SpriteRenderer* sprite = SpriteOf(*this)) startColor = sprite->color;
    if (BlockLight) startLightIntensity = BlockLight->intensity;
    if (!isMenu) StartSequence(StartBlink());
}

// The hum loops on the block's own source, so every failing block is heard from where it fails.
// A scene without the game's audio manager leaves it silent.
void Block::AddHumSource() {
    auto& hum = gameObject().AddComponent<engine::AudioSource>();
    hum.loop = true;
    if (const AudioManager* audio = Managers::Audio()) hum.clip = audio->blinkSound;
    source = hum;
}

// Four flickers back to back: each restore is at once the next dimming, so the block comes back to
// full light only after the fourth.
engine::Sequence Block::StartBlink() {
    for (int i = 0; i < kStartFlickers; ++i) {
        if (i > 0) Restore(startColor);
        Dim(startColor);
        co_await engine::wait::Seconds(DimSeconds(world().random()));
    }
    Restore(startColor);
}

// ---------------------------------------------------------------- the failure

void Block::Select() {
    StartSequence(Wait());
}

engine::Sequence Block::Blink() {
    Dim(startColor);
    co_await engine::wait::Seconds(DimSeconds(world().random()));
    Restore(startColor);
}

// The continuous flicker of the hum phase; it ends at the first repetition after `on` is cleared.
engine::Sequence Block::Fail() {
    while (on) {
        StartSequence(Blink());
        co_await engine::wait::Seconds(world().random().Range(kShortestFlickerGap, kLongestFlickerGap));
    }
}

// The failure sequence. Blinks run on their own, so one still dimmed when the fade begins restores
// the light when it ends, and the fade goes on halving from there.
engine::Sequence Block::Wait() {
    isShine = false;
    StartSequence(Blink());
    co_await engine::wait::Seconds(kFailure.secondBlink);

    StartSequence(Blink());
    co_await engine::wait::Seconds(kFailure.humStarts);

    if (source) source->Play();
    StartSequence(Fail());
    co_await engine::wait::Seconds(kFailure.humLasts);

    if (source) source->Stop();
    on = false;
    while (alpha() >= kFadedAlpha) {
        FadeStep(startColor, kFailure.fadeFactor);
        co_await engine::wait::Seconds(kFailure.fadeWaitSeconds);
    }
    GoOut();
}

// The light is gone and so is the block; its cell reads empty from now on and nothing drops.
void Block::GoOut() {
    const GridManager* grid = Managers::Grid();
    if (grid && !grid->IsLampAvailable())
        if (LightManager* light = Managers::Light()) light->StopSelect();
    if (BlockLight) BlockLight->intensity = 0;
    world().Destroy(gameObject());
}

// ---------------------------------------------------------------- breaking

void Block::StartDestroyBlock(bool gameover) {
    StopAllSequences();
    StartSequence(DestroyBlink(gameover));
}

engine::Sequence Block::DestroyBlink(bool gameover) {
    if (source) source->Stop();
    if (auto* collider = gameObject().GetComponent<engine::BoxCollider>()) collider->SetEnabled(false);
    const BreakSettings settings = gameover ? kGameOver : kRowCleared;
    const Color reference = startColor;

    for (int i = 0; i < settings.flickers; ++i) {
        Dim(reference);
        co_await engine::wait::Seconds(settings.dimSeconds);
        Restore(reference);
        co_await engine::wait::Seconds(settings.restoreSeconds);
    }
    while (alpha() >= kFadedAlpha) {
        FadeStep(reference, settings.fadeFactor);
        co_await engine::wait::Seconds(settings.fadeWaitSeconds);
    }

    if (engine::SpriteRenderer* sprite = SpriteOf(*this)) sprite->color = reference.WithAlpha(0);
    if (BlockLight) BlockLight->intensity = 0;
    world().Destroy(gameObject());
}

// ---------------------------------------------------------------- the lamp tap

// Pressing a failing block with the tool armed is a lamp tap: the piece input stands still for it.
void Block::OnPointerDown() {
    if (!resque) return;
    if (resque->isSelected && !isShine) {
        resque->isSelecting = true;
        holdsLampTap_ = true;
    }
    touched = true;
}

void Block::OnPointerExit() {
    if (resque) touched = false;
}

// Wherever the finger is lifted.
void Block::OnPointerUp() {
    if (!resque) return;
    resque->isSelecting = false;
    holdsLampTap_ = false;
}

// A block that goes out under a held finger never hears the release: free the piece input here.
void Block::OnDestroy() {
    if (holdsLampTap_ && resque) resque->isSelecting = false;
    holdsLampTap_ = false;
}

void Block::OnPointerClick() {
    if (CanBeRescued()) Rescue();
}

bool Block::CanBeRescued() const {
    return resque && resque->isSelected && touched && StoredLamps(world().prefs()) >= 1 && !isShine;
}

// The light and the sprite come back at once, to how they were before the failure.
void Block::Rescue() {
    PlayClick();
    RescueBurst::Play(world(), node().position(), startColor);
    touched = false;
    const int lamps = StoredLamps(world().prefs()) - 1;
    world().prefs().Set(prefkeys::Lamps, lamps);
    if (resque->CountText) resque->CountText->text = std::to_string(lamps);
    StopAllSequences();
    Restore(startColor);
    isShine = true;
    resque->isSelected = false;
    if (source) source->Stop();
}

// ---------------------------------------------------------------- light and colour

// A flicker: the light and the sprite's alpha divided by a random whole number from 2 to 9.
void Block::Dim(Color reference) {
    const float divisor = static_cast<float>(world().random().Range(2, 10));
    if (BlockLight) BlockLight->intensity /= divisor;
    if (engine::SpriteRenderer* sprite = SpriteOf(*this))
        sprite->color = reference.WithAlpha(reference.a / divisor);
}

void Block::Restore(Color reference) {
    if (BlockLight) BlockLight->intensity = startLightIntensity;
    if (engine::SpriteRenderer* sprite = SpriteOf(*this)) sprite->color = reference;
}

void Block::FadeStep(Color reference, float factor) {
    const float k = std::clamp(factor, 0.0f, 1.0f);
    if (engine::SpriteRenderer* sprite = SpriteOf(*this)) {
        const Color c = sprite->color;
        sprite->color = {engine::Lerp(c.r, reference.r, k), engine::Lerp(c.g, reference.g, k),
                         engine::Lerp(c.b, reference.b, k), engine::Lerp(c.a, 0.0f, k)};
    }
    if (BlockLight) BlockLight->intensity = engine::Lerp(BlockLight->intensity, 0.0f, k);
}

// A block without a sprite has nothing to fade: it counts as faded.
float Block::alpha() const {
    const engine::SpriteRenderer* sprite = SpriteOf(*this);
    return sprite ? sprite->color.a : 0.0f;
}

} // namespace lampfall
