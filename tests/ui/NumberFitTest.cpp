// Every number of the game screen fits its place at the longest value it can show, measured with
// the game's own font: a count shrinks rather than run out of its box into what stands beside it.
#include "tests/ui/InterfaceFixture.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>

#include "game/core/Levels.h"
#include "game/core/Lines.h"
#include "game/core/ScoreManager.h"
#include "game/core/Timer.h"
#include "game/light/LampResque.h"
#include "engine/UIMesh.h"
#include "engine/UIRect.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlVideo.h"
#include "game/scenes/ObjectNames.h"

using namespace lampfall;
using namespace lampfalltest;

namespace {

constexpr int kMost = std::numeric_limits<int>::max();

// The renderer measures labels with the real font while it lives; on a 1080 x 1920 screen one
// canvas unit is one pixel.
struct RealFont {
    RealFont() {
        video = engine::SdlVideo::Open({.width = 1080, .height = 1920, .offscreen = true});
        if (!video) throw std::runtime_error("no offscreen video");
        renderer = std::make_unique<engine::SdlRenderer>(*video, std::vector<engine::Image>{});
    }
    std::unique_ptr<engine::SdlVideo> video;
    std::unique_ptr<engine::SdlRenderer> renderer;
};

struct Span {
    float left = 0, right = 0;
};

// Where an element stands across the canvas: a label where its text is drawn, a picture its box.
Span Across(const engine::GameObject& o) {
    const float x = o.node().position().x;
    if (const auto* text = o.GetComponent<engine::UIText>()) {
        engine::UIMesh mesh;
        text->PopulateMesh(mesh);
        float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
        for (const engine::UIVertex& v : mesh.vertices) {
            left = std::min(left, v.position.x);
            right = std::max(right, v.position.x);
        }
        return {x + left, x + right};
    }
    const engine::Rect box = o.GetComponent<engine::UIRect>()->LocalRect();
    return {x + box.x, x + box.x + box.width};
}

Span BoxOf(const engine::GameObject& o) {
    const engine::Rect box = o.GetComponent<engine::UIRect>()->LocalRect();
    const float x = o.node().position().x;
    return {x + box.x, x + box.x + box.width};
}

// A game whose every number is as long as it can be.
struct LongestNumbers : UiGame {
    LongestNumbers()
        : UiGame([](engine::Preferences& prefs) {
              prefs.SetInt("Lamps", kMost);
              prefs.SetInt("Money", kMost);
          }) {
        StartPlay();
        Levels::lvl = kMost;
        Lines::lines = kMost;
        Timer::timeStamp = 9999 * 3600 + 59 * 60; // "9999:59"
        Managers::Score()->currentScore = kMost;
        Managers::Score()->highScore = kMost;
        hud().UpdateScoreUI();
        run.Step();
    }
    RealFont font;
};

} // namespace

TEST(NumberFit, EveryHudNumberStaysInItsColumnAtItsLongest) {
    LongestNumbers g;
    const char* rows[][3] = {{names::kLevel, names::kLines, names::kClock},
                             {names::kScore, names::kHighScore, nullptr}};
    for (const auto& row : rows) {
        float previousRight = -540;
        for (const char* name : row) {
            if (!name) continue;
            const engine::GameObject& label = g.Object(name);
            const Span drawn = Across(label), box = BoxOf(label);
            EXPECT_GE(drawn.left, box.left) << name << " \"" << g.Label(name) << "\"";
            EXPECT_LE(drawn.right, box.right) << name << " \"" << g.Label(name) << "\"";
            EXPECT_GE(box.left, previousRight) << name << "'s column runs into the one before it";
            previousRight = box.right;
        }
    }
    EXPECT_EQ(g.Label(names::kClock), "9999:59");
}

TEST(NumberFit, TheCoinsStandBetweenTheCoinAndThePlusAtTheirLongest) {
    for (const int coins : {999999, kMost}) {
        LongestNumbers g;
        g.world.prefs().SetInt("Money", coins);
        g.run.Step();
        const Span coin = Across(g.Object(names::kWalletCoin)), plus = Across(g.Object(names::kWalletPlus));
        const Span text = Across(g.Object(names::kCoinsCount));
        EXPECT_GT(text.left, coin.right) << g.Label(names::kCoinsCount);
        EXPECT_LT(text.right, plus.left) << g.Label(names::kCoinsCount);
    }
}

// The badge widens into a pill for a longer count, its right end in place, so that four digits
// keep their size; past the pill's longest the count shrinks, and it never leaves the badge.
TEST(NumberFit, TheLampCounterStaysOnItsBadgeAtTheLongestCount) {
    struct Case {
        int lamps;
        float leastShare; // of the counter's font size that it keeps
    };
    for (const Case c : {Case{7, 1}, Case{1234, 1}, Case{kMost, 0}}) {
        LongestNumbers g;
        const float roundRight = Across(LampResque::Instance->LampBIcon->gameObject()).right;
        g.world.prefs().SetInt("Lamps", c.lamps);
        LampResque::Instance->Start(); // shows the count as a new scene would
        g.run.Step();
        const engine::UIText& label = *LampResque::Instance->CountText;
        ASSERT_EQ(label.text, std::to_string(c.lamps));
        const Span badge = Across(LampResque::Instance->LampBIcon->gameObject());
        const Span text = Across(label.gameObject());
        EXPECT_GT(text.left, badge.left) << c.lamps;
        EXPECT_LT(text.right, badge.right) << c.lamps;
        EXPECT_FLOAT_EQ(badge.right, roundRight) << c.lamps << ": the badge's right end stays";
        EXPECT_GE(label.ShownFontSize(), c.leastShare * label.fontSize) << c.lamps;
    }
}
