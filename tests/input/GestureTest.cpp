/*
 * Feeds touch sequences to the game and checks which gesture each one becomes: a turn, a sideways
 * step, a fast fall or nothing. Play sends each event and then runs its frames, so the frames
 * after a Down set how long the finger rests before the next event. That time separates taps and
 * flicks from drags and slow releases. The last tests cover touches that must leave no trace,
 * either because input stood still or because there was no piece.
 */
#include "tests/input/InputFixture.h"

#include "game/light/LampResque.h"

using namespace lampfall;
using namespace lampfalltest;
using engine::Vector2;

namespace {
// One touch event and the frames that follow it. A quick gesture ends within 0.2 s: 12 frames.
struct TouchStep {
    enum Kind { Down, Move, Up } kind;
    // In screen pixels with y growing upward, so a flick from 960 to 880 goes down.
    Vector2 at;
    int frames = 1;
};

void Play(Game& g, const std::vector<TouchStep>& steps) {
    for (const TouchStep& s : steps) {
        if (s.kind == TouchStep::Down) g.run.TouchDown(s.at);
        if (s.kind == TouchStep::Move) g.run.TouchMove(s.at);
        if (s.kind == TouchStep::Up) g.run.TouchUp(s.at);
        // Stepping after the event lets the first of these frames already see it; the one frame
        // after an Up is where a release takes effect.
        g.run.Step(s.frames);
    }
}

using K = TouchStep::Kind;
} // namespace

TEST(Gestures, TapsFlicksDragsAndReleasesOnA1080PixelScreen) {
    struct Case {
        const char* what;
        std::vector<TouchStep> steps;
        Outcome outcome;
    };
    // A drag step needs 50 pixels and one Move gives at most one column: 300 to 420 in a single
    // event moves one, 300 to 350 to 400 moves two. In the drag begun within the quick time, the
    // Move to 355 comes after 16 frames and is only 15 pixels past 340, yet it counts 55 from the
    // start at 300 and moves a column. The early drag of 60 pixels gives none, as no Move follows
    // once the quick time is over.
    const Case cases[] = {
        {"tap at 540.0: the right half", {{K::Down, {540.0f, 960}}, {K::Up, {540.0f, 960}}}, {Turn::Ccw}},
        {"tap at 539.9: the left half", {{K::Down, {539.9f, 960}}, {K::Up, {539.9f, 960}}}, {Turn::Cw}},
        {"tap on a block of the falling piece", {{K::Down, {494, 1347}}, {K::Up, {494, 1347}}}, {Turn::Cw}},
        {"tap moving 9 px", {{K::Down, {300, 960}}, {K::Up, {309, 960}}}, {Turn::Cw}},
        {"tap held 12 frames", {{K::Down, {800, 960}, 12}, {K::Up, {800, 960}}}, {Turn::Ccw}},
        {"quick flick right", {{K::Down, {300, 960}}, {K::Up, {340, 950}}}, {Turn::None, 1}},
        {"quick flick left", {{K::Down, {700, 960}}, {K::Up, {640, 970}}}, {Turn::None, -1}},
        {"quick flick down", {{K::Down, {540, 960}}, {K::Up, {530, 880}}}, {Turn::None, 0, true}},
        {"quick flick up", {{K::Down, {540, 900}}, {K::Up, {545, 990}}}, {}},
        {"diagonal flick down-right", {{K::Down, {540, 960}}, {K::Up, {570, 930}}}, {}},
        {"diagonal flick up-left", {{K::Down, {540, 960}}, {K::Up, {510, 990}}}, {}},
        {"slow release straight down",
         {{K::Down, {540, 960}, 20}, {K::Up, {535, 900}}},
         {Turn::None, 0, true}},
        {"slow release sideways", {{K::Down, {540, 960}, 20}, {K::Up, {600, 960}}}, {}},
        {"long press", {{K::Down, {540, 960}, 64}, {K::Up, {540, 960}}}, {}},
        {"drag of 49 px", {{K::Down, {300, 960}, 20}, {K::Move, {349, 960}}, {K::Up, {349, 960}}}, {}},
        {"drag of 50 px",
         {{K::Down, {300, 960}, 20}, {K::Move, {350, 960}}, {K::Up, {350, 960}}},
         {Turn::None, 1}},
        {"drag of 50 px left",
         {{K::Down, {600, 960}, 20}, {K::Move, {550, 960}}, {K::Up, {550, 960}}},
         {Turn::None, -1}},
        {"jump of 120 px in one event",
         {{K::Down, {300, 960}, 20}, {K::Move, {420, 960}}, {K::Up, {420, 960}}},
         {Turn::None, 1}},
        {"two drag steps of 50 px",
         {{K::Down, {300, 960}, 20}, {K::Move, {350, 960}}, {K::Move, {400, 960}}, {K::Up, {400, 960}}},
         {Turn::None, 2}},
        {"drag begun within the quick time measures from the touch's start",
         {{K::Down, {300, 960}, 5}, {K::Move, {340, 960}, 11}, {K::Move, {355, 960}}, {K::Up, {355, 960}}},
         {Turn::None, 1}},
        {"drag moved early by 60 px then still",
         {{K::Down, {300, 960}, 5}, {K::Move, {360, 960}, 30}, {K::Up, {360, 960}}},
         {}},
        {"drag downward drops nothing",
         {{K::Down, {540, 960}, 20}, {K::Move, {540, 800}}, {K::Up, {540, 800}}},
         {}},
    };
    for (const Case& c : cases) {
        // A new game for each case, so no turn, shift or fast fall carries over into the next.
        InputGame g;
        Play(g, c.steps);
        g.ExpectOutcome(c.outcome, c.what);
    }
}

TEST(Gestures, ATouchThatBeganWhileInputStoodStillIsNotTracked) {
    InputGame g;
    LampResque& lamp = g.world.CreateObject("lamp").AddComponent<LampResque>();
    lamp.isSelecting = true;
    g.run.TouchDown({540, 960});
    // This frame must run while isSelecting is still set, so that the touch begins during the
    // standstill; followed from its start, the same touch would be a tap on the right half and
    // turn the piece.
    g.run.Step();
    lamp.isSelecting = false;
    g.run.TouchUp({540, 960});
    g.run.Step();
    g.ExpectOutcome({}, "its release is not a tap");
}

TEST(Gestures, WithNoCurrentPieceFlicksAndReleasesDoNothing) {
    Game g;
    g.run.SetScreenSize(1080, 1920);
    // A quick flick down and a slow release downward, both of which start a fast fall when there
    // is a piece.
    Play(g, {{K::Down, {540, 960}}, {K::Up, {530, 880}}, {K::Down, {540, 960}, 20}, {K::Up, {535, 900}}});
    g.StartPlay();
    // The piece that arrives afterwards falls at its normal rate, so neither gesture was kept for
    // it.
    EXPECT_FLOAT_EQ(g.piece()->transitionInterval, 1.0f);
}
