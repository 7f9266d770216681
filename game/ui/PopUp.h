#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "engine/UIImage.h"
#include "engine/UIRect.h"
#include "engine/UIText.h"

namespace lampfall {

// The pop-up controller of the game scene. It opens and closes the pause, shop, more-money,
// statistics, controls and game-over pop-ups, records the open one in the UI manager, and owns the
// stop-time flag: while it is set the time scale is held at 0 every frame, so everything on game
// time stands still. Its animations and waits all run on real time.
class PopUp : public engine::ComponentOf<PopUp> {
  public:
    static constexpr double kDelayedOpenSeconds = 1;
    static constexpr double kWaitingDotSeconds = 0.5;

    engine::Ref<engine::GameObject> gameOverPopUp;
    engine::Ref<engine::GameObject> settingsPopUp; // kept with the scene; nothing uses it
    engine::Ref<engine::GameObject> playerStatsPopUp;
    engine::Ref<engine::GameObject> infoPopUp;   // kept with the scene; nothing uses it
    engine::Ref<engine::GameObject> quitTheGame; // kept with the scene; nothing uses it
    engine::Ref<engine::GameObject> pausePopUp;
    engine::Ref<engine::UIImage> pausePopUpPanel; // with a fade mask
    engine::Ref<engine::UIRect> pausePopUpButtons;
    engine::Ref<engine::UIRect> pausePopUpCircles;
    engine::Ref<engine::GameObject> shopPopUp;
    engine::Ref<engine::UIImage> shopPopUpPanel; // with a fade mask
    engine::Ref<engine::UIRect> shopPopUpCircle;
    engine::Ref<engine::UIRect> shopPopUpObjects;
    engine::Ref<engine::GameObject> moreMoneyPopUp;
    engine::Ref<engine::GameObject> noMoneyText;      // the caption after a purchase the coins did not cover
    engine::Ref<engine::GameObject> moreMoneyText;    // the caption otherwise
    engine::Ref<engine::UIImage> moreMoneyPopUpPanel; // with a fade mask
    engine::Ref<engine::UIRect> moreMoneyPopUpObjects;
    engine::Ref<engine::GameObject> ControlsPopUp;
    bool isInShop = false;                       // from the shop's opening until it is closed
    engine::Ref<engine::GameObject> ReturnLater; // shown for a while after a rewarded advert failed
    engine::Ref<engine::GameObject> AdsButton;   // asks for a rewarded advert
    engine::Ref<engine::UIText> pleaseWait;
    bool wait = false; // kept with the scene; nothing uses it

    bool stopTime() const { return _stopTime; }

    // The stop-time hold.
    void Update() override;

    void ActivatePausePopUp();
    void ClosePausePopUp();
    void ActivateShopPopUp();
    void CloseShopPopUp();
    void ActivateMoreMoneyPopUp(bool noMoney);
    void CloseMoreMoneyPopUp();
    // The delayed openers: after a second of real time, without animation.
    void ActivateWaitMoreMoneyPopUp(bool noMoney);
    void ActivatePlayerStatsPopUp();
    void ActivateControlsPopUp();
    void ActivateGameOverPopUp();
    // The general close, for every pop-up: the statistics and controls pop-ups go back to the pause
    // pop-up (statistics shown over the game-over pop-up go back to that one), and the more-money
    // pop-up opened from the shop goes back to the shop.
    void ClosePopUp(engine::GameObject& popUp);
    void ContinueTime();
    // The waiting notice in place of the advert button while a rewarded advert loads.
    void PleaseWait(bool wait);

    engine::Sequence WaitStats();
    engine::Sequence WaitControls();
    engine::Sequence WaitMoreMoney(bool noMoney);

    // For the program when it goes to the background: a game under way with no pop-up open is
    // paused as the pause button pauses it.
    static void PauseForBackground();

  private:
    // What the statistics pop-up is shown over, and goes back to when it closes: the pause pop-up,
    // or the game-over pop-up with time as it was there.
    struct StatsCover {
        bool overGameOver = false;
        bool stopTime = false;
        float timeScale = 1;
    };

    engine::Sequence WaitingDots(int cycle);
    void CoverWithStats();
    void BackToGameOver();
    void SetStopTime(bool stop);
    void ReloadIfStatsCleared();
    void ShowCaptions(bool noMoney);
    static void ShowWithParent(engine::GameObject& popUp);
    static void OfferInterstitial();

    bool _stopTime = false;
    StatsCover statsCover_;
    int waitingCycle_ = 0;          // the waiting-dots cycle that may still write the label
    bool shopClosing_ = false;      // from a close of the shop until it is hidden
    bool moreMoneyClosing_ = false; // the same for the more-money pop-up
};

} // namespace lampfall
