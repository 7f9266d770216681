/*
 * Builds the main menu scene in code: the registry, the lamps behind the interface, the menu,
 * settings and information panels, and the pop-ups. Most parts come from Layout tables; a Laid
 * turns a table into objects under a node and finds them again by name, and the Wire functions
 * then attach components and button actions. Wiring carries the shared components to these
 * functions, and PopUpObjects hands the finished pop-ups to the panels whose buttons open them.
 * That fixes the order in Build: registry, wiring, pop-ups, panels, backdrop, and last the pop-ups
 * moved on top.
 */
#include "game/scenes/MenuScene.h"

#include <array>
#include <string>
#include <string_view>

#include "game/assets/ArtLibrary.h"
#include "game/assets/SoundLibrary.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SettingsMenu.h"
#include "game/core/Managers.h"
#include "game/core/SceneIndex.h"
#include "game/economy/Money.h"
#include "game/menus/Buttons.h"
#include "game/menus/DropShadow.h"
#include "game/menus/ExitButton.h"
#include "game/menus/GoTo.h"
#include "game/menus/InvertMaskImage.h"
#include "game/menus/MainMenu.h"
#include "game/menus/QuillexAnimation.h"
#include "game/menus/SettingsButtons.h"
#include "game/menus/Share.h"
#include "game/menus/SwithColorBackgroundAnimation.h"
#include "engine/Canvas.h"
#include "engine/ExternalLinks.h"
#include "engine/FadeMask.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/PointLight.h"
#include "engine/SpriteRenderer.h"
#include "engine/UIImage.h"
#include "engine/UIRect.h"
#include "engine/World.h"
#include "game/scenes/AdvertObjects.h"
#include "game/scenes/InterfaceKit.h"
#include "game/scenes/LampFlicker.h"
#include "game/scenes/ObjectNames.h"
#include "game/scenes/SceneSteps.h"
#include "game/scenes/ThemePalette.h"
#include "game/ui/PopUp.h"
#include "game/ui/UIManager.h"

