/*
 * Follows the light of laid blocks from the flicker at their start, through a failure, to a rescue
 * by the player or to breaking in a cleared row or at game over. Each test lays a board, makes a
 * block fail and steps the world, reading alpha, glow and hum frame by frame. Times count from the
 * moment a block is picked: blinks at 0 and 3 s, a hum from 5 to 10 s, then a short fade that
 * destroys the block. A rescue needs an armed tool, a lamp in the store, a failing block and a tap
 * that stays on it.
 */
#include "tests/light/LightFixture.h"

#include <memory>

using namespace lampfall;
using namespace lampfalltest;

namespace {
constexpr float kStartIntensity = 0.8f; // the light of a laid block

// Frames from the moment a block is picked.
int FrameAt(double seconds) {
    // Rounds to the nearest frame instead of truncating, since a product such as 3.0 s times the
    // rate may come out just below a whole number and would otherwise name the frame before.
    return static_cast<int>(std::lround(seconds * kFramesPerSecond));
}

// A board with a lamp at (0, 0), by default under another at (0, 1); start flickers over.
struct FailingBoard : LightGame {
    explicit FailingBoard(int lamps = 0, const std::vector<std::string>& rows = {"#.........", "##........"})
        : LightGame(lamps) {
        Lay(rows);
        // Long enough for any start flicker: four dims of at most 0.1 s each end by 0.4 s. A test
        // that failed a block earlier could mistake the start flicker for a blink of the failure.
        Seconds(0.5);
    }
};
} // namespace

// ---------------------------------------------------------------- the start flicker

TEST(StartFlicker, FourDimmingsBackToBackThenFullLightAndNoneForAMenuBlock) {
    constexpr double frame = 1.0 / 1024;
    for (const bool isMenu : {false, true}) {
        LightGame g;
        g.run.SetFrameSeconds(frame);
        g.Lay({"##########", "##########"});
        std::vector<Block*> blocks;
        for (int column = 0; column < 10; ++column)
            for (int row = 0; row < 2; ++row)
                blocks.push_back(g.BlockAt(column, row));
        // Has to be set before the first step, because the blocks start in that step and the start
        // flicker is what the flag suppresses.
        for (Block* block : blocks)
            block->isMenu = isMenu;
        g.run.Step(); // they start

        struct Seen {
            float previous = 1;
            int dimmedFrames = 0;
            int changesWhileDimmed = 0;
        };
        std::vector<Seen> seen(blocks.size());
        for (std::size_t b = 0; b < blocks.size(); ++b)
            seen[b].previous = Alpha(*blocks[b]);
        // 1024 frames are one second, well past the longest possible flicker of 0.4 s. Each pass
        // reads first and steps afterwards, so i = 0 sees the frame in which the blocks started.
        for (int i = 0; i < 1024; ++i) {
            for (std::size_t b = 0; b < blocks.size(); ++b) {
                const float alpha = Alpha(*blocks[b]);
                if (alpha < 1) {
                    ++seen[b].dimmedFrames;
                    // The count equals i + 1 only if the block has been dimmed in every frame so
                    // far. If it were back at full light in frame 100 and dimmed again in frame
                    // 101, the count would be 101 where 102 is expected.
                    EXPECT_EQ(seen[b].dimmedFrames, i + 1)
                        << "back to full light only once, after the last dim";
                    // Counts only changes from one dimmed level to another, so the return to full
                    // light is left out. Four dims have three borders between them, and a block
                    // whose neighbouring dims look alike shows fewer.
                    if (alpha != seen[b].previous && seen[b].previous < 1) ++seen[b].changesWhileDimmed;
                }
                seen[b].previous = alpha;
            }
            g.run.Step();
        }
        double dimmedSeconds = 0;
        int mostChanges = 0;
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            dimmedSeconds += seen[b].dimmedFrames * frame;
            mostChanges = std::max(mostChanges, seen[b].changesWhileDimmed);
            EXPECT_LE(seen[b].changesWhileDimmed, 3) << "four dims, each with its own divisor";
            EXPECT_FLOAT_EQ(blocks[b]->BlockLight->intensity, kStartIntensity);
            EXPECT_TRUE(blocks[b]->isShine);
        }
        if (isMenu) {
            EXPECT_EQ(dimmedSeconds, 0) << "a menu block does not flicker";
            continue;
        }
        // A single block may fall short of three changes, so the lower bound is asked of the best
        // of the twenty blocks and the upper bound of each one.
        EXPECT_EQ(mostChanges, 3) << "some block took four different divisors";
        // Four dims of 0.01 to 0.1 s each: 0.22 s on average.
        EXPECT_NEAR(dimmedSeconds / static_cast<double>(blocks.size()), 0.22, 0.03);
    }
}

