/*
 * Runs the real game scene and checks the lamp tool by what a player would see and what is stored.
 * Taps go in through the run's pointer, and the tool's flags, image colours, counter text,
 * position and the lamp preference are read back. Preferences given to the LightGame callback are
 * in place before the scene loads, while those set later have to be picked up by the tool's own
 * update. Input and updates act on frames, so a tap's result is read after further steps have run.
 */
#include "tests/light/LightFixture.h"

#include <optional>

#include "game/scenes/LampToolScene.h"
#include "game/scenes/ThemePalette.h"
#include "tests/input/InputFixture.h"
#include "game/scenes/ObjectNames.h"

using namespace lampfall;
using namespace lampfalltest;

namespace {
// Expected colours and points come from here instead of being written out, so a change to the
// defaults moves the expectations along with the scene.
const LampToolSettings kScene{}; // the game scene builds the tool with these

struct Colours {
    engine::Color lampIcon, lampBIcon;
    friend bool operator==(const Colours&, const Colours&) = default;
};
// GoogleTest finds this through the argument's namespace, so it has to stay beside Colours;
// without it a failed comparison would print raw bytes.
std::ostream& operator<<(std::ostream& os, const Colours& c) {
    const auto one = [&](const engine::Color& k) {
        os << "(" << k.r << "," << k.g << "," << k.b << "," << k.a << ")";
    };
    os << "icon ";
    one(c.lampIcon);
    os << " second image ";
    one(c.lampBIcon);
    return os;
}
Colours ColoursOf(const LampResque& tool) {
    return {tool.LampIcon->color, tool.LampBIcon->color};
}
} // namespace

// ---------------------------------------------------------------- arming and colours

TEST(LampTool, WithNoLampBothImagesAreOffAndATapOnlyClicks) {
    LightGame g(0);
    EXPECT_EQ(ColoursOf(g.Tool()), (Colours{kScene.offLampColor, kScene.offLampColor}));
    EXPECT_EQ(g.Tool().CountText->text, "0");
    // Sounds may have played while the scene started, so the click is counted as a difference.
    const int clicks = g.Played(assets::Sound::Click);
    g.TapTool();
    EXPECT_EQ(g.Played(assets::Sound::Click), clicks + 1);
    EXPECT_FALSE(g.Tool().isSelected) << "it cannot be armed";
    EXPECT_FALSE(g.Tool().isSelecting);
    EXPECT_EQ(ColoursOf(g.Tool()), (Colours{kScene.offLampColor, kScene.offLampColor}));
}

TEST(LampTool, EachTapTogglesItAndWhileArmedItsLampShowsTheThemeColour) {
    // With the preference absent the expected theme is palette entry 0; with 2 it is entry 2. The
    // label prints an absent one as -1.
    for (const std::optional<int> shapeColor : {std::optional<int>{}, std::optional<int>{2}}) {
        LightGame g(2, [&](engine::Preferences& prefs) {
            if (shapeColor) prefs.Set(prefkeys::ShapeColor, *shapeColor);
        });
        const engine::Color theme = ThemePalette()[static_cast<std::size_t>(shapeColor.value_or(0))];
        const std::string what = "ShapeColor " + std::to_string(shapeColor.value_or(-1));
        const Colours idle{kScene.normalLampColor, kScene.normalLampColor};
        EXPECT_EQ(ColoursOf(g.Tool()), idle) << what;
        const int clicks = g.Played(assets::Sound::Click);

        g.TapTool();
        EXPECT_TRUE(g.Tool().isSelected) << what;
        EXPECT_EQ(ColoursOf(g.Tool()), (Colours{theme, kScene.normalLampColor})) << what;
        // Guards the comparison above: were the theme equal to the idle colour, it would hold even
        // if arming changed nothing.
        EXPECT_NE(theme, kScene.normalLampColor) << "armed and idle look different";

        g.TapTool();
        EXPECT_FALSE(g.Tool().isSelected) << what;
        EXPECT_EQ(ColoursOf(g.Tool()), idle) << what;
        EXPECT_EQ(g.Played(assets::Sound::Click), clicks + 2) << what;
        EXPECT_EQ(StoredLamps(g.world), 2) << what << ": arming spends nothing";
    }
}

