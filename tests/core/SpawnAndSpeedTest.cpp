/*
 * Checks which kind comes into play and how fast it falls, by running a headless game frame by
 * frame. The spawning tests compare the index drawn for the preview with the piece that later
 * appears, along with the preview's place and colours. The speed tests raise the level through the
 * score and then read the fall interval from the spawner's templates or from the piece in play.
 * Levels and the reset request are static state, so the tests read them by class name and not
 * through the game object.
 */
#include "tests/core/GameFixture.h"

#include "game/core/ColorManager.h"

using namespace lampfall;
using namespace lampfalltest;

namespace {
// Reads the template of a kind, not the falling piece: the two differ after a level-up until the
// next piece spawns.
float TemplateInterval(Game& g, ShapeType kind = ShapeType::T) {
    return g.spawner()
        .shapeTypes[static_cast<std::size_t>(kind)]
        ->GetComponent<ShapeMovementController>()
        ->myTransitionInterval;
}

// One scoring pass that reaches the next threshold, and the second that completes its level-up.
void LevelUp(Game& g) {
    ScoreManager& score = g.score();
    // Scores exactly the points still missing, with no rows, so one call gives one level.
    score.OnScore(score.lvlScore - score.currentScore, 0);
    g.run.Step(kFramesPerSecond + 1);
}
} // namespace

TEST(Spawning, ALockThatClearsNothingBringsThePreviewedKindInTheSameFrame) {
    Game g;
    g.StartPlay();
    for (int n = 0; n < 6; ++n) {
        // The shift runs -3, 0, 3 and repeats.
        g.MoveBy(n % 3 * 3 - 3); // spread the pieces over the field
        // Must be read before the drop, because the lock draws the index of the following preview.
        const int previewed = g.grid().i;
        const engine::Ref<TetrisShape> landing = g.game().currentShape;
        const engine::Ref<engine::GameObject> preview = g.spawner().nextShape;
        g.piece()->InstantFall();
        // Stops in the very frame that disables the landed piece. Another step before the checks
        // would hide a late spawn.
        while (landing->enabled())
            g.run.Step();
        ASSERT_TRUE(g.game().currentShape) << "no wait between a lock without full rows and the next piece";
        EXPECT_FALSE(g.game().currentShape == landing);
        EXPECT_EQ(static_cast<int>(g.game().currentShape->type), previewed);
        EXPECT_FALSE(preview) << "the old preview is gone";
        EXPECT_TRUE(g.spawner().nextShape) << "and a new one shows the next kind";
        EXPECT_EQ(g.Played(assets::Sound::LineClear), 0);
        g.run.Step();
    }
}

TEST(Spawning, WithRangeSevenOnlyTheFirstSevenKindsAppear) {
    Game g;
    g.spawner().range = 7; // before the first preview and the first piece are drawn
    g.StartPlay();
    for (int n = 0; n < 12; ++n) {
        EXPECT_LT(g.grid().i, 7);
        EXPECT_LT(static_cast<int>(g.game().currentShape->type), 7);
        g.MoveBy(n % 3 * 4 - 4);
        g.DropNow();
        g.run.Step();
        // Without a current piece the next round would dereference an empty reference.
        if (!g.game().currentShape) break;
    }
}

TEST(Spawning, EveryPieceWithItsLightsAndEveryPreviewTakeThePalettesFirstColour) {
    Game g;
    g.StartPlay();
    g.run.Step(kFramesPerSecond / 2); // past the start flicker, which dims the new lamps for a moment
    const engine::Color lamp = Managers::Palette()->themePack_Gram.front();
    const engine::GameObject& piece = g.game().currentShape->gameObject();
    for (auto* sprite : piece.GetComponentsInChildren<engine::SpriteRenderer>())
        EXPECT_EQ(sprite->color, lamp);
    for (auto* light : piece.GetComponentsInChildren<engine::PointLight>())
        EXPECT_EQ(light->color, lamp);
    for (auto* sprite : g.spawner().nextShape->GetComponentsInChildren<engine::SpriteRenderer>())
        EXPECT_EQ(sprite->color, lamp);
}

TEST(Spawning, ThePreviewKeepsToThePreviewSpot) {
    Game g;
    g.StartPlay();
    const engine::Node& spot = g.spawner().nextPos->node();
    const engine::Node& preview = g.spawner().nextShape->node();
    EXPECT_EQ(preview.position(), spot.position());
    EXPECT_EQ(preview.localScale, spot.localScale);
}

TEST(FallSpeed, EachLevelShortensTheIntervalAndEveryTwelfthRestoresIt) {
    Game g;
    g.StartPlay();
    struct Case {
        int level;
        float interval;
    };
    // The interval is 1 - 0.08 * ((level - 1) % 12): level 6 gives 1 - 0.40 = 0.60, level 12 gives
    // 0.12, and level 13 starts again at 1.00.
    const Case table[] = {{1, 1.00f},  {2, 0.92f},  {3, 0.84f},  {6, 0.60f},  {11, 0.20f}, {12, 0.12f},
                          {13, 1.00f}, {14, 0.92f}, {24, 0.12f}, {25, 1.00f}, {26, 0.92f}};
    for (const Case& c : table) {
        // Levels only climb here, so the table must stay in ascending order.
        while (Levels::lvl < c.level)
            LevelUp(g);
        EXPECT_NEAR(TemplateInterval(g), c.interval, 1e-5) << "level " << c.level;
        EXPECT_NEAR(TemplateInterval(g, ShapeType::V), c.interval, 1e-5) << "level " << c.level;
    }
}

TEST(FallSpeed, APieceAlreadyFallingKeepsItsIntervalAndTheNextTakesTheNewOne) {
    Game g;
    g.StartPlay();
    LevelUp(g);
    ASSERT_EQ(Levels::lvl, 2);
    // This piece spawned at level 1, before the template changed.
    EXPECT_FLOAT_EQ(g.piece()->transitionInterval, 1.0f);
    g.DropNow();
    g.run.Step();
    EXPECT_NEAR(g.piece()->transitionInterval, 0.92f, 1e-5);
    EXPECT_NEAR(g.piece()->myTransitionInterval, 0.92f, 1e-5);
}

TEST(FallSpeed, AResetRequestRestoresTheIntervalOnceAndIsCleared) {
    Game g;
    g.StartPlay();
    while (Levels::lvl < 5)
        LevelUp(g);
    ASSERT_NEAR(TemplateInterval(g), 0.68f, 1e-5);
    ScoreManager::reset = true;
    g.run.Step();
    EXPECT_FLOAT_EQ(TemplateInterval(g), 1.0f);
    EXPECT_FALSE(ScoreManager::reset);
    LevelUp(g);
    EXPECT_EQ(Levels::lvl, 6);
    // The step is taken from the current interval: after the reset, level 6 gives 1.00 - 0.08 and
    // not the table's 0.60.
    EXPECT_NEAR(TemplateInterval(g), 0.92f, 1e-5);
}

TEST(FallSpeed, ANewGameSceneStartsAtTheNormalSpeedWhateverTheLastGameLeft) {
    Game g;
    g.StartPlay();
    while (Levels::lvl < 4)
        LevelUp(g);
    // Loads the scene again in the same world, with the level still at 4 from the game before.
    g.world.LoadScene(kGameScene);
    g.run.Step(2);
    EXPECT_EQ(Levels::lvl, 1);
    EXPECT_FLOAT_EQ(TemplateInterval(g), 1.0f);
}