// ---------------------------------------------------------------- the failure

TEST(Failure, BlinksAtZeroAndThreeHumsFromFiveAndGoesOutALittleAfterTenLeavingAHole) {
    FailingBoard g;
    Block& block = g.Fail(0, 0);
    // The block is destroyed at the end of its failure, after which the plain reference `block`
    // must not be used. This Ref turns false at that point, and the loop below tests it after each
    // step, before it reads the block.
    const engine::Ref<engine::GameObject> object = block.gameObject();
    const double picked = g.world.time().time;

    EXPECT_FALSE(block.isShine) << "no longer a candidate when Select returns";
    EXPECT_LT(Alpha(block), 1.0f) << "the first blink dims it at once";
    EXPECT_LT(block.BlockLight->intensity, kStartIntensity) << "the glow dims with it";
    EXPECT_EQ(g.Board(2), (std::vector<std::string>{"#.........", "f#........"}));
    EXPECT_EQ(block.source->clip, static_cast<engine::ClipId>(assets::Sound::Hum));

    // The frame-by-frame story of its light, its glow and its hum, until it is gone.
    std::vector<float> alpha, glow;
    std::vector<bool> hum, on;
    for (g.run.Step(); object; g.run.Step()) {
        alpha.push_back(Alpha(block));
        glow.push_back(block.BlockLight->intensity);
        hum.push_back(Humming(block));
        on.push_back(block.on);
    }
    // Entry 0 is the first frame after the pick, hence the minus one. The blink at 0 s comes
    // before the first entry, so it is checked separately above.
    const auto at = [](const auto& v, double seconds) {
        return v[static_cast<std::size_t>(FrameAt(seconds) - 1)];
    };

    EXPECT_EQ(at(alpha, 2.984), 1.0f) << "full light between the first two blinks";
    EXPECT_LT(at(alpha, 3.0), 1.0f) << "the second blink, at 3 s";
    EXPECT_LT(at(glow, 3.0), kStartIntensity);
    EXPECT_EQ(at(alpha, 4.984), 1.0f);
    EXPECT_FALSE(at(hum, 4.984));
    EXPECT_TRUE(at(hum, 5.0)) << "the hum starts at 5 s, on the block's own looping source";
    int flickersWhileHumming = 0;
    for (int f = FrameAt(5.0); f < FrameAt(10.0); ++f) {
        EXPECT_TRUE(hum[static_cast<std::size_t>(f - 1)]) << "frame " << f;
        // Entry f - 1 is frame f and entry f the one after it, so this counts falls from full
        // light and not dimmed frames. Five seconds at one flicker per 0.1 to 0.15 s give roughly
        // 33 to 50, so the bound of 25 leaves a margin.
        if (alpha[static_cast<std::size_t>(f - 1)] == 1.0f && alpha[static_cast<std::size_t>(f)] < 1.0f)
            ++flickersWhileHumming;
    }
    EXPECT_GE(flickersWhileHumming, 25) << "a flicker every 0.1 to 0.15 s while it hums";
    EXPECT_TRUE(at(on, 9.984));
    EXPECT_FALSE(at(hum, 10.0)) << "the hum stops at 10 s";
    EXPECT_FALSE(at(on, 10.0));

    const double gone = g.world.time().time - picked;
    EXPECT_GT(gone, 10.1);
    EXPECT_LT(gone, 10.2) << "five fade steps of 0.02 s from a start alpha of 1";
    // The fade halves whatever alpha it starts from, and the flicker before it depends on the
    // random draws. Starting from 1 it gives 0.5, 0.25, 0.125, 0.0625 and 0.03125; from a dimmed
    // start the last value below would differ.
    ASSERT_EQ(at(alpha, 10.0), 0.5f) << "the fade begins at full light with this seed";
    EXPECT_EQ(alpha.back(), 0.03125f) << "halved five times";
    EXPECT_EQ(g.Played(assets::Sound::Hum), 1);

    EXPECT_EQ(g.Board(2), (std::vector<std::string>{"#.........", ".#........"})) << "a hole; nothing drops";
    g.ExpectBlocksOnTheirCells();
}

