// Every scene and pop-up as a player sees it: opening, half faded and open, and closed again, at a
// phone's window, a desktop's and a phone page at twice the pixels, with and without the banner.
// The pictures are checked for what a person would call a fault (ScreenCheck.h); with
// LAMPFALL_SCREENS_DIR set, each one is also written there as a PNG to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ScreenCheck.h"
#include "app/App.h"
#include "game/core/GameManager.h"
#include "game/core/GameOverState.h"
#include "game/core/Managers.h"
#include "engine/Log.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/sdl/SdlScreenshot.h"
#include "game/scenes/ObjectNames.h"

namespace names = lampfall::names;

namespace {

struct Window {
    const char* name;
    int width, height;
};
constexpr Window kWindows[] = {{"540x960", 540, 960}, {"1280x720", 1280, 720}, {"780x1688", 780, 1688}};

// One run of the program, headless, on the first scene given, looked at along the way.
class Visit {
  public:
    Visit(int scene, const Window& window, bool banner) {
        lampfall::Options options;
        options.headless = true;
        options.seed = 3;
        options.prefsPath = ":memory:";
        options.scene = scene;
        options.window = {window.width, window.height};
        // With the banner, a full-screen advert that a pop-up offers is closed at once, by a player
        // who wants the game back.
        options.adverts.mode = banner ? engine::AdMode::CloseEarly : engine::AdMode::NoFill;
        name_ = std::string(window.name) + (banner ? "_banner" : "");
        app_ = std::make_unique<lampfall::App>(options);
        std::string error;
        if (!app_->Open(error)) throw std::runtime_error(error);
        input_ = std::make_unique<engine::HeadlessRunner>(app_->world());
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            app_->RunOneFrame();
    }
    void Seconds(double seconds) { Frames(int(seconds * 60 + 0.5)); }
    void Click(const char* object) {
        ASSERT_TRUE(input_->Click(object)) << name_ << ": no " << object << " to click";
        Frames(1);
    }
    void Key(engine::Key key) {
        input_->PressKey(key);
        Frames(1);
    }
    bool GameOver() const {
        const lampfall::GameManager* game = lampfall::Managers::Game();
        return game && dynamic_cast<const lampfall::GameOverState*>(game->State());
    }

    // Looks at the frame that has just run.
    void Look(const std::string& moment) {
        screens::ScreenCheck check(*app_);
        const std::vector<std::string> faults = check.Faults();
        for (const std::string& fault : faults)
            ADD_FAILURE() << name_ << ", " << moment << ": " << fault;
        if (const char* folder = std::getenv("LAMPFALL_SCREENS_DIR"))
            engine::SdlScreenshot::WritePng(check.picture(),
                                            std::string(folder) + "/" + name_ + "_" + moment + ".png");
    }
    // Opens with one press, looks at it half faded in and open, closes with another, looks again.
    void OpenAndClose(const std::string& what, const char* open, const char* close, double delay = 0) {
        Click(open);
        Seconds(delay);
        Frames(6);
        Look(what + "_fading_in");
        Seconds(1.2);
        Look(what + "_open");
        if (!close) return;
        Click(close);
        Seconds(1.5);
        Look(what + "_closed");
    }

  private:
    std::unique_ptr<lampfall::App> app_;
    std::unique_ptr<engine::HeadlessRunner> input_;
    std::string name_;
};

struct Tour {
    const char* name;
    int scene;
    std::function<void(Visit&)> walk;
};

const Tour kTours[] = {
    {"intro", 0,
     [](Visit& v) {
         v.Frames(2);
         v.Look("intro_start");
         v.Seconds(1);
         v.Look("intro_logo");
     }},
    {"menu", 1,
     [](Visit& v) {
         v.Frames(2);
         v.Look("menu_covered");
         v.Seconds(0.25);
         v.Look("menu_revealing");
         v.Seconds(1.5);
         v.Look("menu");
         v.OpenAndClose("settings", names::kSettingsButton, names::kSettingsBackButton);
         v.Click(names::kSettingsButton);
         v.Seconds(1);
         v.OpenAndClose("about", names::kInformationButton, names::kInfoBackButton);
         v.OpenAndClose("more_money", names::kCoinsButton, names::kMoreMoneyClose);
         v.OpenAndClose("how_to", names::kInfoButton, names::kHowToClose, 1);
         v.OpenAndClose("quit", names::kExitButton, names::kQuitStayButton);
     }},
    {"game", 2,
     [](Visit& v) {
         v.Frames(2);
         v.Look("game_start");
         v.Seconds(2);
         v.Look("game");
         v.OpenAndClose("pause", names::kPauseButton, names::kResumeButton);
         v.OpenAndClose("shop", names::kShopButton, nullptr);
         v.OpenAndClose("not_enough_coins", names::kBuyButton, names::kMoreMoneyClose);
         v.Click(names::kShopClose);
         v.Seconds(1.5);
         v.Look("shop_closed");
         v.Click(names::kPauseButton);
         v.Seconds(1);
         // Statistics and controls open over the pause pop-up and close back to it.
         v.OpenAndClose("stats", names::kPauseStatsButton, names::kStatsClose, 1);
         v.OpenAndClose("controls", names::kControlsButton, names::kControlsClose, 1);
         v.Click(names::kResumeButton);
         v.Seconds(1);
         for (int i = 0; i < 3000 && !v.GameOver(); ++i)
             v.Key(engine::Key::Down);
         ASSERT_TRUE(v.GameOver());
         v.Frames(40);
         v.Look("game_over_fading_in");
         v.Seconds(2);
         v.Look("game_over");
     }},
};

class Screens : public ::testing::TestWithParam<std::tuple<int, int, bool>> {};

TEST_P(Screens, ShowNoSeamNoRunawayTextAndNoLightThroughACover) {
    engine::Log::SetQuiet(true);
    const auto [tour, window, banner] = GetParam();
    Visit visit(kTours[tour].scene, kWindows[window], banner);
    kTours[tour].walk(visit);
}

INSTANTIATE_TEST_SUITE_P(EveryScene, Screens,
                         ::testing::Combine(::testing::Range(0, 3), ::testing::Range(0, 3),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(kTours[std::get<0>(info.param)].name) + "_" +
                                    kWindows[std::get<1>(info.param)].name +
                                    (std::get<2>(info.param) ? "_banner" : "");
                         });

} // namespace
