// A failing lamp reads at a glance: the armed lamp tool beats with a ring in the theme colour, and a
// rescue flashes a burst of light at the saved lamp as its click plays, for a player without sound.
#include "tests/light/LightFixture.h"

#include "game/assets/SoundLibrary.h"
#include "game/core/ColorManager.h"
#include "game/light/LampToolHalo.h"
#include "game/light/RescueBurst.h"

using namespace lampfall;
using namespace lampfalltest;

namespace {
struct FailingLamp : LightGame {
    explicit FailingLamp(int lamps) : LightGame(lamps) {
        Lay({"#........."});
        Seconds(0.5);
    }
    engine::UIImage& Halo() { return *Tool().gameObject().GetComponent<LampToolHalo>()->halo; }
    bool HaloShown() { return Halo().gameObject().activeInHierarchy() && Halo().color.a > 0; }
};

// The burst's glow: its size across and its alpha.
struct GlowLook {
    float size = 0, alpha = 0;
};
GlowLook Glow(engine::World& world) {
    const RescueBurst* burst = world.FindObjectOfType<RescueBurst>();
    if (!burst) return {};
    return {burst->glow->size.x, burst->glow->color.a};
}
} // namespace

TEST(FailingLampLook, TheArmedToolBeatsWithARingInTheThemeColourAndOnlyWhileArmed) {
    FailingLamp g(2);
    g.Seconds(0.2);
    EXPECT_FALSE(g.HaloShown()) << "not armed";
    g.TapTool();
    ASSERT_TRUE(g.Tool().isSelected);
    ASSERT_TRUE(g.HaloShown());
    const engine::Color theme = Managers::Palette()->TurnColorFromTheme();
    EXPECT_EQ(g.Halo().color.WithAlpha(1), theme.WithAlpha(1));
    const float scale = g.Halo().node().localScale.x;
    g.Seconds(1 / (2 * LampToolHalo::kBeatsPerSecond) / 2); // a quarter of a beat
    EXPECT_NE(g.Halo().node().localScale.x, scale) << "it beats";
    g.TapTool();
    EXPECT_FALSE(g.HaloShown()) << "disarmed";
}

TEST(FailingLampLook, WithNoLampTheToolNeverShowsItsRing) {
    FailingLamp g(0);
    g.TapTool();
    g.Seconds(0.3);
    EXPECT_FALSE(g.HaloShown());
}

TEST(FailingLampLook, ARescueFlashesABurstAtTheSavedLampThatSwellsFadesAndGoes) {
    FailingLamp g(2);
    Block& block = g.Fail(0, 0);
    g.Seconds(2);
    g.TapTool();
    EXPECT_EQ(g.world.FindObjectOfType<RescueBurst>(), nullptr);
    const int clicks = g.Played(assets::Sound::Click);
    g.TapBlock(block);
    ASSERT_TRUE(block.isShine) << "saved";
    EXPECT_EQ(g.Played(assets::Sound::Click), clicks + 1) << "heard";
    const RescueBurst* burst = g.world.FindObjectOfType<RescueBurst>();
    ASSERT_NE(burst, nullptr) << "seen";
    EXPECT_EQ(burst->node().position().xy(), block.node().position().xy());
    const GlowLook early = Glow(g.world);
    EXPECT_GT(early.alpha, 0.5f);
    g.Seconds(RescueBurst::kSeconds / 2);
    const GlowLook later = Glow(g.world);
    EXPECT_GT(later.size, early.size) << "it swells";
    EXPECT_LT(later.alpha, early.alpha) << "and fades";
    g.Seconds(RescueBurst::kSeconds);
    EXPECT_EQ(g.world.FindObjectOfType<RescueBurst>(), nullptr) << "and goes";
}