TEST(Failure, ABlockRescuedWhileFadingFailsAgainWithoutTheContinuousFlicker) {
    FailingBoard g(2);
    Block& block = g.Fail(0, 0);
    g.TapTool();
    // Aims inside the fade, which runs from 10 s to a little after 10.1 s: `on` is already false,
    // yet the block is still there to be tapped.
    g.Seconds(10.02 - 2 * kFrame);
    ASSERT_FALSE(block.on);
    g.TapBlock(block);
    ASSERT_TRUE(block.isShine);
    EXPECT_FALSE(block.on) << "a rescue does not set it back";

    g.Fail(0, 0);
    int dimmings = 0;
    bool humming = false;
    float previous = Alpha(block);
    // Stops at 9.9 s because the fade from 10 s would dim the block once more and be counted.
    // `previous` begins with the alpha just after the pick, which is already dimmed, so the blink
    // at 0 s does not count either.
    for (int f = 0; f < FrameAt(9.9); ++f) {
        g.run.Step();
        if (Alpha(block) < 1.0f && previous == 1.0f) ++dimmings;
        previous = Alpha(block);
        humming = humming || Humming(block);
    }
    EXPECT_EQ(dimmings, 1) << "only the blink at 3 s (the one at 0 s came before the loop)";
    EXPECT_TRUE(humming) << "the hum still plays from 5 s to 10 s";
}

// ---------------------------------------------------------------- the rescue

TEST(Rescue, AtSevenSecondsStopsTheHumRestoresTheColourSpendsALampAndDisarms) {
    FailingBoard g(3, {"#"});
    Block& block = g.Fail(0, 0);
    const engine::Color colour = block.startColor;
    g.TapTool();
    ASSERT_TRUE(g.Tool().isSelected);
    g.Seconds(7.0 - 2 * kFrame);
    ASSERT_TRUE(Humming(block));
    // Counted after the tool has been armed, so that only a click caused by the tap on the block
    // makes the difference.
    const int clicks = g.Played(assets::Sound::Click);

    g.TapBlock(block);
    EXPECT_FALSE(Humming(block)) << "the hum stops at once";
    EXPECT_EQ(block.gameObject().GetComponent<engine::SpriteRenderer>()->color, colour);
    EXPECT_TRUE(block.isShine);
    EXPECT_FALSE(block.touched);
    EXPECT_EQ(StoredLamps(g.world), 2);
    EXPECT_EQ(g.Tool().CountText->text, "2");
    EXPECT_FALSE(g.Tool().isSelected) << "disarmed";
    EXPECT_FALSE(g.Tool().isSelecting) << "the tap is over";
    EXPECT_EQ(g.Played(assets::Sound::Click), clicks + 1) << "the interface click";
    EXPECT_EQ(g.Board(1), (std::vector<std::string>{"#........."}));

    const engine::Ref<engine::GameObject> object = block.gameObject();
    // Takes the time since the pick to about 13 s, past the 10.1 to 10.2 s at which an unrescued
    // block disappears.
    g.Seconds(6);
    ASSERT_TRUE(object) << "its failure is over for good";
    EXPECT_EQ(Alpha(block), colour.a);
    EXPECT_FALSE(Humming(block));

    // A candidate again, the only one: the light manager picks it.
    EXPECT_TRUE(g.grid().IsLampAvailable());
    g.light().SelectBlock();
    EXPECT_FALSE(block.isShine);
}

