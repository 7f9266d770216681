/*
 * Assembles the playing scene: a registry object carrying the managers, the world-space field with
 * its controls, and the canvas interface. Build makes the objects first and collects pointers to
 * them in a SceneParts, which Interface completes and WireManagers then reads to fill in the
 * managers' public fields. That order matters, because the interface builders take the registry,
 * the pop-ups take the heads-up display, and the wiring dereferences what came before.
 * RegisterGameScene makes the piece templates straight away but leaves the rest to a callback held
 * by the world.
 */
#include "game/scenes/GameScene.h"

#include <cstdint>
#include <string>
#include <vector>

#include "game/ads/AnalyticsManager.h"
#include "game/assets/ArtLibrary.h"
#include "game/assets/SoundLibrary.h"
#include "game/audio/AudioManager.h"
#include "game/core/ColorManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameOverState.h"
#include "game/core/GamePlayState.h"
#include "game/core/GridManager.h"
#include "game/core/Levels.h"
#include "game/core/Lines.h"
#include "game/core/Managers.h"
#include "game/core/SceneIndex.h"
#include "game/core/ScoreManager.h"
#include "game/core/SpawnManager.h"
#include "game/core/Timer.h"
#include "game/economy/PlayerStats.h"
#include "game/input/ButtonControl.h"
#include "game/input/PlayerInputManager.h"
#include "game/light/LightManager.h"
#include "game/menus/CameraManager.h"
#include "game/menus/CameraShake.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/SpriteRenderer.h"
#include "engine/UIImage.h"
#include "engine/UIRect.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/scenes/GameInterface.h"
#include "game/scenes/InterfaceKit.h"
#include "game/scenes/LampToolScene.h"
#include "game/scenes/ObjectNames.h"
#include "game/scenes/PieceTemplates.h"
#include "game/scenes/SceneSteps.h"
#include "game/scenes/ThemePalette.h"
#include "game/ui/InGameUI.h"
#include "game/ui/PopUp.h"
#include "game/ui/UIManager.h"

