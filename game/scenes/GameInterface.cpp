/*
 * Builds the in-game interface from constant layout tables and connects its controls to the game's
 * components. Each table becomes a set of named objects, which the wiring functions look up by
 * name to add components, fill references and attach presses. BuildHud must run before
 * BuildPopUps, which searches the canvas for the back key and the clock made there. BuildPopUps
 * fills one shared PopUp controller, card by card. The HUD is wired before that controller exists,
 * so its presses reach it through the UI manager at the moment of the click.
 */
#include "game/scenes/GameInterface.h"

#include "game/assets/ArtLibrary.h"
#include "game/audio/AudioManager.h"
#include "game/core/Levels.h"
#include "game/core/Lines.h"
#include "game/core/Timer.h"
#include "game/economy/BuyObjects.h"
#include "game/economy/Money.h"
#include "game/economy/ShopButtons.h"
#include "game/economy/StatsUI.h"
#include "game/light/LampResque.h"
#include "engine/Canvas.h"
#include "engine/FadeMask.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UIImage.h"
#include "engine/UIRect.h"
#include "engine/UISlider.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/scenes/AdvertObjects.h"
#include "game/scenes/InterfaceKit.h"
#include "game/scenes/ObjectNames.h"
#include "game/ui/BackKey.h"
#include "game/ui/ButtonsTetris.h"
#include "game/ui/FinalScore.h"
#include "game/ui/GameOverPopUp.h"
#include "game/ui/HeadingHandOver.h"
#include "game/ui/InGameUI.h"
#include "game/ui/PlayerStatsButton.h"
#include "game/ui/PopUp.h"
#include "game/ui/RestartButton.h"
#include "game/ui/SoundIcons.h"
#include "game/ui/UIManager.h"