TEST(Rescue, TheLightComesBackToItsStartIntensityForGoodWhetherFadingOrDimmedByAFlicker) {
    struct Case {
        const char* what;
        double pressAt; // the first frame from then on with the light dimmed takes the release
    };
    const Case cases[] = {{"fading, at 10.06 s", 10.06}, {"in a flicker of the hum", 6.0}};
    for (const Case& c : cases) {
        FailingBoard g(3, {"#"});
        Block& block = g.Fail(0, 0);
        g.TapTool();
        g.Seconds(c.pressAt - 2 * kFrame);
        ASSERT_TRUE(g.run.Press(block.gameObject()));
        g.run.Step();
        // The rescue happens on release, so the finger is held down until a frame in which the
        // glow is dimmed. During the hum this may take a few frames, because the light is full
        // between flickers; the one-second limit ends the wait if no dim comes.
        for (int f = 0; f < FrameAt(1) && block.BlockLight->intensity >= kStartIntensity; ++f)
            g.run.Step();
        // Without a dimmed glow at the moment of release, the check for the start intensity would
        // pass even if the rescue restored nothing.
        ASSERT_LT(block.BlockLight->intensity, kStartIntensity) << c.what;
        g.run.TouchUp(g.ScreenCentre(block.gameObject()));
        g.run.Step();
        ASSERT_TRUE(block.isShine) << c.what << ": rescued";

        EXPECT_FLOAT_EQ(block.BlockLight->intensity, kStartIntensity) << c.what;
        EXPECT_EQ(Alpha(block), block.startColor.a) << c.what;
        g.Seconds(6);
        EXPECT_FLOAT_EQ(block.BlockLight->intensity, kStartIntensity) << c.what << ": for good";
    }
}

TEST(Rescue, AClickThatFailsAnyConditionChangesNothing) {
    enum class Gesture { Tap, PressSlideOffAndBackThenRelease };
    struct Case {
        const char* what;
        int lamps;
        bool arm;
        int lampsAtClick; // the store may have changed after arming
        bool failing;
        Gesture gesture;
    };
    // Each row breaks exactly one condition and meets the others, so a rescue that ignored that
    // condition would show up in its row alone.
    const Case cases[] = {
        {"the tool is not armed", 3, false, 3, true, Gesture::Tap},
        {"no lamp left, though armed", 1, true, 0, true, Gesture::Tap},
        {"a shining block", 3, true, 3, false, Gesture::Tap},
        {"the pointer left the block", 3, true, 3, true, Gesture::PressSlideOffAndBackThenRelease},
    };
    for (const Case& c : cases) {
        FailingBoard g(c.lamps);
        Block& block = *g.BlockAt(0, 0);
        if (c.failing) g.Fail(0, 0);
        if (c.arm) g.TapTool();
        // Six seconds lie within the hum, so a failing block is certain to be humming, and the
        // check after the gesture can tell whether the gesture stopped it.
        g.Seconds(6);
        // Written after the tool has been armed, which gives the second case a tool that is armed
        // with an empty store.
        g.world.prefs().Set(prefkeys::Lamps, c.lampsAtClick);
        const int clicks = g.Played(assets::Sound::Click);

        const engine::Vector2 on = g.ScreenCentre(block.gameObject());
        if (c.gesture == Gesture::Tap) {
            g.TapBlock(block);
        } else {
            // Every pointer event gets a frame of its own, so the game sees the finger off the
            // block before it returns. The release is over the block again, so only the slide in
            // between can make the tap fail.
            g.run.TouchDown(on);
            g.run.Step();
            g.run.TouchMove(on + engine::Vector2{300, 0}); // the empty board
            g.run.Step();
            g.run.TouchMove(on);
            g.run.Step();
            g.run.TouchUp(on);
            g.run.Step();
        }
        EXPECT_EQ(StoredLamps(g.world), c.lampsAtClick) << c.what;
        EXPECT_EQ(block.isShine, !c.failing) << c.what;
        EXPECT_EQ(Humming(block), c.failing) << c.what;
        EXPECT_EQ(g.Tool().isSelected, c.arm) << c.what << ": the tool keeps its state";
        EXPECT_FALSE(g.Tool().isSelecting) << c.what;
        EXPECT_EQ(g.Played(assets::Sound::Click), clicks) << c.what << ": not even a click";
    }
}