namespace lampfall {
namespace {

using namespace engine;

// The view: the 10 x 14 field with the preview and labels above it and the controls below, all on
// a 9:16 portrait screen at the playing size of 10.55 (21.1 units high, 11.9 wide).
constexpr Vector3 kCameraPosition{4.5f, 6.75f, -10};
// With a size of 10 x 14 this centre puts the field's edges at x -0.5 and 9.5 and at y -0.5 and
// 13.5, so unit cells centred on whole coordinates run from 0 to 9 across and from 0 to 13 up.
constexpr Vector3 kFieldCentre{4.5f, 6.5f, 0};
constexpr Vector2 kFieldSize{10, 14};
// The field's frame ends at y 13.65 and the view at 17.3, so the 2.2 high box round this spot,
// from 14.3 to 16.5, fits between them.
constexpr Vector3 kPreviewSpot{8.6f, 15.4f, 0};
constexpr float kPreviewScale = 0.55f;
// Buttons 1.7 high on this row span y -3.05 to -1.35, above the view's lower edge at -3.8 and
// below the field's frame, which ends at -0.65.
constexpr float kControlsRow = -2.2f;
// Must stay above the collider width of 1.9 (the size plus 0.2), or neighbouring press areas would
// overlap; 0.3 is left between them.
constexpr float kControlSpacing = 2.2f;
constexpr float kControlSize = 1.7f;

constexpr Color kLamp = kit::kLamp;
constexpr Color kControlFace = kit::kFace;
// The bars beside or above the 9:16 view are the board's night carried on, not a frame round it.
constexpr Color kNight = kit::kNight;
// The game over's jolt: a tenth of a cell at most, gone within a second.
constexpr float kShakeIntensity = 0.1f;

// Sets both the swipe and the tap interval of the input manager, so a change here moves the two
// together.
constexpr float kQuickSwipeSeconds = 0.2f;
// Never two new failures within 5 s, so at most two lamps fail at once (bar the last moment of a
// fade), each with its 5 s warning seen on its own; always under the 10 s of a failure, so they do
// overlap.
const std::vector<std::int32_t> kFailurePauses{5, 7, 9};

using kit::Tex;
using scene::Clip;

// Everything the managers are wired to, made before the wiring.
struct SceneParts {
    // These pointers own nothing: they only carry objects from the building steps to the wiring,
    // and null means not built yet.
    GameObject* registry = nullptr;
    Camera* camera = nullptr;
    GameObject* blockHolder = nullptr;
    GameObject* blockHolderMini = nullptr;
    GameObject* nextPos = nullptr;
    // Comes with the heads-up display but is wired to the score manager, not the UI manager.
    UIText* levelLabel = nullptr;
    InGameUI* hud = nullptr;
    PopUp* popUps = nullptr;
    GameObject* panel = nullptr;
    // Comes with the pop-ups but is wired to the grid manager.
    GameObject* lockPanel = nullptr;
};

// ---------------------------------------------------------------- the registry and its managers

// The registry comes first of all, so its slots are filled before any other component wakes.
GameObject& Registry(World& w) {
    GameObject& registry = w.CreateObject(names::kRegistry);
    // WireAudio and WireManagers dereference what GetComponent returns without a check, so a
    // manager they ask for must be added here.
    registry.AddComponent<Managers>();
    registry.AddComponent<GameManager>();
    registry.AddComponent<UIManager>();
    registry.AddComponent<AudioManager>();
    registry.AddComponent<ScoreManager>();
    registry.AddComponent<PlayerInputManager>();
    registry.AddComponent<AnalyticsManager>();
    registry.AddComponent<CameraManager>();
    registry.AddComponent<GridManager>();
    registry.AddComponent<SpawnManager>();
    registry.AddComponent<ColorManager>();
    registry.AddComponent<LightManager>();
    w.CreateObject("GamePlayState", &registry.node()).AddComponent<GamePlayState>();
    w.CreateObject("GameOverState", &registry.node()).AddComponent<GameOverState>();
    return registry;
}

void WireAudio(World& w, GameObject& registry) {
    auto& audio = *registry.GetComponent<AudioManager>();
    scene::AudioSources(w, registry, audio);
    audio.dropSound = Clip(assets::Sound::DropStep);
    audio.lineClearSound = Clip(assets::Sound::LineClear);
    audio.uiClick = Clip(assets::Sound::Click);
    audio.loseSound = Clip(assets::Sound::Lose);
    audio.winSound = Clip(assets::Sound::Win);
    audio.placeShape = Clip(assets::Sound::Place);
    audio.ReturnLaterSound = Clip(assets::Sound::ReturnLater);
    audio.blinkSound = Clip(assets::Sound::Hum);
    audio.lvlUpSound = Clip(assets::Sound::LevelUp);
}

// Has to run last: the block holders are dereferenced at once and the other pointers are copied as
// they stand, so a part set after this call would not reach its manager.
void WireManagers(const SceneParts& parts, const PieceTemplates& templates) {
    GameObject& registry = *parts.registry;
    auto& game = *registry.GetComponent<GameManager>();
    game.blockHolder = parts.blockHolder->node();
    game.blockHolderMini = parts.blockHolderMini->node();
    game.stats = &PlayerStats::Asset();

    auto& ui = *registry.GetComponent<UIManager>();
    ui.inGameUI = parts.hud;
    ui.popUps = parts.popUps;
    ui.panel = parts.panel;

    registry.GetComponent<ScoreManager>()->LvlTxt = parts.levelLabel;
    auto& input = *registry.GetComponent<PlayerInputManager>();
    input.quickSwipeInterval = kQuickSwipeSeconds;
    input.tapInterval = kQuickSwipeSeconds;
    registry.GetComponent<CameraManager>()->main = parts.camera;
    registry.GetComponent<GridManager>()->lockPanel = parts.lockPanel;

    auto& spawner = *registry.GetComponent<SpawnManager>();
    spawner.nextPos = parts.nextPos;
    spawner.shapeTypes = templates.pieces;
    spawner.nextShapeTypes = templates.previews;
    // The range follows the number of piece templates, so a piece added to them needs no change
    // here; seven templates give a range of 7.
    spawner.range = static_cast<int>(templates.pieces.size());
    spawner.seven = spawner.eight = spawner.nine = true;

    registry.GetComponent<ColorManager>()->themePack_Gram = ThemePalette();
    registry.GetComponent<LightManager>()->time = kFailurePauses;
}

// ---------------------------------------------------------------- the world

Camera& MainCamera(World& w, float startSize) {
    // The start size is a half height: the default of 13.5 shows 27 units from top to bottom,
    // against 21.1 at the playing size of 10.55.
    Camera& camera = scene::MainCamera(w, kCameraPosition, startSize, kNight);
    camera.gameObject().AddComponent<CameraShake>().shakeIntensity = kShakeIntensity;
    return camera;
}

void Sprite(World& w, const char* name, Vector3 at, Vector2 size, Color color, int order, TextureId texture) {
    GameObject& o = w.CreateObject(name);
    o.node().localPosition = at;
    auto& sprite = o.AddComponent<SpriteRenderer>();
    sprite.size = size;
    sprite.color = color;
    sprite.sortingOrder = order;
    sprite.texture = texture;
}

void Playfield(World& w) {
    // The frame is a slightly larger rectangle behind the field: 0.3 more each way leaves a border
    // of 0.15 on each side. Order -2 keeps it under the field at -1, and both stay behind sprites
    // of order 0 and above.
    Sprite(w, "fieldFrame", kFieldCentre, kFieldSize + Vector2{0.3f, 0.3f}, {0.20f, 0.18f, 0.28f, 1}, -2,
           kNoTexture);
    Sprite(w, "playfield", kFieldCentre, kFieldSize, {0.06f, 0.06f, 0.10f, 1}, -1, kNoTexture);
    Sprite(w, "nextBox", kPreviewSpot, {3.0f, 2.2f}, {0.10f, 0.09f, 0.15f, 1}, -1,
           Tex(assets::Art::RoundedPanel));
}

GameObject& PreviewSpot(World& w) {
    GameObject& spot = w.CreateObject("nextPos");
    spot.node().localPosition = kPreviewSpot;
    // Objects put under this node inherit its scale, so a piece four cells long takes 4 x 0.55 =
    // 2.2 units and fits the box, which is 3.0 wide.
    spot.node().localScale = {kPreviewScale, kPreviewScale, 1};
    return spot;
}

// A world button along the bottom: its face, its icon, its collider and its own click.
void ControlButton(World& w, const char* name, assets::Art icon, int slot) {
    GameObject& button = w.CreateObject(name);
    // Slot 2 sits on the field's centre line and the others step out from it, so slots 0 to 4 land
    // at x 0.1, 2.3, 4.5, 6.7 and 8.9. A sixth button would need the middle worked out anew.
    button.node().localPosition = {kFieldCentre.x + static_cast<float>(slot - 2) * kControlSpacing,
                                   kControlsRow, 0};
    auto& sprite = button.AddComponent<SpriteRenderer>();
    sprite.texture = Tex(icon);
    sprite.size = {kControlSize * 0.6f, kControlSize * 0.6f};
    sprite.color = kLamp;
    // The icon is on the button itself and the face on its child, so the icon needs the raised
    // order to be drawn over the face.
    sprite.sortingOrder = 1;
    button.AddComponent<BoxCollider>().size = {kControlSize + 0.2f, kControlSize + 0.2f};
    auto& click = button.AddComponent<AudioSource>();
    click.clip = Clip(assets::Sound::Click);
    button.AddComponent<ButtonControl>().audioSource = click;

    GameObject& face = w.CreateObject("face", &button.node());
    auto& faceSprite = face.AddComponent<SpriteRenderer>();
    faceSprite.texture = Tex(assets::Art::Button);
    faceSprite.size = {kControlSize, kControlSize};
    faceSprite.color = kControlFace;
}

void Controls(World& w) {
    ControlButton(w, names::kLeftControl, assets::Art::ArrowLeft, 0);
    ControlButton(w, names::kRightControl, assets::Art::ArrowRight, 1);
    ControlButton(w, names::kDownControl, assets::Art::ArrowDown, 2);
    ControlButton(w, names::kFreeFallControl, assets::Art::FreeFall, 3);
    ControlButton(w, names::kRotateControl, assets::Art::Rotate, 4);
}

// ---------------------------------------------------------------- the interface

// The heads-up display, the lamp tool over it, and the pop-ups over everything (GameInterface).
void Interface(World& w, SceneParts& parts) {
    GameObject& canvas = scene::InterfaceCanvas(w);
    // Built before the pop-ups because BuildPopUps takes the display by reference, and parts.hud
    // is null until this result is stored.
    const GameHud hud = GameInterface::BuildHud(w, canvas.node(), *parts.registry);
    parts.levelLabel = hud.levelLabel;
    parts.hud = hud.inGameUI;
    BuildLampTool(w, canvas.node());
    const GamePopUps popUps = GameInterface::BuildPopUps(w, canvas.node(), *parts.registry, *parts.hud);
    parts.popUps = popUps.popUps;
    parts.panel = popUps.panel;
    parts.lockPanel = popUps.lockPanel;
}

// ---------------------------------------------------------------- the scene

void Build(World& w, const PieceTemplates& templates, const GameSceneSettings& settings) {
    SceneParts parts;
    parts.registry = &Registry(w);
    WireAudio(w, *parts.registry);
    parts.blockHolder = &w.CreateObject("blockHolder");
    parts.blockHolderMini = &w.CreateObject("blockHolderMini");
    parts.camera = &MainCamera(w, settings.cameraStartSize);
    Playfield(w);
    parts.nextPos = &PreviewSpot(w);
    Controls(w);
    // Needs the registry pointer set above, and fills in the label, display, pop-up and panel
    // pointers that WireManagers reads next.
    Interface(w, parts);
    WireManagers(parts, templates);
}

} // namespace

void RegisterGameScene(World& world, GameSceneSettings settings) {
    // The templates are made once, here, and the callback keeps its own copies of them and of the
    // settings. It can run after this function has returned, when references to these locals would
    // dangle.
    const PieceTemplates templates = PieceTemplates::Create(world);
    world.RegisterScene(kGameScene, [templates, settings](World& w) { Build(w, templates, settings); });
}

} // namespace lampfall