namespace lampfall {
namespace {

using namespace engine;
using namespace kit;
using assets::Art;

// Alpha 0 keeps the flash invisible at first; only its tint is fixed here.
constexpr Color kComboFlash{1.00f, 0.88f, 0.62f, 0};

// The playfield's rectangle on the canvas, for the combo flash over it.
constexpr Vector2 kFieldCentre{0, -22};
// Around its centre this covers y from -672 to 628, which leaves the lowest row of numbers, at
// 675, above the field.
constexpr Vector2 kFieldSize{936, 1300};

// One height for the pause, mute and shop buttons and the coin notice, so that they stay level
// when it changes.
constexpr float kTopRow = 906;

constexpr Vector2 kShopCard{820, 1160};
// The card's top right corner is at (410, 580) from its centre, so the cross sits 70 units in from
// both edges. The more-coins card uses the same two values; change them for both or neither.
constexpr Vector2 kShopClose{340, 510};

// ---------------------------------------------------------------- the heads-up display

constexpr TextStyle kValueCaption{.size = 32, .colour = kCaption, .bold = true};
// A number shrinks to stay within its column as it grows.
constexpr TextStyle kValue{.size = 56, .shrinkToFit = true};
// Named once because the notice's own entry, the `.in` of its text and the wiring must all agree
// on it. The name constants further down serve the same purpose.
constexpr const char* kCoinNotice = "CoinBlock";

// Each number under its caption; the top row's buttons; the coin counter, which doubles as the shop
// button (the coins and what they buy side by side); the notice of coins earned beside it.
// clang-format off
constexpr Layout kHudLayout[] = {
    {.shape = Shape::Picture, .name = "ComboImage", .at = kFieldCentre, .size = kFieldSize,
     .colour = kComboFlash},
    {.shape = Shape::Label, .name = "levelCaption", .at = {-445, 826}, .size = {140}, .text = "LEVEL",
     .style = kValueCaption},
    {.shape = Shape::Label, .name = names::kLevel, .at = {-445, 780}, .size = {140}, .text = "1",
     .style = {.size = 56, .colour = kLamp, .shrinkToFit = true}},
    {.shape = Shape::Label, .name = "linesCaption", .at = {-295, 826}, .size = {140}, .text = "LINES",
     .style = kValueCaption},
    {.shape = Shape::Label, .name = names::kLines, .at = {-295, 780}, .size = {140}, .text = "0",
     .style = kValue},
    {.shape = Shape::Label, .name = "clockCaption", .at = {-125, 826}, .size = {190}, .text = "TIME",
     .style = kValueCaption},
    {.shape = Shape::Label, .name = names::kClock, .at = {-125, 780}, .size = {190}, .text = "00:00",
     .style = kValue},
    {.shape = Shape::Label, .name = "scoreCaption", .at = {-420, 721}, .size = {220}, .text = "SCORE",
     .style = kValueCaption},
    {.shape = Shape::Label, .name = names::kScore, .at = {-420, 675}, .size = {220}, .text = "0",
     .style = kValue},
    {.shape = Shape::Label, .name = "highScoreCaption", .at = {-190, 721}, .size = {220}, .text = "BEST",
     .style = kValueCaption},
    {.shape = Shape::Label, .name = names::kHighScore, .at = {-190, 675}, .size = {220}, .text = "0",
     .style = kValue},
    {.shape = Shape::Label, .name = "nextCaption", .at = {373, 897}, .size = {200}, .text = "NEXT",
     .style = kValueCaption},

    {.shape = Shape::Round, .name = names::kPauseButton, .at = {-472, kTopRow}, .size = {92},
     .art = Art::Pause},
    {.shape = Shape::Round, .name = names::kSoundButton, .at = {-368, kTopRow}, .size = {92},
     .art = Art::SoundOn},
    {.shape = Shape::Icon, .name = "SoundOff", .in = names::kSoundButton, .size = {51}, .art = Art::SoundOff,
     .colour = kCaption},
    {.shape = Shape::Plate, .name = names::kShopButton, .at = {-150, kTopRow}, .size = {250, 92},
     .colour = kFace, .corner = 40},
    {.shape = Shape::Icon, .name = names::kWalletCoin, .in = names::kShopButton, .at = {-82, 0}, .size = {60},
     .art = Art::Coin, .colour = kLamp},
    // Between the coin and the "+", with a little room on both sides.
    {.shape = Shape::Label, .name = names::kCoinsCount, .in = names::kShopButton, .at = {6, 0}, .size = {100},
     .text = "0", .style = {.size = 42, .bold = true, .shrinkToFit = true}},
    {.shape = Shape::Icon, .name = names::kWalletPlus, .in = names::kShopButton, .at = {88, 0}, .size = {46},
     .art = Art::Plus, .colour = kLamp},
    {.shape = Shape::Panel, .name = kCoinNotice, .at = {90, kTopRow}, .size = {170, 80}, .colour = kLamp,
     .corner = 40},
    {.shape = Shape::Label, .name = "CoinBlockText", .in = kCoinNotice, .size = {150}, .text = "+150",
     .style = {.size = 44, .colour = kInk, .bold = true, .shrinkToFit = true}},
};
// clang-format on

void WireCounters(const Laid& laid, InGameUI& ui, GameHud& out) {
    UIText& level = laid.Label(names::kLevel);
    level.gameObject().AddComponent<Levels>().lvlText = level;
    // Returned to the caller as well, so the level label can be reached without a lookup by name.
    out.levelLabel = &level;
    UIText& lines = laid.Label(names::kLines);
    lines.gameObject().AddComponent<Lines>().lineText = lines;
    UIText& clock = laid.Label(names::kClock);
    clock.gameObject().AddComponent<Timer>().timeText = clock;
    // The score and the best score get no component of their own; InGameUI holds both labels
    // directly.
    ui.score = laid.Label(names::kScore);
    ui.highScore = laid.Label(names::kHighScore);
}

// Presses reach the pop-up controller through the UI manager, which the scene wires afterwards.
// The back key presses it too; the pop-ups add their ways out to the key as they are built.
void WirePauseButton(const Laid& laid, Node& hud, const Ref<UIManager>& ui, AudioManager& audio) {
    UIButton& pause = laid.Button(names::kPauseButton);
    Clicks(pause, audio);
    // The lambda keeps its own reference to the manager and follows `popUps` only when pressed, so
    // the controller has to be set there by the first press, not by now.
    On(pause, [ui] { ui->popUps->ActivatePausePopUp(); });
    // One key component serves the whole screen: the pause button is set here, and BackPresses
    // later appends to its `waysOut` list.
    hud.gameObject().AddComponent<BackKey>().pauseButton = pause;
}

// The mute button shows the audio manager's two icons; it plays no click.
void WireSoundButton(const Laid& laid, AudioManager& audio) {
    UIButton& button = laid.Button(names::kSoundButton);
    const Ref<AudioManager> sound = audio;
    On(button, [sound] { sound->ChangeSound(); });
    // Child 0 is the icon that the round shape makes with the button. "SoundOff" is laid into the
    // button by a later table entry, so it follows that icon in the child order and does not take
    // its index.
    GameObject& on = button.node().GetChild(0)->gameObject();
    on.name = "SoundOn";
    audio.SoundOn = on;
    audio.SoundOff = laid["SoundOff"];
}

// Puts the coin counter's component on the shop button itself, so one object both shows the coins
// and opens the shop. The press follows `popUps` late, for the same reason as the pause button's.
void WireWallet(const Laid& laid, const Ref<UIManager>& ui, AudioManager& audio) {
    UIButton& shop = laid.Button(names::kShopButton);
    shop.gameObject().AddComponent<Money>().coinsCount = laid.Label(names::kCoinsCount);
    Clicks(shop, audio);
    On(shop, [ui] { ui->popUps->ActivateShopPopUp(); });
}

void WireCoinNotice(const Laid& laid, InGameUI& ui) {
    GameObject& block = laid[kCoinNotice];
    block.AddComponent<FadeMask>();
    ui.CoinBlock = block.GetComponent<UIRect>();
    ui.CoinBlockText = laid["CoinBlockText"].GetComponent<UIRect>();
    // Switched off last, once InGameUI holds the block and its text; from then on it can be shown
    // through those references without a search.
    block.SetActive(false);
}

// The earned-lamps notice falls onto the lamp counter. The lamp tool's counter is the lamp counter,
// and the notice sits on the tool so that it follows the tool to its place.
void LampCounter(World& w, Node& canvas, InGameUI& ui) {
    // `holder` and `rest` belong together, as `rest` is a position inside `holder`. They start as
    // the HUD and a fixed place on it, and both are replaced when a lamp tool is found. A tool
    // without a counter label counts as no tool.
    Node* holder = &ui.node();
    Vector2 rest{85, 670};
    if (LampResque* tool = canvas.gameObject().GetComponentInChildren<LampResque>(true);
        tool && tool->CountText) {
        ui.LightBulbText = tool->CountText->gameObject().GetComponent<UIRect>();
        // The notice becomes a child of the tool but takes the counter label's local position. The
        // two coincide only while that label is a direct child of the tool, unscaled and unturned
        // against it.
        holder = &tool->node();
        rest = tool->CountText->node().localPosition.xy();
    } else {
        // A scene without a lamp tool still shows the lamps.
        UIText& count =
            Text(w, *holder, "LightBulbText", "0", rest, 130, {.size = 40, .bold = true, .shrinkToFit = true});
        // Stands 60 units above the count, at (85, 730) on the HUD.
        Icon(w, *holder, "LightBulbIcon", Art::LampBulb, rest + Vector2{0, 60}, 70, kLamp);
        ui.LightBulbText = count.gameObject().GetComponent<UIRect>();
    }
    // Built exactly on the counter, with no text until there is an amount to show, and wider than
    // the counter (200 against 130) for its larger type.
    UIText& notice = Text(w, *holder, "LightBulbTextAnimation", "", rest, 200,
                          {.size = 56, .bold = true, .shrinkToFit = true});
    ui.LightBulbTextAnimation = notice;
    notice.gameObject().SetActive(false);
}

// ---------------------------------------------------------------- the pop-ups

// What the pop-ups' controls are wired to.
struct Wiring {
    // The plain references are for use while building. This struct is a local of BuildPopUps and
    // is gone when that returns, so a press handler must copy what it needs into a Ref and must
    // not capture the struct.
    PopUp& popUps;
    // Used for the shared backdrop, which CloseOnBackdrop switches off through it.
    Ref<UIManager> ui;
    AudioManager& audio;
    BackKey& back;
};

// The control the back key presses while `popUp` is the open one.
void BackPresses(const Wiring& c, GameObject& popUp, UIButton& control) {
    // Each of the six pop-ups built below registers one control here, so the back key runs the
    // same handlers as a tap. Entries are only appended: a second call for the same pop-up would
    // leave two.
    c.back.waysOut.push_back({.popUp = popUp, .control = control});
}

constexpr const char* kPauseEmblem = "pausePopUpCircles";
// Positions with an `.in` are relative to that parent: the resume button at y 150 in this group at
// y -200 stands at y -50 on the card. Moving the group moves its buttons with it.
constexpr const char* kPauseButtons = "pausePopUpButtons";

// clang-format off
constexpr Layout kPauseLayout[] = {
    {.shape = Shape::Emblem, .name = kPauseEmblem, .at = {0, 300}, .art = Art::Pause},
    {.shape = Shape::Heading, .name = "pauseTitle", .at = {0, 120}, .size = {600}, .text = "PAUSED",
     .style = {.size = 84, .colour = kLamp, .bold = true}},
    {.shape = Shape::Group, .name = kPauseButtons, .at = {0, -200}, .size = {740, 460}},
    {.shape = Shape::Wide, .name = names::kResumeButton, .in = kPauseButtons, .at = {0, 150},
     .size = {520, 130}, .text = "RESUME", .colour = kLamp, .ink = kInk},
    {.shape = Shape::Captioned, .name = names::kPauseRestartButton, .in = kPauseButtons, .at = {-300, -40},
     .size = {116}, .art = Art::Restart, .text = "RESTART"},
    {.shape = Shape::Captioned, .name = names::kPauseHomeButton, .in = kPauseButtons, .at = {-150, -40},
     .size = {116}, .art = Art::Home, .text = "HOME"},
    {.shape = Shape::Captioned, .name = names::kPauseStatsButton, .in = kPauseButtons, .at = {0, -40},
     .size = {116}, .art = Art::Stats, .text = "STATS"},
    {.shape = Shape::Captioned, .name = names::kControlsButton, .in = kPauseButtons, .at = {150, -40},
     .size = {116}, .art = Art::KeyCap, .text = "CONTROLS"},
    // A second mute control, whose icons follow the setting.
    {.shape = Shape::Captioned, .name = names::kPauseSoundButton, .in = kPauseButtons, .at = {300, -40},
     .size = {116}, .art = Art::SoundOn, .text = "SOUND"},
    {.shape = Shape::Icon, .name = "pauseSoundOff", .in = names::kPauseSoundButton, .size = {64},
     .art = Art::SoundOff, .colour = kCaption},
};
// clang-format on

void PausePopUp(World& w, Node& root, const Wiring& c) {
    // The last argument is true for the four pop-ups whose own shade is handed on to a component,
    // and false for the statistics and controls pop-ups, which stand on the shared backdrop.
    const Frame f = PopUpFrame(w, root, names::kPausePopUp, {820, 880}, true);
    Laid laid(w, *f.card);
    // The table must be laid before the lookups below, which find objects by the names it gives
    // them.
    laid.Add(kPauseLayout);
    PopUp& p = c.popUps;
    p.pausePopUp = *f.popUp;
    p.pausePopUpPanel = *f.shade;
    p.pausePopUpCircles = laid[kPauseEmblem].GetComponent<UIRect>();
    p.pausePopUpButtons = laid[kPauseButtons].GetComponent<UIRect>();

    // The handlers run long after this function has returned, so they capture this reference by
    // value rather than the local `p` or `c`.
    const Ref<PopUp> pop = p;
    UIButton& resume = laid.Button(names::kResumeButton);
    Clicks(resume, c.audio);
    On(resume, [pop] { pop->ClosePausePopUp(); });
    // Back presses RESUME, so the key returns to the game instead of leaving it for the menu.
    BackPresses(c, *f.popUp, resume);
    // The press is bound to a component's own method instead of a lambda on the controller. No
    // click is attached for it, here or on the game-over card.
    Runs(laid.Button(names::kPauseRestartButton), &RestartButton::OnClickRestartButton);
    UIButton& home = laid.Button(names::kPauseHomeButton);
    Clicks(home, c.audio);
    Runs(home, &ButtonsTetris::GoToHome);
    UIButton& stats = laid.Button(names::kPauseStatsButton);
    Clicks(stats, c.audio);
    On(stats, [pop] { pop->ActivatePlayerStatsPopUp(); });
    UIButton& controls = laid.Button(names::kControlsButton);
    Clicks(controls, c.audio);
    On(controls, [pop] { pop->ActivateControlsPopUp(); });

    UIButton& sound = laid.Button(names::kPauseSoundButton);
    const Ref<AudioManager> audio = c.audio;
    // Goes to the audio manager like the mute button in the top row, and like that one it has no
    // click attached.
    On(sound, [audio] { audio->ChangeSound(); });
    auto& icons = sound.gameObject().AddComponent<SoundIcons>();
    // Child 0 is again the button's own icon. This pair needs a SoundIcons component because the
    // audio manager's two icon fields already hold the pair in the top row.
    icons.soundOn = sound.node().GetChild(0)->gameObject();
    icons.soundOff = laid["pauseSoundOff"];
    // Hidden only when it is fully wired; the same step ends the building of each pop-up.
    Hide(f);
}

constexpr const char* kShopEmblem = "shopPopUpCircle";
// This group also carries the ShopButtons and BuyObjects components, so renaming or splitting it
// affects the purchase as well as the layout.
constexpr const char* kShopObjects = "shopPopUpObjects";
constexpr const char* kSlider = "LampCountSlider";

// clang-format off
constexpr Layout kShopLayout[] = {
    {.shape = Shape::Group, .name = kShopEmblem, .at = {0, 400}, .size = {300, 300}},
    {.shape = Shape::Picture, .name = "shopGlow", .in = kShopEmblem, .size = {340, 340}, .art = Art::Glow,
     .colour = kLamp.WithAlpha(0.45f)},
    {.shape = Shape::Picture, .name = "shopDisc", .in = kShopEmblem, .size = {200, 200}, .art = Art::Circle,
     .colour = kFace},
    {.shape = Shape::Icon, .name = "shopBulb", .in = kShopEmblem, .at = {0, 4}, .size = {140},
     .art = Art::LampBulb, .colour = kLamp},

    {.shape = Shape::Group, .name = kShopObjects, .at = {0, -120}, .size = {760, 880}},
    {.shape = Shape::Heading, .name = "shopTitle", .in = kShopObjects, .at = {0, 330}, .size = {700},
     .text = "LAMP SHOP", .style = {.size = 72, .colour = kLamp, .bold = true}},
    {.shape = Shape::Label, .name = "shopHint", .in = kShopObjects, .at = {0, 262}, .size = {700},
     .text = "A lamp saves a failing light.", .style = {.size = 34, .colour = kCaption}},
    // The quantity selector, the price and the buy button.
    {.shape = Shape::Round, .name = names::kShopMinus, .in = kShopObjects, .at = {-230, 150}, .size = {120},
     .art = Art::Minus},
    {.shape = Shape::Round, .name = names::kShopPlus, .in = kShopObjects, .at = {230, 150}, .size = {120},
     .art = Art::Plus},
    {.shape = Shape::Label, .name = names::kLampCount, .in = kShopObjects, .at = {0, 162}, .size = {300},
     .text = "1", .style = {.size = 100, .bold = true, .shrinkToFit = true}},
    {.shape = Shape::Label, .name = "lampsCaption", .in = kShopObjects, .at = {0, 88}, .size = {240},
     .text = "LAMPS", .style = {.size = 30, .colour = kCaption, .bold = true}},
    {.shape = Shape::Group, .name = kSlider, .in = kShopObjects, .at = {0, 10}, .size = {560, 64}},
    {.shape = Shape::Icon, .name = "priceCoin", .in = kShopObjects, .at = {-80, -95}, .size = {64},
     .art = Art::Coin, .colour = kLamp},
    {.shape = Shape::Label, .name = names::kPriceText, .in = kShopObjects, .at = {60, -95}, .size = {200},
     .text = "0", .style = {.size = 64, .align = TextAlign::Left, .bold = true, .shrinkToFit = true}},
    {.shape = Shape::Wide, .name = names::kBuyButton, .in = kShopObjects, .at = {0, -220}, .size = {460, 120},
     .text = "BUY", .colour = kLamp, .ink = kInk},
    // The coins the player has, and the way to more.
    {.shape = Shape::Icon, .name = "shopCoin", .in = kShopObjects, .at = {-310, -345}, .size = {56},
     .art = Art::Coin, .colour = kLamp},
    {.shape = Shape::Label, .name = names::kShopCoins, .in = kShopObjects, .at = {-165, -345}, .size = {220},
     .text = "0", .style = {.size = 44, .align = TextAlign::Left, .bold = true, .shrinkToFit = true}},
    {.shape = Shape::Wide, .name = names::kMoreCoinsButton, .in = kShopObjects, .at = {175, -345},
     .size = {330, 92}, .text = "MORE COINS", .colour = kFace, .ink = kLamp},

    {.shape = Shape::Cross, .name = names::kShopClose, .at = kShopClose},
};
// clang-format on

// The quantity selector and the slider under it, which move together.
ShopButtons& WireChoice(const Laid& laid, const Wiring& c, const GameInterfaceSettings& s) {
    auto& chooser = laid[kShopObjects].AddComponent<ShopButtons>();
    // The slider's `maxValue` below comes from the same setting. With different limits, the plus
    // button and the slider would stop at different counts.
    chooser.max = s.mostLampsAtOnce;
    const Ref<ShopButtons> choice = chooser;
    chooser.left = laid.Button(names::kShopMinus);
    Clicks(*chooser.left, c.audio);
    On(*chooser.left, [choice] { choice->Left(); });
    chooser.right = laid.Button(names::kShopPlus);
    Clicks(*chooser.right, c.audio);
    On(*chooser.right, [choice] { choice->Right(); });
    chooser.LightCount = laid.Label(names::kLampCount);

    GameObject& track = laid[kSlider];
    track.AddComponent<UIImage>().color = Color::Clear(); // takes the presses of the whole track
    auto& slider = track.AddComponent<UISlider>();
    // The smallest choice is one lamp, which matches the "1" that the count label is laid with.
    slider.minValue = 1;
    slider.maxValue = static_cast<float>(s.mostLampsAtOnce);
    // Keeps a drag on whole lamps: between 1 and 2 it gives one or the other, not 1.5.
    slider.wholeNumbers = true;
    slider.trackColor = kText.WithAlpha(0.18f);
    slider.fillColor = kLamp;
    slider.handleColor = kText;
    slider.onValueChanged.push_back([choice](float count) { choice->OnSliderChange(count); });
    // The link goes both ways: the slider reports its changes to the chooser, and the chooser
    // holds the slider so that the minus and plus buttons can keep it in step.
    chooser.LampCountSlider = slider;
    return chooser;
}

void WirePurchase(const Laid& laid, const Wiring& c, const GameInterfaceSettings& s, ShopButtons& chooser) {
    auto& buy = laid[kShopObjects].AddComponent<BuyObjects>();
    // Ties the purchase to the selector's count, so both work on one number.
    buy.shopButtons = chooser;
    // The price comes from the settings, not from the layout table, whose "0" is only the label's
    // first text.
    buy.priceByOne = s.lampPrice;
    buy.priceText = laid.Label(names::kPriceText);
    buy.priceTextColorDefault = kText;
    buy.priceTextColorUnavailable = kWarning;
    UIButton& buyButton = laid.Button(names::kBuyButton);
    buy.b = buyButton;
    // Child 0 of a wide button is its caption, here "BUY". The lookup depends on that order, so
    // nothing may be put in front of the caption.
    buy.buyText = buyButton.node().GetChild(0)->gameObject().GetComponent<UIText>();
    // The singular and the plural of what is sold.
    buy.one = "lamp";
    buy.lot = "lamps";
    const Ref<BuyObjects> purchase = buy;
    Clicks(buyButton, c.audio);
    On(buyButton, [purchase] { purchase->BuyLamp(); });
}

void ShopPopUp(World& w, Node& root, const Wiring& c, const GameInterfaceSettings& s) {
    const Frame f = PopUpFrame(w, root, names::kShopPopUp, kShopCard, true);
    Laid laid(w, *f.card);
    laid.Add(kShopLayout);
    PopUp& p = c.popUps;
    p.shopPopUp = *f.popUp;
    p.shopPopUpPanel = *f.shade;
    p.shopPopUpCircle = laid[kShopEmblem].GetComponent<UIRect>();
    p.shopPopUpObjects = laid[kShopObjects].GetComponent<UIRect>();
    // WireChoice is called as an argument and so finishes first: the selector is complete before
    // the purchase is linked to it. Both add their component to the same group.
    WirePurchase(laid, c, s, WireChoice(laid, c, s));

    // A second Money component besides the one on the shop button of the HUD, each with its own
    // label. This one also sets `islong`, which the HUD's leaves at its default.
    auto& wallet = laid[names::kShopCoins].AddComponent<Money>();
    wallet.islong = true;
    wallet.coinsCount = laid.Label(names::kShopCoins);
    const Ref<PopUp> pop = p;
    UIButton& more = laid.Button(names::kMoreCoinsButton);
    Clicks(more, c.audio);
    On(more, [pop] { pop->ActivateWaitMoreMoneyPopUp(false); });

    UIButton& close = laid.Button(names::kShopClose);
    Clicks(close, c.audio);
    On(close, [pop] { pop->CloseShopPopUp(); });
    // Back presses the cross, not BUY, so the key leaves the shop without spending coins.
    BackPresses(c, *f.popUp, close);
    Hide(f);
}

constexpr const char* kMoreMoneyObjects = "moreMoneyPopUpObjects";
// Shared by both headings, which lie on the same spot and must look alike, as one takes the
// other's place.
constexpr TextStyle kMoreMoneyHeading{.size = 64, .colour = kLamp, .bold = true};

// clang-format off
constexpr Layout kMoreMoneyLayout[] = {
    {.shape = Shape::Group, .name = kMoreMoneyObjects, .at = {0, -40}, .size = {760, 1000}},
    {.shape = Shape::Picture, .name = "moreMoneyGlow", .in = kMoreMoneyObjects, .at = {0, 300},
     .size = {320, 320}, .art = Art::Glow, .colour = kLamp.WithAlpha(0.45f)},
    {.shape = Shape::Icon, .name = "moreMoneyCoin", .in = kMoreMoneyObjects, .at = {0, 300}, .size = {170},
     .art = Art::Coin, .colour = kLamp},
    // One heading or the other, as the pop-up was opened.
    {.shape = Shape::Label, .name = "noMoneyText", .in = kMoreMoneyObjects, .at = {0, 140}, .size = {760},
     .text = "NOT ENOUGH COINS", .style = kMoreMoneyHeading},
    {.shape = Shape::Label, .name = "moreMoneyText", .in = kMoreMoneyObjects, .at = {0, 140}, .size = {760},
     .text = "MORE COINS", .style = kMoreMoneyHeading},
    {.shape = Shape::Label, .name = "moreMoneyHint", .in = kMoreMoneyObjects, .at = {0, 45}, .size = {740},
     .text = "Watch a short advert", .style = {.size = 40}},
    {.shape = Shape::Label, .name = "moreMoneyReward", .in = kMoreMoneyObjects, .at = {0, -8}, .size = {740},
     .text = "to earn 150 coins.", .style = {.size = 40}},
};
// clang-format on
constexpr Vector2 kMoreMoneyAdvert{0, -170};
// Over the advert controls, which come between.
// clang-format off
constexpr Layout kMoreMoneyClose[] = {
    {.shape = Shape::Cross, .name = names::kMoreMoneyClose, .at = kShopClose},
};
// clang-format on

// As large as the shop's card, which it may stand over: the shop's own close cross is then hidden
// under it, and one cross shows, in the same place.
void MoreMoneyPopUp(World& w, Node& root, const Wiring& c) {
    const Frame f = PopUpFrame(w, root, names::kMoreMoneyPopUp, kShopCard, true);
    Laid laid(w, *f.card);
    laid.Add(kMoreMoneyLayout);
    PopUp& p = c.popUps;
    // The advert controls go into the group with the texts, so they move with it: (0, -170) in a
    // group at (0, -40) is (0, -210) on the card. The cross is laid afterwards and on the card
    // itself, so it stays out of the group and in front of these controls.
    AdvertControls(w, laid.NodeOf(kMoreMoneyObjects), p, kMoreMoneyAdvert);
    laid.Add(kMoreMoneyClose);
    p.moreMoneyPopUp = *f.popUp;
    p.moreMoneyPopUpPanel = *f.shade;
    p.moreMoneyPopUpObjects = laid[kMoreMoneyObjects].GetComponent<UIRect>();
    // Neither heading is hidden here, though they overlap; choosing the one to show is left to the
    // controller.
    p.noMoneyText = laid["noMoneyText"];
    p.moreMoneyText = laid["moreMoneyText"];

    // Over the shop, the shop is left as it stands and becomes the open pop-up again; in the shop's
    // place, the general close takes the backdrop down and opens the shop anew.
    const Ref<PopUp> pop = p;
    const Ref<GameObject> popUp = *f.popUp;
    UIButton& close = laid.Button(names::kMoreMoneyClose);
    Clicks(close, c.audio);
    On(close, [pop, popUp] {
        // Asked at the press and not while building, because the same card can be opened either
        // way during one game.
        if (pop->shopPopUp->activeSelf())
            pop->CloseMoreMoneyPopUp();
        else
            pop->ClosePopUp(*popUp);
    });
    BackPresses(c, *f.popUp, close);
    Hide(f);
}

// The statistics and controls pop-ups show on the backdrop. The way back to the pause pop-up
// takes it down: the pause pop-up has a shade of its own, and would leave the backdrop up behind it
// when it closes.
void CloseOnBackdrop(UIButton& close, const Wiring& c, GameObject& popUp) {
    Clicks(close, c.audio);
    const Ref<PopUp> pop = c.popUps;
    const Ref<GameObject> closing = popUp;
    // The manager is kept, not its panel: the backdrop is handed to the caller only when
    // BuildPopUps returns, so `panel` is followed at the press.
    const Ref<UIManager> ui = c.ui;
    On(close, [pop, closing, ui] {
        // The pop-up is closed first and the backdrop switched off last, so the backdrop is down
        // when the handler ends, whatever ClosePopUp did to it on the way.
        pop->ClosePopUp(*closing);
        ui->panel->SetActive(false);
    });
    BackPresses(c, popUp, close);
}

// A caption 460 wide at x -110 runs from -340 to 120, and its value, 300 wide at x 190, from 40 to
// 340. The boxes overlap by 80 units, but the texts start from opposite edges and meet only when
// both are long. Together they span the 680 units of the rule under each row.
constexpr TextStyle kStatsCaption{.size = 42, .colour = kCaption, .align = TextAlign::Left};
// A long number grows leftwards from x 340 and shrinks once it would pass its 300 units, which
// keeps it off the caption.
constexpr TextStyle kStatsValue{.size = 48, .align = TextAlign::Right, .bold = true, .shrinkToFit = true};

// clang-format off
constexpr Layout kStatsLayout[] = {
    {.shape = Shape::Emblem, .name = "statsEmblem", .at = {0, 430}, .art = Art::Stats, .scale = 0.62f},
    {.shape = Shape::Label, .name = "statsTitle", .at = {0, 300}, .size = {700}, .text = "STATISTICS",
     .style = {.size = 72, .colour = kLamp, .bold = true}},
    {.shape = Shape::Label, .name = "statsHighScoreCaption", .at = {-110, 185}, .size = {460},
     .text = "Best score", .style = kStatsCaption},
    {.shape = Shape::Label, .name = names::kStatsHighScore, .at = {190, 185}, .size = {300}, .text = "0",
     .style = kStatsValue},
    {.shape = Shape::Picture, .name = "statsHighScoreRule", .at = {0, 135}, .size = {680, 2},
     .colour = kCardEdge},
    {.shape = Shape::Label, .name = "statsTotalScoreCaption", .at = {-110, 85}, .size = {460},
     .text = "Total score", .style = kStatsCaption},
    {.shape = Shape::Label, .name = names::kStatsTotalScore, .at = {190, 85}, .size = {300}, .text = "0",
     .style = kStatsValue},
    {.shape = Shape::Picture, .name = "statsTotalScoreRule", .at = {0, 35}, .size = {680, 2},
     .colour = kCardEdge},
    {.shape = Shape::Label, .name = "statsTimeSpentCaption", .at = {-110, -15}, .size = {460},
     .text = "Time played", .style = kStatsCaption},
    {.shape = Shape::Label, .name = names::kStatsTimeSpent, .at = {190, -15}, .size = {300}, .text = "0",
     .style = kStatsValue},
    {.shape = Shape::Picture, .name = "statsTimeSpentRule", .at = {0, -65}, .size = {680, 2},
     .colour = kCardEdge},
    {.shape = Shape::Label, .name = "statsNumberOfGamesCaption", .at = {-110, -115}, .size = {460},
     .text = "Games played", .style = kStatsCaption},
    {.shape = Shape::Label, .name = names::kStatsNumberOfGames, .at = {190, -115}, .size = {300}, .text = "0",
     .style = kStatsValue},
    {.shape = Shape::Picture, .name = "statsNumberOfGamesRule", .at = {0, -165}, .size = {680, 2},
     .colour = kCardEdge},
    {.shape = Shape::Label, .name = "statsMaxLineCaption", .at = {-110, -215}, .size = {460},
     .text = "Most lines", .style = kStatsCaption},
    {.shape = Shape::Label, .name = names::kStatsMaxLine, .at = {190, -215}, .size = {300}, .text = "0",
     .style = kStatsValue},
    {.shape = Shape::Picture, .name = "statsMaxLineRule", .at = {0, -265}, .size = {680, 2},
     .colour = kCardEdge},
    {.shape = Shape::Label, .name = "statsMaxLevelCaption", .at = {-110, -315}, .size = {460},
     .text = "Highest level", .style = kStatsCaption},
    {.shape = Shape::Label, .name = names::kStatsMaxLevel, .at = {190, -315}, .size = {300}, .text = "0",
     .style = kStatsValue},
    {.shape = Shape::Wide, .name = names::kClearStatsButton, .at = {0, -430}, .size = {460, 110},
     .text = "CLEAR STATS", .colour = kDanger, .ink = kText},
    {.shape = Shape::Cross, .name = names::kStatsClose, .at = {340, 490}},
};
// clang-format on

void StatsPopUp(World& w, Node& root, const Wiring& c) {
    const Frame f = PopUpFrame(w, root, names::kStatsPopUp, {820, 1120}, false);
    c.popUps.playerStatsPopUp = *f.popUp;
    // Sits on the pop-up object itself, so it becomes active and inactive together with the card
    // whose labels it holds.
    auto& stats = f.popUp->AddComponent<StatsUI>();
    Laid laid(w, *f.card);
    laid.Add(kStatsLayout);
    stats.highScore = laid.Label(names::kStatsHighScore);
    stats.totalScore = laid.Label(names::kStatsTotalScore);
    stats.timeSpent = laid.Label(names::kStatsTimeSpent);
    stats.numberOfGames = laid.Label(names::kStatsNumberOfGames);
    stats.maxLine = laid.Label(names::kStatsMaxLine);
    stats.maxLevel = laid.Label(names::kStatsMaxLevel);

    UIButton& clear = laid.Button(names::kClearStatsButton);
    Clicks(clear, c.audio);
    const Ref<StatsUI> board = stats;
    On(clear, [board] { board->ClearStats(); });
    // Registers the cross for the back key as well, so a separate BackPresses call here would
    // enter the pop-up twice.
    CloseOnBackdrop(laid.Button(names::kStatsClose), c, *f.popUp);
    Hide(f);
}

// Above and below the help on the keys, the gestures and the buttons, which the menu shows too.
// clang-format off
constexpr Layout kControlsHeading[] = {
    {.shape = Shape::Label, .name = "helpTitle", .at = {0, 680}, .size = {800}, .text = "CONTROLS",
     .style = {.size = 72, .colour = kLamp, .bold = true}},
};
// clang-format on
constexpr float kControlsHelpTop = 570;
// clang-format off
constexpr Layout kControlsClose[] = {
    {.shape = Shape::Cross, .name = names::kControlsClose, .at = {410, 690}},
};
// clang-format on

void ControlsPopUp(World& w, Node& root, const Wiring& c) {
    const Frame f = PopUpFrame(w, root, names::kControlsPopUp, {960, 1560}, false);
    c.popUps.ControlsPopUp = *f.popUp;
    Node& card = *f.card;
    Laid laid(w, card);
    laid.Add(kControlsHeading);
    // Lays the shared help from this height downwards and returns the height at which the next
    // section goes, so the lamp section follows when the help grows or shrinks.
    float y = ControlsHelp(w, card, kControlsHelpTop);
    // At x -70 and 700 wide, the heading's left edge is at -420, the same as that of the lines
    // below, which are 840 wide at x 0. Change a width and its x together to keep them in line.
    Text(w, card, "helpLAMPS", "LAMPS", {-70, y}, 700,
         {.size = 38, .colour = kLamp, .align = TextAlign::Left, .bold = true});
    // Each entry is one printed line. A sentence too long for the 840 units is split by hand, as
    // the last two entries are.
    const char* lamps[] = {"A failing lamp flickers, then hums.",
                           "Tap the lamp tool, then the lamp, to save it.", "Every cleared row earns a lamp;",
                           "the shop sells more for coins."};
    for (const char* line : lamps) {
        // Stepped before the line is placed, so the first stands 56 units under the heading and
        // the fourth 224 under it.
        y -= 56;
        Text(w, card, "helpLamps", line, {0, y}, 840,
             {.size = 36, .colour = kText, .align = TextAlign::Left});
    }
    // Kept in a table of its own so that it can be laid after the help, whose length is known only
    // by building it, and is drawn over it.
    laid.Add(kControlsClose);
    CloseOnBackdrop(laid.Button(names::kControlsClose), c, *f.popUp);
    Hide(f);
}

constexpr const char* kGameOverHeading = "gameOverText";
constexpr const char* kGameOverButtons = "gameOverButtons";

// clang-format off
constexpr Layout kGameOverLayout[] = {
    {.shape = Shape::Label, .name = kGameOverHeading, .at = {0, 370}, .size = {780}, .text = "GAME OVER",
     .style = {.size = 100, .colour = kLamp, .bold = true}},
    {.shape = Shape::Label, .name = "finalScoreCaption", .at = {0, 240}, .size = {400}, .text = "SCORE",
     .style = {.size = 36, .colour = kCaption, .bold = true}},
    {.shape = Shape::Label, .name = "finalScore", .at = {0, 160}, .size = {700}, .text = "0",
     .style = {.size = 110, .bold = true, .shrinkToFit = true}},
    {.shape = Shape::Label, .name = "finalBestCaption", .at = {0, 55}, .size = {400}, .text = "BEST",
     .style = {.size = 32, .colour = kCaption, .bold = true}},
    {.shape = Shape::Label, .name = "finalBest", .at = {0, 0}, .size = {500}, .text = "0",
     .style = {.size = 56, .colour = kLamp, .bold = true, .shrinkToFit = true}},
    {.shape = Shape::Group, .name = kGameOverButtons, .at = {0, -300}, .size = {740, 300}},
    {.shape = Shape::Captioned, .name = names::kRestartButton, .in = kGameOverButtons, .at = {-230, 30},
     .size = {150}, .art = Art::Restart, .text = "RESTART"},
    {.shape = Shape::Captioned, .name = names::kHomeButton, .in = kGameOverButtons, .at = {0, 30},
     .size = {150}, .art = Art::Home, .text = "HOME"},
    {.shape = Shape::Captioned, .name = names::kStatsButton, .in = kGameOverButtons, .at = {230, 30},
     .size = {150}, .art = Art::Stats, .text = "STATS"},
};
// clang-format on

// A finished game has nothing to go back to: the back key goes home, as a phone's back leaves a
// results screen for the app's first screen.
void WireGameOverButtons(const Laid& laid, GameOverPopUp& over, const Wiring& c) {
    GameObject& buttons = laid[kGameOverButtons];
    // One mask on the group lets its three buttons be faded as a whole instead of one by one.
    buttons.AddComponent<FadeMask>();
    over.buttons = buttons.GetComponent<UIRect>();
    Runs(laid.Button(names::kRestartButton), &RestartButton::OnClickRestartButton);
    UIButton& home = laid.Button(names::kHomeButton);
    Clicks(home, c.audio);
    Runs(home, &ButtonsTetris::GoToHome);
    // GameOverPopUp is a component of the pop-up object, so its game object is the very pop-up
    // that the key has to match.
    BackPresses(c, over.gameObject(), home);
    Runs(laid.Button(names::kStatsButton), &PlayerStatsButton::OnClickPlayerStatsButton);
}

// The clock and the lock panel's heading come from outside this card: the first is a label of the
// HUD, the second stands under the pop-ups. Both must exist before this is called.
void GameOverPopUpFrame(World& w, Node& root, const Wiring& c, InGameUI& hud, UIText& clock,
                        GameObject& lockHeading) {
    const Frame f = PopUpFrame(w, root, names::kGameOverPopUp, {820, 1000}, true);
    Laid laid(w, *f.card);
    laid.Add(kGameOverLayout);
    c.popUps.gameOverPopUp = *f.popUp;
    // The same pop-up is given to two holders, the controller and the HUD, so either can reach it
    // without the other.
    hud.gameOverPopUp = *f.popUp;
    // Both headings are laid at (0, 370) with the same text, width and style, so that one can take
    // over from the other without a visible jump. A change to either table needs the same change
    // in the other.
    f.popUp->AddComponent<HeadingHandOver>().replaced = lockHeading;
    auto& over = f.popUp->AddComponent<GameOverPopUp>();
    over.panel = *f.shade;
    // Receives the clock's text label, not the Timer component that writes it.
    over.timer = clock;
    over.gameOverText = laid[kGameOverHeading].GetComponent<UIRect>();
    auto& ending = f.popUp->AddComponent<FinalScore>();
    ending.score = laid.Label("finalScore");
    ending.best = laid.Label("finalBest");
    WireGameOverButtons(laid, over, c);
    Hide(f);
}

// Under the pop-ups: the panel the grid shows at the end of a game, under the game-over pop-up
// (its heading stands where the pop-up's heading drops into place), and the backdrop.
// clang-format off
constexpr Layout kUnderPopUps[] = {
    {.shape = Shape::Shade, .name = names::kLockPanel, .colour = {0, 0, 0, 0.45f}},
    {.shape = Shape::Label, .name = "lockPanelText", .in = names::kLockPanel, .at = {0, 370}, .size = {780},
     .text = "GAME OVER", .style = {.size = 100, .colour = kLamp, .bold = true}},
    {.shape = Shape::Shade, .name = names::kBackdrop, .colour = kShade},
};
// clang-format on

} // namespace

GameHud GameInterface::BuildHud(World& w, Node& canvas, GameObject& registry) {
    GameHud out;
    GameObject& hudObject = w.CreateObject("HUD", &canvas);
    InGameUI& ui = hudObject.AddComponent<InGameUI>();
    // A plain pointer: the result owns nothing, and the objects it points to belong to the world.
    out.inGameUI = &ui;
    Node& hud = hudObject.node();
    Laid laid(w, hud);
    // The whole table is laid before any wiring, since the functions below find their objects by
    // name.
    laid.Add(kHudLayout);
    ui.ComboImage = laid.Image("ComboImage");
    ui.ComboImage->gameObject().SetActive(false); // shown while it flashes
    WireCounters(laid, ui, out);
    // Dereferenced at once, so the registry object must already carry its AudioManager. The UI
    // manager is only captured here and is first followed at a press.
    AudioManager& audio = *registry.GetComponent<AudioManager>();
    const Ref<UIManager> manager = registry.GetComponent<UIManager>();
    WirePauseButton(laid, hud, manager, audio);
    WireSoundButton(laid, audio);
    WireWallet(laid, manager, audio);
    WireCoinNotice(laid, ui);
    return out;
}

GamePopUps GameInterface::BuildPopUps(World& w, Node& canvas, GameObject& registry, InGameUI& hud,
                                      const GameInterfaceSettings& settings) {
    // The lamp tool must be on the canvas by now. If it were added later, the search would miss it
    // and the fallback counter would be built instead.
    LampCounter(w, canvas, hud);
    GamePopUps out;
    Laid under(w, canvas);
    under.Add(kUnderPopUps);
    out.lockPanel = &under[names::kLockPanel];
    // Switched off until a game ends. The backdrop is handed back as it was laid, and showing or
    // hiding it is left to its holder.
    out.lockPanel->SetActive(false);
    out.panel = &under[names::kBackdrop];
    // Created after the lock panel and the backdrop, so it follows them among the canvas's
    // children and its pop-ups are drawn over both.
    GameObject& root = w.CreateObject("PopUps", &canvas);
    out.popUps = &root.AddComponent<PopUp>();
    const Wiring c{.popUps = *out.popUps,
                   .ui = registry.GetComponent<UIManager>(),
                   .audio = *registry.GetComponent<AudioManager>(),
                   .back = *canvas.gameObject().GetComponentInChildren<BackKey>(true)};
    // In drawing order: the statistics pop-up opens from the game-over pop-up too, so it comes after.
    PausePopUp(w, root.node(), c);
    ShopPopUp(w, root.node(), c, settings);
    // Must follow the shop, whose card it covers when it is opened from there.
    MoreMoneyPopUp(w, root.node(), c);
    // The HUD's result does not include the clock, so its label is reached through the Timer that
    // WireCounters put on it.
    UIText& clock = *canvas.gameObject().GetComponentInChildren<Timer>(true)->timeText;
    GameObject& lockHeading = under["lockPanelText"];
    GameOverPopUpFrame(w, root.node(), c, hud, clock, lockHeading);
    StatsPopUp(w, root.node(), c);
    // Opened from the pause pop-up, so it too has to come later than that one.
    ControlsPopUp(w, root.node(), c);

    // These objects get no parent, so they stand outside the canvas and do not depend on the
    // interface tree built above.
    CreateAdvertObjects(w);
    return out;
}

} // namespace lampfall