TEST(Rescue, ABlockGoingOutUnderAHeldFingerFreesThePieceInput) {
    FailingBoard g(3);
    Block& block = g.Fail(0, 0);
    g.TapTool();
    g.Seconds(10.05);
    ASSERT_FALSE(block.on) << "fading";
    const engine::Ref<engine::GameObject> object = block.gameObject();
    g.run.TouchDown(g.ScreenCentre(*object));
    g.run.Step();
    ASSERT_TRUE(g.Tool().isSelecting) << "a lamp tap on a failing block";
    // The finger stays down while the last fade steps run, so no release arrives to end the tap.
    // The tool's isSelecting flag has to be cleared by the block's own end.
    g.Seconds(0.5);
    ASSERT_FALSE(object) << "it went out before the finger was lifted";
    EXPECT_FALSE(g.Tool().isSelecting) << "otherwise the piece would take no input until the next lamp tap";
    EXPECT_EQ(StoredLamps(g.world), 3);
}

// ---------------------------------------------------------------- breaking in a cleared row and at game over

namespace {
// An upright I in column 9, held above a bottom row that it completes.
struct RowClearGame : LightGame {
    explicit RowClearGame(int lamps = 0) : LightGame(lamps) {
        UsePiece(ShapeType::I);
        piece()->RotateClockWise(true); // column 4, rows 10 to 13
        MoveBy(5);
        HoldPiece();
        Lay({"#########."});
        Seconds(0.5);
    }
};

// A game whose next piece will appear on taken cells, with lamps at (0, 0) and (1, 0) on the board:
// two, since the tidy step after a landing takes a laid remnant of one block for an empty piece.
struct ToppedOutGame : LightGame {
    ToppedOutGame() {
        engine::Log::StartCapture();
        UsePiece(ShapeType::O);
        // Four rows down from 12 and 13 the O covers rows 8 and 9, clear of the blocks laid next
        // over columns 3 to 6 of the top rows. Those cover columns 4 and 5, where the next O
        // appears.
        FallRows(4);
        HoldPiece();
        Lay({"...####...", "...####..."}, 12);
        Lay({"##"});
        Seconds(0.5);
    }
    ~ToppedOutGame() { engine::Log::TakeCaptured(); }
};
} // namespace