namespace lampfall {
namespace {

using namespace engine;
using namespace kit;
using assets::Art;

// The intro fades its camera to this colour before it opens the menu.
constexpr Color kMenuBackground = kit::kNight;
// Shared by the camera and by Cover, which derives its height from it, so the cover grows with the
// view.
constexpr float kCameraSize = 8;

// The menu panel's parts stand at anchored positions, relative to an edge of the 1080 x 1920
// reference screen, which MainMenu's animations move them from and to.
constexpr Vector2 kTopEdge{0, 960};
constexpr Vector2 kBottomEdge{0, -960};
constexpr Vector2 kBottomLeft{-540, -960};
constexpr Vector2 kBottomRight{540, -960};
constexpr Vector2 kTitleAt{0, -150};
// Offsets are added to an edge or corner: settings stands at -540 + 400 = -140 across, exit at 540
// - 400 = 140 and this icon at 0, each at a height of -960 + 163.5 = -796.5. The dock panel takes
// its place from this constant as well, so a new height has to go into all three offsets or the
// buttons leave its middle line.
constexpr Vector2 kInfoIconAt{0, 163.5f};
constexpr Vector2 kSettingsAt{400, 163.5f};
constexpr Vector2 kExitAt{-400, 163.5f};
constexpr float kDockButton = 112;
constexpr float kGridCaption = 260; // a caption of the settings grid may take the room between columns
constexpr Vector2 kWindowShade{8000, 8000};

// The lamps behind the menu, bottom row first: '#' a lamp, 'f' one that fails now and then.
constexpr std::array<std::string_view, 3> kPile{{
    "###.####f####.####.#####.##",
    "##.#####.####.f##..###.####",
    "#...##....#..#.#...#...##..",
}};
// The rows of the pattern lie at y = -7, -6 and -5. The landed piece is a T whose stem, at (0,
// -4), rests on the lamp in the middle of the top row, so a change to the pattern or to this
// height has to be matched in kLandedPiece.
constexpr float kPileBottom = -7;
constexpr std::array<Vector3, 4> kLandedPiece{{{-1, -3, 0}, {0, -3, 0}, {1, -3, 0}, {0, -4, 0}}};

// What the interface is wired to.
struct Wiring {
    // The members are references: a const Wiring still lets the functions assign to the fields of
    // the objects it names. It lives only as long as the call to Build, so button actions must not
    // capture it; they keep a Ref to the component they need.
    World& w;
    SettingsButtons& settings;
    Buttons& buttons;
    Share& share;
    AudioManager& audio;
    UIManager& ui;
};

// Every press of a menu button clicks, then does its work.
UIButton& Bind(const Wiring& c, UIButton& button, Action action) {
    Clicks(button, c.audio);
    On(button, std::move(action));
    return button;
}

// A shade that takes presses across the whole window, however wide: the reference screen is only the
// middle of a wide window.
UIImage& WindowShade(World& w, Node& parent, const std::string& name) {
    // The shade's own size is replaced: 8000 across is more than seven times the 1080 of the
    // reference screen.
    UIImage& shade = Shade(w, parent, name, kShade);
    shade.gameObject().GetComponent<UIRect>()->size = kWindowShade;
    return shade;
}

// ---------------------------------------------------------------- the registry and the world

// The interface hub (the backdrop, the record of the open pop-up, the advert notices) and the audio
// manager, which the menu's components reach through the registry as the game's do.
GameObject& Registry(World& w) {
    // Build makes this object first, because Wiring dereferences the AudioManager and the
    // UIManager it looks up here. Removing either component would break that lookup.
    GameObject& registry = w.CreateObject(names::kRegistry);
    registry.AddComponent<Managers>();
    registry.AddComponent<UIManager>();
    auto& audio = registry.AddComponent<AudioManager>();
    scene::AudioSources(w, registry, audio);
    audio.uiClick = scene::Clip(assets::Sound::Click);
    audio.ReturnLaterSound = scene::Clip(assets::Sound::ReturnLater);
    return registry;
}

// Builds one block with a point light as its child, so the glow follows the block. A failing lamp
// also gets a LampFlicker that points at this same sprite and light; it dims from the alpha and
// intensity set here, so these are the lamp's full brightness.
void Lamp(World& w, Node& pile, Vector3 at, float intensity, bool failing, float alpha = 0.6f) {
    GameObject& block = w.CreateObject("lamp", &pile);
    block.node().localPosition = at;
    auto& sprite = block.AddComponent<SpriteRenderer>();
    sprite.texture = Tex(Art::Block);
    sprite.color = kLamp.WithAlpha(alpha);
    GameObject& glow = w.CreateObject("light", &block.node());
    auto& light = glow.AddComponent<PointLight>();
    light.color = kLamp;
    light.intensity = intensity;
    light.range = 1.2f;
    if (!failing) return;
    auto& flicker = block.AddComponent<LampFlicker>();
    flicker.sprite = sprite;
    flicker.light = light;
}

void LampPile(World& w, const MenuSceneSettings& s) {
    Node& pile = w.CreateObject("lampPile").node();
    // Integer halving: 27 columns run from -13 to 13, while 28 run from -14 to 13, with the extra
    // one on the left.
    const int first = -(s.lampColumns / 2);
    for (std::size_t row = 0; row < kPile.size(); ++row)
        for (int column = 0; column < s.lampColumns; ++column) {
            // The pattern is centred on the middle column and repeats towards the sides.
            const int width = static_cast<int>(kPile[row].size());
            // The index below takes the remainder twice because in C++ the remainder of a negative
            // number is not positive. With a width of 27, x = -20 gives -7 % 27 = -7, then -7 + 27
            // = 20, a valid index; x = 0 gives 13, the middle of the string. The width is taken
            // per row, so a row of another length would still repeat correctly, but an empty one
            // would divide by zero.
            const int x = first + column;
            const char cell = kPile[row][static_cast<std::size_t>(((x + width / 2) % width + width) % width)];
            if (cell == '.') continue;
            const Vector3 at{static_cast<float>(x), kPileBottom + static_cast<float>(row), 0};
            // The 'f' cells are at index 8 of the bottom row and index 14 of the one above, so
            // lamps fail at x = -5 and x = 1, and again every 27 columns if lampColumns reaches
            // that far.
            Lamp(w, pile, at, s.lampIntensity, cell == 'f');
        }
    // The piece that has just come down, lit brighter than the stack it landed on.
    for (const Vector3 at : kLandedPiece)
        Lamp(w, pile, at, 2 * s.lampIntensity, false, 1);
}

// Over the world until the menu is revealed; wide enough for any window.
SpriteRenderer& Cover(World& w) {
    auto& cover = w.CreateObject("backgroundMask").AddComponent<SpriteRenderer>();
    // The height is 2 * 8 + 2 = 18, which leaves one unit to spare above and below the view.
    cover.size = {200, 2 * kCameraSize + 2};
    // The same colour as the camera's background, so the covered world looks like an empty screen.
    // Build hands this sprite to SettingsButtons as its backgroundMask.
    cover.color = kMenuBackground;
    cover.sortingOrder = 100;
    return cover;
}

// ---------------------------------------------------------------- the menu panel

constexpr const char* kTopAnchor = "topEdge";
// These names are keys as well as labels: a table entry's .in names the part it sits in, and
// laid[...] finds a part again for wiring. The tables list a parent before its children; keep that
// order, and use the constant in both places, so that a renamed part is still found.
constexpr const char* kTitle = "tetrisLogoText";
constexpr const char* kWallet = "wallet";
constexpr const char* kMenuButtons = "menuButtons";
constexpr const char* kPlayWindow = "playWindow";
constexpr const char* kSmallButtons = "smallButtons";
constexpr const char* kBottomAnchor = "bottomEdge";
constexpr const char* kBottomLeftAnchor = "bottomLeftEdge";
constexpr const char* kBottomRightAnchor = "bottomRightEdge";

// Play: dark glass in a bright frame, like a lit sign. The frame is cut out where the glass is, so
// its light does not show through the glass.
constexpr Vector2 kPlayAt{0, 170}, kPlaySize{620, 180};
// The frame is the glass plus 14 on each side, 648 x 208. Its corner is 28 + 14 = 42, so its outer
// curve runs parallel to the corner of the glass and the border keeps one width around the bend.
constexpr float kPlayCorner = 28, kPlayFrameWidth = 14;
constexpr Vector2 kRowItem{200, 230};

// clang-format off
constexpr Layout kMenuLayout[] = {
    {.shape = Shape::Group, .name = kTopAnchor, .at = kTopEdge},
    {.shape = Shape::Picture, .name = "titleGlow", .in = kTopAnchor, .at = kTitleAt + Vector2{0, -20},
     .size = {1150, 560}, .art = Art::Glow, .colour = kLamp.WithAlpha(0.2f)},
    {.shape = Shape::Label, .name = kTitle, .in = kTopAnchor, .at = kTitleAt, .size = {1000},
     .text = "Lampfall", .style = {.size = 160, .colour = kLamp, .bold = true}},
    {.shape = Shape::Label, .name = "subtitle", .in = kTitle, .at = {0, -125}, .size = {900},
     .text = "every block is a lamp", .style = {.size = 46, .colour = kCaption}},

    // The coins the player has; the more-money pop-up's advert adds to them.
    {.shape = Shape::Panel, .name = kWallet, .at = {0, 470}, .size = {260, 84},
     .colour = kFace.WithAlpha(0.9f), .corner = 42},
    {.shape = Shape::Icon, .name = names::kWalletCoin, .in = kWallet, .at = {-80, 0}, .size = {60},
     .art = Art::Coin, .colour = kLamp},
    {.shape = Shape::Label, .name = names::kCoinsCount, .in = kWallet, .at = {26, 0}, .size = {130},
     .text = "0", .style = {.size = 44, .align = TextAlign::Left, .bold = true, .shrinkToFit = true}},

    {.shape = Shape::Group, .name = kMenuButtons, .size = {1000, 600}},
    {.shape = Shape::Group, .name = kPlayWindow, .in = kMenuButtons, .at = kPlayAt, .size = kPlaySize},
    {.shape = Shape::Picture, .name = "playHalo", .in = kPlayWindow, .size = kPlaySize + Vector2{260, 260},
     .art = Art::Glow, .colour = kLamp.WithAlpha(0.3f)},
    {.shape = Shape::Panel, .name = "playFrame", .in = kPlayWindow,
     .size = kPlaySize + Vector2{2 * kPlayFrameWidth, 2 * kPlayFrameWidth}, .colour = kLamp,
     .corner = kPlayCorner + kPlayFrameWidth},
    {.shape = Shape::Button, .name = names::kPlayButton, .in = kMenuButtons, .at = kPlayAt, .size = kPlaySize,
     .colour = kLamp.WithAlpha(0.14f)},
    {.shape = Shape::Icon, .name = names::kPlayIcon, .in = names::kPlayButton, .at = {-150, 0}, .size = {92},
     .art = Art::Play, .colour = kLamp},
    {.shape = Shape::Heading, .name = "playLabel", .in = names::kPlayButton, .at = {40, 0}, .size = {300},
     .text = "PLAY", .style = {.size = 88, .colour = kLamp, .bold = true}},

    // A round button and its caption, as one item of a row.
    {.shape = Shape::Group, .name = kSmallButtons, .in = kMenuButtons, .at = {0, -110}, .size = {900, 230}},
    {.shape = Shape::Group, .name = "rateButtonItem", .in = kSmallButtons, .size = kRowItem},
    {.shape = Shape::Captioned, .name = names::kRateButton, .in = "rateButtonItem", .at = {0, 28},
     .size = {150}, .art = Art::Star, .text = "RATE"},
    {.shape = Shape::Group, .name = "shareButtonItem", .in = kSmallButtons, .size = kRowItem},
    {.shape = Shape::Captioned, .name = names::kShareButton, .in = "shareButtonItem", .at = {0, 28},
     .size = {150}, .art = Art::Share, .text = "SHARE"},
    {.shape = Shape::Group, .name = "coinsButtonItem", .in = kSmallButtons, .size = kRowItem},
    {.shape = Shape::Captioned, .name = names::kCoinsButton, .in = "coinsButtonItem", .at = {0, 28},
     .size = {150}, .art = Art::Coin, .text = "COINS"},

    // The settings button, the information icon and the exit button along the bottom, on a dock.
    {.shape = Shape::Panel, .name = "dock", .at = kBottomEdge + kInfoIconAt, .size = {470, 150},
     .colour = kCard.WithAlpha(0.85f), .corner = 75},
    {.shape = Shape::Group, .name = kBottomAnchor, .at = kBottomEdge},
    {.shape = Shape::Group, .name = kBottomLeftAnchor, .at = kBottomLeft},
    {.shape = Shape::Group, .name = kBottomRightAnchor, .at = kBottomRight},
    {.shape = Shape::Round, .name = names::kSettingsButton, .in = kBottomLeftAnchor, .at = kSettingsAt,
     .size = {kDockButton}, .art = Art::Settings},
    {.shape = Shape::Round, .name = names::kInfoButton, .in = kBottomAnchor, .at = kInfoIconAt,
     .size = {kDockButton}, .art = Art::Question},
    {.shape = Shape::Round, .name = names::kExitButton, .in = kBottomRightAnchor, .at = kExitAt,
     .size = {kDockButton}, .art = Art::Exit},
};
// clang-format on

void WireTitle(const Laid& laid, MainMenu& menu, const MenuSceneSettings& s) {
    // The glow has an alpha of 0.2 in the table, and the palette's colours get the same alpha
    // here, so the cycle changes the hue without a jump in strength.
    auto& cycle = laid["titleGlow"].AddComponent<SwithColorBackgroundAnimation>();
    for (const Color& light : ThemePalette())
        cycle.colors.push_back(light.WithAlpha(0.2f));
    cycle.wait = s.titleGlowSeconds;

    // The flicker, the shadow and MainMenu's reference all go to this one object. The subtitle is
    // its child in the table, so whatever moves the title carries both lines.
    UIText& title = laid.Label(kTitle);
    auto& failing = title.gameObject().AddComponent<QuillexAnimation>();
    failing.LightColor = kLamp;
    failing.OffColor = {0.62f, 0.46f, 0.24f, 1};
    failing.AnimationText = title;
    failing.type = AnimationType::Text;
    auto& shadow = title.gameObject().AddComponent<DropShadow>();
    shadow.shadowColor = {0, 0, 0, 0.7f};
    shadow.shadowDistance = {8, -12};
    shadow.shadowSpread = {2, 2};
    menu.tetrisLogoText = title.gameObject();
}

void WirePlayButton(const Wiring& c, const Laid& laid) {
    // The mask sits on a group of exactly the glass's size and place, and the halo and the frame
    // are children of that group, where the inverted images leave the glass area free. The button
    // is a sibling of the group, not a child, so its face, icon and label stay out of this
    // masking. Moving the button means moving the group too; both take kPlayAt and kPlaySize.
    laid[kPlayWindow].AddComponent<FadeMask>();
    laid["playHalo"].AddComponent<InvertMaskImage>();
    laid["playFrame"].AddComponent<InvertMaskImage>();
    // The action runs after this function has returned, so it holds a Ref of its own by value.
    // Capturing c by reference would leave it pointing at a Wiring that ended with Build.
    const Ref<Buttons> buttons = c.buttons;
    Bind(c, laid.Button(names::kPlayButton), [buttons] { buttons->Play(); });
}

void WireSmallButtons(const Wiring& c, const Laid& laid, MainMenu& menu, GameObject& moreMoney) {
    // The table gives the three items no position, since this group spaces them: 3 * 200 + 2 * 70
    // = 740, within the row's width of 900. The round buttons sit inside the items, so their
    // offset of 28 upwards is kept apart from the spacing.
    auto& layout = laid[kSmallButtons].AddComponent<HorizontalLayoutGroup>();
    layout.spacing = 70;
    menu.layout = layout;
    const Ref<Buttons> buttons = c.buttons;
    Bind(c, laid.Button(names::kRateButton), [buttons] { buttons->Rate(); });
    const Ref<Share> share = c.share;
    Bind(c, laid.Button(names::kShareButton), [share] { share->ShareButton(); });
    const Ref<SettingsButtons> settings = c.settings;
    const Ref<GameObject> popUp = moreMoney;
    Bind(c, laid.Button(names::kCoinsButton), [settings, popUp] { settings->OpenMoreMoneyPopUp(*popUp); });
}

// Wires the three dock buttons and also stores each one in MainMenu. The gear and the information
// icon open their targets through SettingsButtons; the exit button does its opening in its own
// action.
void WireDock(const Wiring& c, const Laid& laid, MainMenu& menu, GameObject& howTo, GameObject& quit) {
    const Ref<SettingsButtons> settings = c.settings;
    UIButton& gear = laid.Button(names::kSettingsButton);
    Bind(c, gear, [settings] { settings->OpenSettingsPopUp(); });
    menu.Settings = gear.gameObject();

    const Ref<GameObject> rules = howTo;
    UIButton& info = laid.Button(names::kInfoButton);
    Bind(c, info, [settings, rules] { settings->OpenHowToPopUp(*rules); });
    menu.infoIcon = info.gameObject();

    // The quit question shows on the backdrop, recorded as the open pop-up, so that a press outside
    // it answers "stay".
    const Ref<GameObject> question = quit;
    const Ref<UIManager> ui = c.ui;
    UIButton& exit = laid.Button(names::kExitButton);
    Bind(c, exit, [question, ui] {
        // Read at the press, not now: Build makes the backdrop and sets ui.panel after this button
        // has been wired, so copying the panel here would capture it too early.
        ui->panel->SetActive(true);
        // The question's parent is switched on as well as the question, because QuitPopUp hides
        // its frame with Hide(f), unlike the other pop-ups, whose holders stay up.
        question->node().parent()->gameObject().SetActive(true);
        question->SetActive(true);
        ui->activePopUp = question;
    });
    menu.ExitButton = exit.gameObject();
}

// Plain pointers to objects the world has created; nothing here owns or frees them. PopUps fills
// all four, and the panels dereference them without a check, so it has to run before MenuPanel and
// SettingsPanel.
struct PopUpObjects {
    GameObject* moreMoney = nullptr;
    GameObject* controls = nullptr;
    GameObject* howTo = nullptr;
    GameObject* quit = nullptr;
};

// Fills one MainMenu in steps: the table is laid first, because the Wire functions look its parts
// up by name, and most of them then store what MainMenu needs. The row of buttons is passed on
// twice, to MainMenu as an object and to SettingsButtons as its rectangle. The returned panel
// becomes SettingsButtons' MainMenu in Build.
GameObject& MenuPanel(const Wiring& c, Node& canvas, const PopUpObjects& p, const MenuSceneSettings& s) {
    World& w = c.w;
    GameObject& panel = Element(w, canvas, names::kMainMenu, {}, Canvas::kReference);
    panel.AddComponent<FadeMask>();
    auto& menu = panel.AddComponent<MainMenu>();
    Laid laid(w, panel.node());
    laid.Add(kMenuLayout);
    WireTitle(laid, menu, s);
    laid[kWallet].AddComponent<Money>().coinsCount = laid.Label(names::kCoinsCount);
    WirePlayButton(c, laid);
    WireSmallButtons(c, laid, menu, *p.moreMoney);
    GameObject& row = laid[kMenuButtons];
    menu.menuButtons = row;
    c.settings.menuButtons = row.GetComponent<UIRect>();
    WireDock(c, laid, menu, *p.howTo, *p.quit);
    c.ui.mainMenu = menu;
    return panel;
}

// ---------------------------------------------------------------- the settings and information panels

// A panel that takes the menu panel's place: a shade over the world, a card, an emblem and a heading.
struct PanelFrame {
    // The panel is the part to show and hide as a whole. The card is the parent for the contents,
    // so their positions count from the card's centre.
    GameObject* panel = nullptr;
    Node* card = nullptr;
};

// Parts are added from back to front: shade, edge, card, then emblem and title on the card. The
// edge is the card grown by 8, so a rim of 4 shows on each side, and its corner of 52 is the
// card's 48 + 4, which keeps the rim even. Callers lay out their own contents and hide the panel
// when they have finished.
PanelFrame Panel(World& w, Node& canvas, const std::string& name, Vector2 cardSize, Art emblem,
                 const char* heading) {
    PanelFrame f;
    f.panel = &Element(w, canvas, name, {}, Canvas::kReference);
    f.panel->AddComponent<FadeMask>();
    WindowShade(w, f.panel->node(), name + "Shade");
    RoundedPanel(w, f.panel->node(), name + "Edge", {}, cardSize + Vector2{8, 8}, kCardEdge, 52);
    f.card = &RoundedPanel(w, f.panel->node(), name + "Card", {}, cardSize, kCard, 48).node();
    // The emblem and the title hang from the top edge, so they fit cards of different heights: a
    // height of 1380 gives a top of 690, with the emblem at 570 and the title at 430, while 1300
    // gives 650, 530 and 390.
    const float top = cardSize.y / 2;
    Emblem(w, *f.card, name + "Emblem", {0, top - 120}, emblem).node().localScale = {0.62f, 0.62f, 1};
    Shadowed(Text(w, *f.card, name + "Title", heading, {0, top - 260}, 800,
                  {.size = 72, .colour = kLamp, .bold = true}));
    return f;
}

constexpr const char* kSettingsGrid = "settingsButtons";
// Three columns 270 apart and two rows 340 apart around the grid's centre. Captions may be 260
// wide, which leaves 10 between neighbours, so bringing the columns closer means cutting
// kGridCaption too.
constexpr float kGridLeft = -270, kGridRight = 270, kGridUpper = 170, kGridLower = -170;

// clang-format off
constexpr Layout kSettingsLayout[] = {
    {.shape = Shape::Group, .name = kSettingsGrid, .at = {0, 20}, .size = {840, 640}},
    // The mute switch: the sound-on icon, or the muted one over it while sound is off.
    {.shape = Shape::Captioned, .name = names::kSoundButton, .in = kSettingsGrid,
     .at = {kGridLeft, kGridUpper}, .size = {150}, .art = Art::SoundOn, .text = "SOUND",
     .captionWidth = kGridCaption},
    {.shape = Shape::Icon, .name = "soundCross", .in = names::kSoundButton, .size = {82},
     .art = Art::SoundOff, .colour = kCaption},
    {.shape = Shape::Captioned, .name = names::kPrivacyButton, .in = kSettingsGrid, .at = {0, kGridUpper},
     .size = {150}, .art = Art::Shield, .text = "PRIVACY", .captionWidth = kGridCaption},
    {.shape = Shape::Captioned, .name = names::kDeveloperButton, .in = kSettingsGrid,
     .at = {kGridRight, kGridUpper}, .size = {150}, .art = Art::Games, .text = "MORE GAMES",
     .captionWidth = kGridCaption},
    {.shape = Shape::Captioned, .name = names::kControlsButton, .in = kSettingsGrid,
     .at = {kGridLeft, kGridLower}, .size = {150}, .art = Art::KeyCap, .text = "CONTROLS",
     .captionWidth = kGridCaption},
    {.shape = Shape::Captioned, .name = names::kHowToButton, .in = kSettingsGrid, .at = {0, kGridLower},
     .size = {150}, .art = Art::Question, .text = "HOW TO PLAY", .captionWidth = kGridCaption},
    {.shape = Shape::Captioned, .name = names::kInformationButton, .in = kSettingsGrid,
     .at = {kGridRight, kGridLower}, .size = {150}, .art = Art::Info, .text = "ABOUT",
     .captionWidth = kGridCaption},
    {.shape = Shape::Wide, .name = names::kSettingsBackButton, .at = {0, -560}, .size = {460, 120},
     .text = "BACK", .colour = kLamp, .ink = kInk},
};
// clang-format on

void WireSoundSwitch(const Laid& laid) {
    UIButton& button = laid.Button(names::kSoundButton);
    auto& sound = button.gameObject().AddComponent<SettingsMenu>();
    // The sound-on icon has no name of its own in the table, so it is taken as the button's first
    // child. The cross has its own entry after the button's and is therefore a later child;
    // putting anything before the icon would make this pick the wrong object.
    sound.soundOn = button.node().GetChild(0)->gameObject();
    sound.soundCross = laid["soundCross"];
    const Ref<SettingsMenu> mute = sound;
    // Wired with On and not with Bind, so this press toggles the sound without the click that Bind
    // adds.
    On(button, [mute] { mute->TurnUpDownSound(); });
}

// Lays out the grid, gives SettingsButtons the panel and the grid's rectangle, then binds each
// button. The controls and how-to pop-ups in p must already exist, since their Refs are taken
// here.
void SettingsPanel(const Wiring& c, Node& canvas, const PopUpObjects& p) {
    const PanelFrame f = Panel(c.w, canvas, names::kSettingsPanel, {920, 1380}, Art::Settings, "SETTINGS");
    Laid laid(c.w, *f.card);
    laid.Add(kSettingsLayout);
    c.settings.SettingsPopUp = *f.panel;
    c.settings.settingsButtons = laid[kSettingsGrid].GetComponent<UIRect>();
    const Ref<SettingsButtons> settings = c.settings;
    const Ref<Buttons> buttons = c.buttons;
    WireSoundSwitch(laid);
    Bind(c, laid.Button(names::kPrivacyButton), [buttons] { buttons->Privacy(); });
    Bind(c, laid.Button(names::kDeveloperButton), [buttons] { buttons->Zentrofa(); });
    // The controls and the rules open over the menu: the panel goes back to it first.
    const Ref<GameObject> controls = *p.controls;
    Bind(c, laid.Button(names::kControlsButton), [settings, controls] {
        settings->CloseSettingsPopUp();
        settings->OpenControlsPopUp(*controls);
    });
    const Ref<GameObject> howTo = *p.howTo;
    Bind(c, laid.Button(names::kHowToButton), [settings, howTo] {
        settings->CloseSettingsPopUp();
        settings->OpenHowToPopUp(*howTo);
    });
    // InfoPanel has not run yet at this point and sets InfoPopUp later, so the action names no
    // object and leaves the choice to SettingsButtons.
    Bind(c, laid.Button(names::kInformationButton), [settings] { settings->OpenInfoPopUp(); });
    Bind(c, laid.Button(names::kSettingsBackButton), [settings] { settings->CloseSettingsPopUp(); });
    // Hidden once everything is laid out and wired, so that the menu panel is what the player sees
    // first.
    f.panel->SetActive(false);
}

// The address as a player reads it: without its scheme.
std::string Readable(std::string_view url) {
    if (const std::size_t scheme = url.find("://"); scheme != std::string_view::npos)
        url.remove_prefix(scheme + 3);
    return std::string(url);
}

// A link that opens at once: the text and a line under it, pressed anywhere on its strip.
void WebsiteLink(World& w, Node& card, Vector2 at) {
    GameObject& link = Element(w, card, names::kWebsiteLink, at, {640, 96});
    // A fully transparent image: it draws nothing but gives the strip of 640 x 96 a surface to
    // press, not just the letters.
    link.AddComponent<UIImage>().color = Color::Clear();
    link.AddComponent<GoTo>().URL = std::string(ExternalLinks::kWebsiteUrl);
    const std::string text = Readable(ExternalLinks::kWebsiteUrl);
    Text(w, link.node(), "websiteLinkText", text, {0, 6}, 640, {.size = 44, .colour = kLamp, .bold = true});
    // Measured with the same size and weight as the label above, 44 and bold, so the line is as
    // long as the text. Change both together.
    const float width = UIText::MeasureText(text, 44, true).x;
    Picture(w, link.node(), "websiteLinkLine", {0, -26}, {width, 4}, kLamp.WithAlpha(0.7f));
}

// Each credits line is a label of its own, 66 below the one before, from 300 down to -30. The
// link's strip reaches up to -146 + 48 = -98, so one more line at -96 would run into it.
constexpr TextStyle kCredits{.size = 42, .colour = kText};

// clang-format off
constexpr Layout kCreditsLayout[] = {
    {.shape = Shape::Label, .name = "credits", .at = {0, 300}, .size = {820},
     .text = "A falling-block puzzle", .style = kCredits},
    {.shape = Shape::Label, .name = "credits", .at = {0, 234}, .size = {820},
     .text = "in which every block is a lamp.", .style = kCredits},
    {.shape = Shape::Label, .name = "credits", .at = {0, 168}, .size = {820}, .text = "", .style = kCredits},
    {.shape = Shape::Label, .name = "credits", .at = {0, 102}, .size = {820},
     .text = "Made by the Lampfall studio.", .style = kCredits},
    {.shape = Shape::Label, .name = "credits", .at = {0, 36}, .size = {820},
     .text = "Every picture and every sound", .style = kCredits},
    {.shape = Shape::Label, .name = "credits", .at = {0, -30}, .size = {820},
     .text = "is made by the game itself.", .style = kCredits},
};
// clang-format on
constexpr Vector2 kWebsiteLinkAt{0, -146};
// clang-format off
constexpr Layout kInfoLayout[] = {
    {.shape = Shape::Label, .name = "version", .at = {0, -246}, .size = {820}, .text = "version 1.0",
     .style = {.size = 32, .colour = kCaption}},
    {.shape = Shape::Wide, .name = names::kInfoBackButton, .at = {0, -520}, .size = {460, 120},
     .text = "BACK", .colour = kLamp, .ink = kInk},
};
// clang-format on

void InfoPanel(const Wiring& c, Node& canvas) {
    const PanelFrame f = Panel(c.w, canvas, names::kInfoPanel, {920, 1300}, Art::Info, "ABOUT");
    Laid laid(c.w, *f.card);
    // Two tables instead of one, because the link between them is built by hand. The credits
    // entries share one name, and none of them is looked up; the back button, which is, has a name
    // of its own.
    laid.Add(kCreditsLayout);
    WebsiteLink(c.w, *f.card, kWebsiteLinkAt);
    laid.Add(kInfoLayout);
    c.settings.InfoPopUp = *f.panel;
    const Ref<SettingsButtons> settings = c.settings;
    Bind(c, laid.Button(names::kInfoBackButton), [settings] { settings->CloseInfoPopUp(); });
    f.panel->SetActive(false);
}

// ---------------------------------------------------------------- the pop-ups

// The menu's pop-ups show and hide by themselves; their holders stay up.
Frame MenuPopUp(World& w, Node& root, const std::string& name, Vector2 cardSize, bool ownShade) {
    // The last argument asks for a shade that belongs to this pop-up, and f.shade is tested before
    // use because a frame may come without one. Switching off f.popUp alone is enough to hide it,
    // and the same object is what callers pass on for opening and closing.
    Frame f = PopUpFrame(w, root, name, cardSize, ownShade);
    if (f.shade) f.shade->gameObject().GetComponent<UIRect>()->size = kWindowShade;
    f.popUp->SetActive(false);
    return f;
}

// Looks the cross up by name, so the table that holds it must have been added before this call.
// The pop-up is captured as a Ref and handed to ClosePopUp at the press, which lets one function
// serve each of the pop-ups with a cross.
void WireCloseButton(const Wiring& c, const Laid& laid, const char* name, GameObject& popUp) {
    const Ref<SettingsButtons> settings = c.settings;
    const Ref<GameObject> closing = popUp;
    Bind(c, laid.Button(name), [settings, closing] { settings->ClosePopUp(*closing); });
}

// clang-format off
constexpr Layout kMoreMoneyLayout[] = {
    {.shape = Shape::Picture, .name = "moreMoneyGlow", .at = {0, 230}, .size = {320, 320}, .art = Art::Glow,
     .colour = kLamp.WithAlpha(0.45f)},
    {.shape = Shape::Icon, .name = "moreMoneyCoin", .at = {0, 230}, .size = {170}, .art = Art::Coin,
     .colour = kLamp},
    {.shape = Shape::Heading, .name = "moreMoneyText", .at = {0, 90}, .size = {760}, .text = "MORE COINS",
     .style = {.size = 64, .colour = kLamp, .bold = true}},
    {.shape = Shape::Label, .name = "moreMoneyHint", .at = {0, 5}, .size = {740},
     .text = "Watch a short advert", .style = {.size = 40}},
    {.shape = Shape::Label, .name = "moreMoneyReward", .at = {0, -48}, .size = {740},
     .text = "to earn 150 coins.", .style = {.size = 40}},
};
// clang-format on
constexpr Vector2 kMoreMoneyAdvert{0, -180};
// Over the advert controls, which come between: the coins the player has, and the way out.
// clang-format off
constexpr Layout kMoreMoneyTop[] = {
    {.shape = Shape::Icon, .name = "moreMoneyWalletCoin", .at = {-330, 390}, .size = {50}, .art = Art::Coin,
     .colour = kLamp},
    {.shape = Shape::Label, .name = "moreMoneyCoins", .at = {-185, 390}, .size = {220}, .text = "0",
     .style = {.size = 40, .align = TextAlign::Left, .bold = true, .shrinkToFit = true}},
    {.shape = Shape::Cross, .name = names::kMoreMoneyClose, .at = {340, 390}},
};
// clang-format on

GameObject& MoreMoneyPopUp(const Wiring& c, Node& root, PopUp& notices) {
    const Frame f = MenuPopUp(c.w, root, names::kMoreMoneyPopUp, {820, 900}, true);
    Laid laid(c.w, *f.card);
    // Added from back to front: glow, coin and text, then the advert controls, then the wallet and
    // the cross. The tables are split at this point because AdvertControls builds its parts by
    // itself.
    laid.Add(kMoreMoneyLayout);
    AdvertControls(c.w, *f.card, notices, kMoreMoneyAdvert);
    laid.Add(kMoreMoneyTop);
    // A second Money next to the one on the menu's wallet. This one sits on the label's own object
    // and has islong set, which the menu's leaves at its default.
    auto& wallet = laid["moreMoneyCoins"].AddComponent<Money>();
    wallet.islong = true;
    wallet.coinsCount = laid.Label("moreMoneyCoins");
    WireCloseButton(c, laid, names::kMoreMoneyClose, *f.popUp);
    return *f.popUp;
}

// clang-format off
constexpr Layout kControlsHeading[] = {
    {.shape = Shape::Heading, .name = "controlsTitle", .at = {0, 550}, .size = {800}, .text = "CONTROLS",
     .style = {.size = 72, .colour = kLamp, .bold = true}},
};
// clang-format on
constexpr float kControlsHelpTop = 440;
// clang-format off
constexpr Layout kControlsClose[] = {
    {.shape = Shape::Cross, .name = names::kControlsClose, .at = {410, 570}},
};
// clang-format on

GameObject& ControlsPopUp(const Wiring& c, Node& root) {
    // The heading and the cross are separate tables because ControlsHelp fills the card between
    // them, starting at y = 440, which is 110 below the heading. The cross is added last and so is
    // drawn over the help if they meet.
    const Frame f = MenuPopUp(c.w, root, names::kControlsPopUp, {960, 1300}, true);
    Laid laid(c.w, *f.card);
    laid.Add(kControlsHeading);
    ControlsHelp(c.w, *f.card, kControlsHelpTop);
    laid.Add(kControlsClose);
    WireCloseButton(c, laid, names::kControlsClose, *f.popUp);
    return *f.popUp;
}

constexpr TextStyle kRuleHeading{.size = 40, .colour = kLamp, .align = TextAlign::Left, .bold = true};
// Lines of one rule are 56 apart, and the first is 56 below its heading. A rule with three lines
// takes 268 down to the next heading and one with four takes 268 + 56 = 324, so adding a line
// means lowering everything beneath it by 56.
constexpr TextStyle kRuleLine{.size = 34, .colour = kText, .align = TextAlign::Left};

// Each rule: its icon on a button's face, its heading and its lines.
// clang-format off
constexpr Layout kHowToLayout[] = {
    {.shape = Shape::Heading, .name = "howToTitle", .at = {0, 590}, .size = {800}, .text = "HOW TO PLAY",
     .style = {.size = 72, .colour = kLamp, .bold = true}},
    // ROWS
    {.shape = Shape::Picture, .name = "howToFaceROWS", .at = {-380, 430}, .size = {110, 110},
     .art = Art::Button, .colour = kFace},
    {.shape = Shape::Icon, .name = "howToIconROWS", .at = {-380, 430}, .size = {62}, .art = Art::Block,
     .colour = kLamp},
    {.shape = Shape::Label, .name = "howToROWS", .at = {70, 470}, .size = {700}, .text = "ROWS",
     .style = kRuleHeading},
    {.shape = Shape::Label, .name = "howToLineROWS", .at = {70, 414}, .size = {740},
     .text = "Fill a row from wall to wall to clear it", .style = kRuleLine},
    {.shape = Shape::Label, .name = "howToLineROWS", .at = {70, 358}, .size = {740},
     .text = "for 120 points. Rows raise the level,", .style = kRuleLine},
    {.shape = Shape::Label, .name = "howToLineROWS", .at = {70, 302}, .size = {740},
     .text = "and the pieces fall faster. The game", .style = kRuleLine},
    {.shape = Shape::Label, .name = "howToLineROWS", .at = {70, 246}, .size = {740},
     .text = "ends when a new piece has no room.", .style = kRuleLine},
    // LAMPS FAIL
    {.shape = Shape::Picture, .name = "howToFaceLAMPS FAIL", .at = {-380, 106}, .size = {110, 110},
     .art = Art::Button, .colour = kFace},
    {.shape = Shape::Icon, .name = "howToIconLAMPS FAIL", .at = {-380, 106}, .size = {62},
     .art = Art::LampBulb, .colour = kLamp},
    {.shape = Shape::Label, .name = "howToLAMPS FAIL", .at = {70, 146}, .size = {700}, .text = "LAMPS FAIL",
     .style = kRuleHeading},
    {.shape = Shape::Label, .name = "howToLineLAMPS FAIL", .at = {70, 90}, .size = {740},
     .text = "Now and then a lamp fails: it flickers,", .style = kRuleLine},
    {.shape = Shape::Label, .name = "howToLineLAMPS FAIL", .at = {70, 34}, .size = {740},
     .text = "hums after 5 s and goes out after 10 s,", .style = kRuleLine},
    {.shape = Shape::Label, .name = "howToLineLAMPS FAIL", .at = {70, -22}, .size = {740},
     .text = "leaving a hole in the stack.", .style = kRuleLine},
    // THE LAMP TOOL
    {.shape = Shape::Picture, .name = "howToFaceTHE LAMP TOOL", .at = {-380, -162}, .size = {110, 110},
     .art = Art::Button, .colour = kFace},
    {.shape = Shape::Icon, .name = "howToIconTHE LAMP TOOL", .at = {-380, -162}, .size = {62},
     .art = Art::Hand, .colour = kLamp},
    {.shape = Shape::Label, .name = "howToTHE LAMP TOOL", .at = {70, -122}, .size = {700},
     .text = "THE LAMP TOOL", .style = kRuleHeading},
    {.shape = Shape::Label, .name = "howToLineTHE LAMP TOOL", .at = {70, -178}, .size = {740},
     .text = "Tap the lamp tool, then the failing lamp:", .style = kRuleLine},
    {.shape = Shape::Label, .name = "howToLineTHE LAMP TOOL", .at = {70, -234}, .size = {740},
     .text = "one lamp saves it. Every row cleared", .style = kRuleLine},
    {.shape = Shape::Label, .name = "howToLineTHE LAMP TOOL", .at = {70, -290}, .size = {740},
     .text = "earns a lamp.", .style = kRuleLine},
    // COINS
    {.shape = Shape::Picture, .name = "howToFaceCOINS", .at = {-380, -430}, .size = {110, 110},
     .art = Art::Button, .colour = kFace},
    {.shape = Shape::Icon, .name = "howToIconCOINS", .at = {-380, -430}, .size = {62}, .art = Art::Coin,
     .colour = kLamp},
    {.shape = Shape::Label, .name = "howToCOINS", .at = {70, -390}, .size = {700}, .text = "COINS",
     .style = kRuleHeading},
    {.shape = Shape::Label, .name = "howToLineCOINS", .at = {70, -446}, .size = {740},
     .text = "Watch an advert for 150 coins;", .style = kRuleLine},
    {.shape = Shape::Label, .name = "howToLineCOINS", .at = {70, -502}, .size = {740},
     .text = "the shop turns coins into lamps.", .style = kRuleLine},
    {.shape = Shape::Cross, .name = names::kHowToClose, .at = {410, 610}},
};
// clang-format on

GameObject& HowToPopUp(const Wiring& c, Node& root) {
    // The whole card comes from one table, so the cross is looked up in the same Laid. Lines of a
    // rule share a name, which is harmless as long as no code looks one of them up.
    const Frame f = MenuPopUp(c.w, root, names::kHowToPopUp, {960, 1380}, true);
    Laid laid(c.w, *f.card);
    laid.Add(kHowToLayout);
    WireCloseButton(c, laid, names::kHowToClose, *f.popUp);
    return *f.popUp;
}

// Quit, or stay: the two answers of the exit button's question.
// clang-format off
constexpr Layout kQuitLayout[] = {
    {.shape = Shape::Emblem, .name = "quitEmblem", .at = {0, 210}, .art = Art::Exit, .scale = 0.62f},
    {.shape = Shape::Heading, .name = "quitTitle", .at = {0, 60}, .size = {720}, .text = "QUIT LAMPFALL?",
     .style = {.size = 64, .colour = kLamp, .bold = true}},
    {.shape = Shape::Label, .name = "quitHint", .at = {0, -30}, .size = {720},
     .text = "The lamps will wait for you.", .style = {.size = 38, .colour = kCaption}},
    {.shape = Shape::Wide, .name = names::kQuitStayButton, .at = {-170, -200}, .size = {300, 116},
     .text = "STAY", .colour = kFace, .ink = kLamp},
    {.shape = Shape::Wide, .name = names::kQuitYesButton, .at = {170, -200}, .size = {300, 116},
     .text = "QUIT", .colour = kDanger, .ink = kText},
};
// clang-format on

GameObject& QuitPopUp(const Wiring& c, Node& root) {
    // Calls PopUpFrame directly and asks for no shade, since the exit button switches on the
    // shared backdrop behind the question instead.
    const Frame f = PopUpFrame(c.w, root, names::kQuitPopUp, {760, 660}, false);
    f.popUp->tag.clear(); // a press outside the question is a "stay"
    Laid laid(c.w, *f.card);
    laid.Add(kQuitLayout);
    auto& answers = f.popUp->AddComponent<ExitButton>();
    c.settings.quitQuestion = answers;
    const Ref<ExitButton> exit = answers;
    const Ref<GameObject> popUp = *f.popUp;
    // Cansel is given the pop-up to act on, hence the second Ref; Exit needs nothing but the
    // component.
    Bind(c, laid.Button(names::kQuitStayButton), [exit, popUp] { exit->Cansel(*popUp); });
    Bind(c, laid.Button(names::kQuitYesButton), [exit] { exit->Exit(); });
    // Hides the whole frame, where MenuPopUp switches off f.popUp alone. The exit button's action
    // has to undo both levels.
    Hide(f);
    return *f.popUp;
}

PopUpObjects PopUps(const Wiring& c, Node& canvas) {
    // The node passed as canvas is the temporary holder from Build, so the pop-ups can be finished
    // before the panels and still end up above them.
    GameObject& root = c.w.CreateObject("PopUps", &canvas);
    // The advert controller shows its waiting notice and its return-later notice through here.
    PopUp& notices = root.AddComponent<PopUp>();
    c.ui.popUps = notices;
    PopUpObjects p;
    // The notices component must exist by now, as MoreMoneyPopUp passes it on to AdvertControls.
    // Three of the pop-ups are also stored in it; the how-to one is reached through the returned
    // struct alone.
    p.moreMoney = &MoreMoneyPopUp(c, root.node(), notices);
    notices.moreMoneyPopUp = *p.moreMoney;
    p.controls = &ControlsPopUp(c, root.node());
    notices.ControlsPopUp = *p.controls;
    p.howTo = &HowToPopUp(c, root.node());
    p.quit = &QuitPopUp(c, root.node());
    notices.quitTheGame = *p.quit;
    return p;
}

// ---------------------------------------------------------------- the scene

void Build(World& w, const MenuSceneSettings& s) {
    // The steps depend on each other: Wiring needs the registry's components, the pop-ups need
    // Wiring, and the panels need the pop-ups. The world's lamps and their cover stand apart from
    // the canvas, and the cover is made early because SettingsButtons receives it.
    GameObject& registry = Registry(w);
    scene::MainCamera(w, {0, 0, -10}, kCameraSize, kMenuBackground);
    LampPile(w, s);
    SpriteRenderer& cover = Cover(w);

    GameObject& actions = w.CreateObject("Menu");
    auto& settings = actions.AddComponent<SettingsButtons>();
    settings.backgroundMask = cover;
    auto& share = actions.AddComponent<Share>();
    share.title = "Lampfall";
    share.content = "Every block is a lamp, and lamps fail. Keep the lights on in Lampfall: " +
                    std::string(ExternalLinks::kWebsiteUrl);
    // Buttons is created inside the initializer because nothing else here needs it by name. The
    // other members refer to components that exist already, and the two lookups are dereferenced
    // at once, so they rely on Registry having added both.
    const Wiring c{.w = w,
                   .settings = settings,
                   .buttons = actions.AddComponent<Buttons>(),
                   .share = share,
                   .audio = *registry.GetComponent<AudioManager>(),
                   .ui = *registry.GetComponent<UIManager>()};

    GameObject& canvas = scene::InterfaceCanvas(w);
    // Made before the panels that open them, and drawn over them: moved to the end afterwards.
    GameObject& popUpsHolder = w.CreateObject("PopUpsHolder");
    const PopUpObjects popUps = PopUps(c, popUpsHolder.node());
    settings.MainMenu = MenuPanel(c, canvas.node(), popUps, s);
    SettingsPanel(c, canvas.node(), popUps);
    InfoPanel(c, canvas.node());
    // Made after the panels so that it covers them, and before the pop-ups join the canvas so that
    // it stays beneath those.
    GameObject& backdrop = WindowShade(w, canvas.node(), names::kBackdrop).gameObject();
    backdrop.SetActive(false);
    c.ui.panel = backdrop;
    // Joining the canvas last puts the pop-ups over the backdrop. If this came before it, the
    // shade would cover the quit question and take the presses meant for its buttons.
    popUpsHolder.node().SetParent(&canvas.node(), false);

    CreateAdvertObjects(w);
}

} // namespace

void RegisterMenuScene(World& world, MenuSceneSettings settings) {
    // The settings are captured by value, so the scene can be built after the caller's object is
    // gone. Build works on the world it is handed as an argument, not on the one captured at
    // registration, since none is captured.
    world.RegisterScene(kMenuScene, [settings](World& w) { Build(w, settings); });
}

} // namespace lampfall