TEST(LampTool, SpendingTheLastLampDisarmsItAndTurnsBothImagesOff) {
    LightGame g(1);
    g.Lay({"#"});
    g.Seconds(0.5);
    // The only lamp is spent on this failing block: the store goes from 1 to 0, so the images must
    // end in the off colour and not return to the idle one.
    Block& block = g.Fail(0, 0);
    g.TapTool();
    ASSERT_TRUE(g.Tool().isSelected);
    g.TapBlock(block);
    EXPECT_TRUE(block.isShine);
    EXPECT_FALSE(g.Tool().isSelected);
    EXPECT_EQ(StoredLamps(g.world), 0);
    EXPECT_EQ(g.Tool().CountText->text, "0");
    EXPECT_EQ(ColoursOf(g.Tool()), (Colours{kScene.offLampColor, kScene.offLampColor}))
        << "by the update that follows the rescue";
}

TEST(LampTool, TheCounterShowsTheStoredLampsFromTheStartAndInTheFrameAfterAnyChange) {
    LightGame g(7);
    EXPECT_EQ(g.Tool().CountText->text, "7");
    g.world.prefs().Set(prefkeys::Lamps, 9); // as the shop would
    g.run.Step();
    EXPECT_EQ(g.Tool().CountText->text, "9");
}

// ---------------------------------------------------------------- placement

TEST(LampTool, ButtonPosPutsItOnOneOfItsThreePointsEveryFrameAndAnyOtherValueLeavesIt) {
    struct Case {
        std::optional<std::string> buttonPos;
        std::optional<std::size_t> point; // none: it stays where it was
    };
    // Names match exactly, case included: "Right" selects point 2, "right" selects none. An empty
    // string and an absent preference are separate cases with the same result.
    const Case cases[] = {
        {"Left", 0},    {"Center", 1},  {"Right", 2}, {"right", {}},      {"left", {}},
        {"CENTER", {}}, {"Middle", {}}, {"", {}},     {std::nullopt, {}},
    };
    for (const Case& c : cases) {
        LightGame g(0, [&](engine::Preferences& prefs) {
            if (c.buttonPos) prefs.Set(prefkeys::ButtonPos, *c.buttonPos);
        });
        const std::string what = c.buttonPos ? "\"" + *c.buttonPos + "\"" : "absent";
        const engine::Vector3 placed = g.Tool().node().localPosition;
        EXPECT_EQ(placed, c.point ? engine::Vector3(kScene.positions[*c.point])
                                  : engine::Vector3(kScene.positions[1]))
            << what << ": the scene puts it in the middle";

        // Moving the tool by hand tells a position rewritten every frame from one set once at
        // load: with "Left" a single step brings it back to point 0, with "left" it stays at -300,
        // -500.
        const engine::Vector3 elsewhere{-300, -500, 0};
        g.Tool().node().localPosition = elsewhere;
        g.run.Step();
        EXPECT_EQ(g.Tool().node().localPosition,
                  c.point ? engine::Vector3(kScene.positions[*c.point]) : elsewhere)
            << what;
    }
}

// ---------------------------------------------------------------- a lamp tap silences the piece input

