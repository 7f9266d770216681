/*
 * Gives scene objects compile-time C strings for names, so the code that creates an object and the
 * code that looks it up share one spelling and a mistyped constant fails to build. The constants
 * are inline, so many source files can include them without clashing definitions. No two hold the
 * same text, which keeps a lookup by name unambiguous. They are plain pointers: compare them by
 * content, since == between two of them compares addresses.
 */
#pragma once
// The names of the scene objects that scripts, the built-in player and the tests reach by name. The
// scenes create their objects under these names; scripts written by hand (and the README) spell the
// same words, so a name here never changes without them.

namespace lampfall::names {

// ---------------------------------------------------------------- both scenes

inline constexpr const char* kRegistry = "Managers";
// The name has a space, while the tag that the camera step sets on the same object, "MainCamera",
// has none. The two are not interchangeable.
inline constexpr const char* kMainCamera = "Main Camera";
inline constexpr const char* kCanvas = "Canvas";
// The text differs from the constant's name here, so a script must spell "panel", not "backdrop".
inline constexpr const char* kBackdrop = "panel"; // the shade behind the pop-ups shown on it
inline constexpr const char* kSoundButton = "soundButton";
inline constexpr const char* kCoinsCount = "coinsCount";
inline constexpr const char* kWalletCoin = "walletCoin";
inline constexpr const char* kControlsButton = "controlsButton";
inline constexpr const char* kMoreMoneyPopUp = "moreMoneyPopUp";
// Capitals are not uniform in these strings: this one and "ReturnLater" begin with a capital,
// their neighbours do not. Copy the text exactly, as a C string comparison tells "AdsButton" from
// "adsButton".
inline constexpr const char* kAdsButton = "AdsButton";
inline constexpr const char* kPleaseWait = "pleaseWait";
inline constexpr const char* kReturnLater = "ReturnLater";
inline constexpr const char* kMoreMoneyClose = "moreMoneyClose";
inline constexpr const char* kControlsPopUp = "ControlsPopUp";
inline constexpr const char* kControlsClose = "controlsClose";

// ---------------------------------------------------------------- the game: world and display

inline constexpr const char* kLeftControl = "left";
inline constexpr const char* kRightControl = "right";
inline constexpr const char* kDownControl = "down";
inline constexpr const char* kFreeFallControl = "freeFall";
inline constexpr const char* kRotateControl = "rotate";

// These short names belong to the display during play. The statistics pop-up has its own objects
// for similar figures, so "highScore" here and "statsHighScore" there must stay apart.
inline constexpr const char* kLevel = "level";
inline constexpr const char* kLines = "lines";
inline constexpr const char* kClock = "clock";
inline constexpr const char* kScore = "score";
inline constexpr const char* kHighScore = "highScore";
inline constexpr const char* kPauseButton = "pauseButton";
inline constexpr const char* kShopButton = "shopButton";
inline constexpr const char* kWalletPlus = "walletPlus";
inline constexpr const char* kLampTool = "lampTool";
inline constexpr const char* kLockPanel = "lockPanel";

// ---------------------------------------------------------------- the game's pop-ups

inline constexpr const char* kPausePopUp = "pausePopUp";
// The pause pop-up's buttons mostly carry a "pause" prefix because the game-over pop-up has its
// own restart, home and statistics buttons. Without it, "restartButton" would name two objects in
// one scene.
inline constexpr const char* kResumeButton = "resumeButton";
inline constexpr const char* kPauseRestartButton = "pauseRestartButton";
inline constexpr const char* kPauseHomeButton = "pauseHomeButton";
inline constexpr const char* kPauseStatsButton = "pauseStatsButton";
inline constexpr const char* kPauseSoundButton = "pauseSoundButton";

inline constexpr const char* kShopPopUp = "shopPopUp";
inline constexpr const char* kShopMinus = "shopMinus";
inline constexpr const char* kShopPlus = "shopPlus";
// The text says "LightCount" although the constant says lamp; searching for "lampCount" would not
// match it.
inline constexpr const char* kLampCount = "LightCount";
inline constexpr const char* kPriceText = "priceText";
inline constexpr const char* kBuyButton = "buyButton";
inline constexpr const char* kShopCoins = "shopCoins";
inline constexpr const char* kMoreCoinsButton = "moreCoinsButton";
inline constexpr const char* kShopClose = "shopClose";

// The object is "playerStatsPopUp", while the entries inside it begin with just "stats".
inline constexpr const char* kStatsPopUp = "playerStatsPopUp";
inline constexpr const char* kStatsHighScore = "statsHighScore";
inline constexpr const char* kStatsTotalScore = "statsTotalScore";
inline constexpr const char* kStatsTimeSpent = "statsTimeSpent";
inline constexpr const char* kStatsNumberOfGames = "statsNumberOfGames";
inline constexpr const char* kStatsMaxLine = "statsMaxLine";
inline constexpr const char* kStatsMaxLevel = "statsMaxLevel";
inline constexpr const char* kClearStatsButton = "clearStatsButton";
inline constexpr const char* kStatsClose = "statsClose";

// The buttons below have no prefix, unlike their pause counterparts: "homeButton" is this
// pop-up's, "pauseHomeButton" the other's.
inline constexpr const char* kGameOverPopUp = "gameOverPopUp";
inline constexpr const char* kRestartButton = "restartButton";
inline constexpr const char* kHomeButton = "homeButton";
inline constexpr const char* kStatsButton = "statsButton";

// ---------------------------------------------------------------- the menu

inline constexpr const char* kMainMenu = "MainMenu";
// The button is plain "play", without the "Button" ending of its neighbours, and its icon is a
// separate object.
inline constexpr const char* kPlayButton = "play";
inline constexpr const char* kPlayIcon = "playIcon";
inline constexpr const char* kRateButton = "rateButton";
inline constexpr const char* kShareButton = "shareButton";
inline constexpr const char* kCoinsButton = "coinsButton";
inline constexpr const char* kSettingsButton = "settingsButton";
inline constexpr const char* kInfoButton = "infoButton";
inline constexpr const char* kExitButton = "exitButton";

// Called a panel in code but "SettingsPopUp" in the scene; "InfoPopUp" below follows the same
// pattern.
inline constexpr const char* kSettingsPanel = "SettingsPopUp";
inline constexpr const char* kPrivacyButton = "privacyButton";
inline constexpr const char* kDeveloperButton = "developerButton";
inline constexpr const char* kHowToButton = "howToButton";
// Easily confused with "infoButton" above: they are two different objects, so shortening this one
// would make them collide.
inline constexpr const char* kInformationButton = "informationButton";
inline constexpr const char* kSettingsBackButton = "settingsBackButton";

inline constexpr const char* kInfoPanel = "InfoPopUp";
inline constexpr const char* kWebsiteLink = "websiteLink";
inline constexpr const char* kInfoBackButton = "infoBackButton";

inline constexpr const char* kHowToPopUp = "HowToPopUp";
inline constexpr const char* kHowToClose = "howToClose";
inline constexpr const char* kQuitPopUp = "quitPopUp";
inline constexpr const char* kQuitStayButton = "quitStayButton";
inline constexpr const char* kQuitYesButton = "quitYesButton";

} // namespace lampfall::names