TEST(Breaking, FlickersAndFadeStepsOfARowClearAndOfTheGameOverSweep) {
    struct Case {
        bool gameover;
        int flickers;
        int fadeSteps;
        float lastAlpha;
        double seconds;
    };
    // A row clear takes 0.2 s of flickers and 0.05 s of fade, 0.25 s in all, and halves the alpha
    // five times to 0.03125. The sweep takes 0.4 + 0.45 = 0.85 s, and its last alpha is 0.7 to the
    // ninth power.
    const Case cases[] = {{false, 2, 5, 0.03125f, 2 * 0.1 + 5 * 0.01},
                          {true, 10, 9, 0.040353607f, 10 * 0.04 + 9 * 0.05}};
    for (const Case& c : cases) {
        std::unique_ptr<LightGame> g;
        if (c.gameover)
            g = std::make_unique<ToppedOutGame>();
        else
            g = std::make_unique<RowClearGame>();
        // Taken before the drop, because the grid gives up the block at once while its object
        // lives on through the break.
        const engine::Ref<engine::GameObject> block = g->BlockAt(0, 0)->gameObject();
        constexpr double frame = 1.0 / 1024;
        g->run.SetFrameSeconds(frame);
        g->DropNow();
        if (c.gameover) g->run.Step(); // the next piece is refused before its first frame
        ASSERT_EQ(g->BlockAt(0, 0), nullptr) << "taken out of the grid at once";
        // The break began in the frame that just ran: its first dim is what the trace starts from.
        const LightTrace t = LightTrace::Follow(*g, block, g->world.time().time);
        EXPECT_EQ(t.flickers, c.flickers) << "gameover " << c.gameover;
        EXPECT_EQ(t.fadeSteps, c.fadeSteps) << "gameover " << c.gameover;
        EXPECT_NEAR(t.lastAlpha, c.lastAlpha, 1e-5) << "gameover " << c.gameover;
        // The margin allows one frame of overrun for two waits per flicker and one per fade step,
        // plus two more: 11 frames or about 0.011 s for the row clear, 31 frames or about 0.030 s
        // for the sweep.
        EXPECT_NEAR(t.seconds, c.seconds, (2 * c.flickers + c.fadeSteps + 2) * frame)
            << "gameover " << c.gameover;
    }
}

TEST(Breaking, AFailingBlockInAClearedRowStopsFailingAndUsesNoLamp) {
    RowClearGame g(3);
    Block& block = g.Fail(0, 0);
    g.TapTool();
    g.Seconds(6);
    ASSERT_TRUE(Humming(block));
    const engine::Ref<engine::GameObject> object = block.gameObject();
    g.DropNow();
    EXPECT_FALSE(Humming(block)) << "the row-clear break takes over at once";
    EXPECT_FALSE(object->GetComponent<engine::BoxCollider>()->enabled()) << "and takes no more presses";
    // Half a second covers the 0.25 s of a row-clear break, yet ends near 6.5 s after the pick,
    // long before the failure itself would have removed the block.
    g.Seconds(0.5);
    EXPECT_FALSE(object) << "broken well before its failure would have ended";
    EXPECT_EQ(StoredLamps(g.world), 3 + 1) << "only the lamp the row earned";
    EXPECT_TRUE(g.Tool().isSelected) << "the tool is still armed";
}

TEST(Breaking, AtGameOverFailingBlocksAreTakenOverByTheSweep) {
    ToppedOutGame g;
    Block& block = g.Fail(0, 0);
    // Failing the block by hand goes past the light manager's own cycle, so the flag is set here;
    // otherwise the check that the sweep clears it would not depend on the sweep.
    g.light().wasSelected = true; // as if the cycle had picked it
    g.Seconds(6);
    ASSERT_TRUE(Humming(block));
    const engine::Ref<engine::GameObject> object = block.gameObject();
    g.DropNow();
    g.run.Step();
    EXPECT_FALSE(g.light().wasSelected) << "the cycle stops as the sweep begins";
    EXPECT_FALSE(Humming(block));
    EXPECT_FALSE(object->GetComponent<engine::BoxCollider>()->enabled());
    // Longer than the 0.85 s of one block's sweep break, with the failure still only about 7.2 s
    // old, so the block's disappearance can come only from the sweep.
    g.Seconds(1.2);
    EXPECT_FALSE(object);
    EXPECT_EQ(g.Snap().state, "GameOverState");
}