TEST(LampTool, AFingerHeldOnTheToolOrArmedOnAFailingBlockBlocksAllPieceInputUntilLifted) {
    // The tool counts as selecting in two situations: a finger on the tool itself, or on a failing
    // block while the tool is armed. Both must shut out the keys and a second finger alike.
    enum class HeldOn { Tool, FailingBlock };
    for (const HeldOn heldOn : {HeldOn::Tool, HeldOn::FailingBlock}) {
        InputGame g;
        const std::string what = heldOn == HeldOn::Tool ? "the tool" : "a failing block";
        g.world.prefs().Set(prefkeys::Lamps, 3);
        g.Lay({"#"});
        g.run.Step(kFramesPerSecond / 2);
        const engine::Ref<engine::GameObject> target = heldOn == HeldOn::Tool
                                                           ? g.world.Find(names::kLampTool)
                                                           : &g.grid().gameGridcol[0].row[0]->gameObject();
        // Select() starts the failure directly, and the click that arms the tool is over before
        // the long press begins, so isSelecting below comes from the held finger.
        if (heldOn == HeldOn::FailingBlock) {
            target->GetComponent<Block>()->Select();
            ASSERT_TRUE(g.run.Click(names::kLampTool));
            g.run.Step(2);
        }
        engine::Vector2 at;
        ASSERT_TRUE(engine::PointerEvents::ScreenCentre(g.world, *target, at));
        g.run.TouchDown(at);
        g.run.Step();
        EXPECT_TRUE(LampResque::Instance->isSelecting) << what;

        // Each key gets a frame of its own; Left and Right pressed together could cancel out and
        // look like silence.
        for (const engine::Key key : {engine::Key::Left, engine::Key::Right, engine::Key::A, engine::Key::D,
                                      engine::Key::Up, engine::Key::Down}) {
            g.run.PressKey(key);
            g.run.Step();
        }
        g.run.TouchDown({800, 960}, 1); // a second finger taps the board
        g.run.Step();
        g.run.TouchUp({800, 960}, 1);
        g.run.Step();
        g.ExpectOutcome({}, what + " held: nothing moves");

        g.run.TouchUp(at);
        // The release gets its own frame and check before a key is pressed, so a move caused by
        // lifting the finger cannot be mistaken for the key's.
        g.run.Step();
        EXPECT_FALSE(LampResque::Instance->isSelecting) << what;
        g.ExpectOutcome({}, what + " lifted: the release itself is no gesture");
        // Shows that the silence came from the held finger: the same Left key now gives no turn
        // and a shift of -1.
        g.run.PressKey(engine::Key::Left);
        g.run.Step();
        g.ExpectOutcome({Turn::None, -1}, what + " lifted: the keys work again");
    }
}

// ---------------------------------------------------------------- what the state shows

TEST(LightState, TheSnapshotShowsTheCycleTheToolAndFailingBlocks) {
    LightGame g(4);
    g.Lay({"##"});
    g.Seconds(0.5);
    GameSnapshot s = g.Snap();
    ASSERT_TRUE(s.light && s.lampTool);
    EXPECT_FALSE(s.light->wasSelected);
    EXPECT_FALSE(s.lampTool->isSelected);
    EXPECT_FALSE(s.lampTool->isSelecting);
    EXPECT_EQ(s.lampTool->count, 4);

    // A single pause of 30 s keeps a second failure out of the test, so the counts of one 'f' and
    // one '#' stay exact.
    g.light().time = {30};
    g.light().select = true;
    // Before a frame runs the request is still pending; the step then takes it, which turns select
    // off and wasSelected on.
    EXPECT_TRUE(g.Snap().light->select);
    g.run.Step();
    s = g.Snap();
    EXPECT_TRUE(s.light->wasSelected);
    EXPECT_FALSE(s.light->select);
    EXPECT_EQ(g.CountInGrid('f'), 1);
    EXPECT_EQ(g.CountInGrid('#'), 1);

    // Press and release are split, with a frame after each, because a whole tap would be over
    // before isSelecting could be seen.
    ASSERT_TRUE(g.run.Press(names::kLampTool));
    g.run.Step();
    EXPECT_TRUE(g.Snap().lampTool->isSelecting);
    ASSERT_TRUE(g.run.Release(names::kLampTool));
    g.run.Step();
    s = g.Snap();
    EXPECT_FALSE(s.lampTool->isSelecting);
    EXPECT_TRUE(s.lampTool->isSelected);

    // The snapshot's count follows the counter's text, not the preference, which still holds 4. No
    // frame runs in between, so the tool's update cannot write the number back.
    g.Tool().CountText->text = "";
    EXPECT_EQ(g.Snap().lampTool->count, std::nullopt) << "a counter that shows no number";
}
