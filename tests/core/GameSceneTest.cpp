/*
 * Checks what the freshly loaded game scene holds: layout, piece templates, palette and labels,
 * plus the text picture a snapshot gives of a game in play. Building a `Game` loads the scene at
 * once, so the tests that only inspect it run no frame and read objects through the static
 * `Managers` accessors or by name. The snapshot test is the one that needs play: it starts the
 * game, swaps in a known piece, lays blocks and steps before reading. Positions are in world
 * units, where one unit is one cell and a block's centre lies on whole coordinates.
 */
#include "tests/core/GameFixture.h"

#include "game/assets/ArtLibrary.h"
#include "game/input/ButtonControl.h"
#include "game/menus/CameraManager.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "game/scenes/ObjectNames.h"

using namespace lampfall;
using namespace lampfalltest;

namespace {
// The world rectangle a camera of this size shows on a 9:16 portrait screen.
engine::Rect View(const engine::Camera& camera, float size) {
    // The camera size is half the visible height, so size 8 would show 16 units by 9. The
    // rectangle starts at its lower left corner, hence the half width and half height taken off
    // the camera's centre.
    const float height = 2 * size, width = height * 9 / 16;
    const engine::Vector3 c = camera.node().position();
    return {c.x - width / 2, c.y - height / 2, width, height};
}

bool Inside(const engine::Rect& view, engine::Vector2 p) {
    return view.Contains(p);
}
} // namespace

// The playing size is passed to `View` rather than read from the camera, because no frame has run
// yet and the opening zoom has not taken place. Cell centres run from 0 to 9 and 0 to 13, so the
// field's outer corners are half a unit further out, at -0.5 and at 9.5 by 13.5.
TEST(GameScene, TheFieldThePreviewAndTheControlsFitAPortraitScreenAtThePlayingSize) {
    Game g;
    const engine::Camera& camera = *Managers::Cam()->main;
    EXPECT_EQ(camera.gameObject().tag, "MainCamera");
    const engine::Rect view = View(camera, Managers::Cam()->_inGameSize);
    EXPECT_TRUE(Inside(view, {-0.5f, -0.5f}));
    EXPECT_TRUE(Inside(view, {9.5f, 13.5f}));
    const engine::Vector3 spot = g.spawner().nextPos->node().position();
    const float reach = 2 * g.spawner().nextPos->node().localScale.x; // a four-long I, half of it
    EXPECT_TRUE(Inside(view, {spot.x - reach, spot.y}));
    EXPECT_TRUE(Inside(view, {spot.x + reach, spot.y}));
    // One unit is allowed for the preview's lower half, so its centre must lie above 14.5.
    EXPECT_GT(spot.y - 1, 13.5f) << "the preview sits above the field";
    for (const char* name : {names::kLeftControl, names::kRightControl, names::kDownControl,
                             names::kFreeFallControl, names::kRotateControl}) {
        const engine::GameObject& button = *g.world.Find(name);
        const engine::BoxCollider& box = *button.GetComponent<engine::BoxCollider>();
        const engine::Vector3 at = button.node().position();
        // Two opposite corners are enough: the view and the box are both upright rectangles, so if
        // these are inside, the whole button is.
        EXPECT_TRUE(Inside(view, {at.x - box.size.x / 2, at.y - box.size.y / 2})) << name;
        EXPECT_TRUE(Inside(view, {at.x + box.size.x / 2, at.y + box.size.y / 2})) << name;
        EXPECT_LT(at.y + box.size.y / 2, -0.5f) << name << " is below the field";
        EXPECT_NE(button.GetComponent<ButtonControl>(), nullptr) << name;
        EXPECT_EQ(button.GetComponent<ButtonControl>()->audioSource->clip,
                  static_cast<engine::ClipId>(assets::Sound::Click))
            << name;
        EXPECT_NE(button.GetComponent<engine::SpriteRenderer>()->texture, engine::kNoTexture) << name;
    }
}

// Works on the templates themselves, not on spawned pieces, so the positions read here are the
// ones a piece has before it moves.
TEST(GameScene, EveryTemplateIsMadeOfLampBlocksOnTheTopRowsAndTurnsOntoWholeCellsInTheField) {
    Game g;
    ASSERT_EQ(g.spawner().range, 9);
    ASSERT_EQ(g.spawner().shapeTypes.size(), 9u);
    ASSERT_EQ(g.spawner().nextShapeTypes.size(), 9u);
    for (int kind = 0; kind < 9; ++kind) {
        const engine::GameObject& piece = *g.spawner().shapeTypes[static_cast<std::size_t>(kind)];
        const auto& controller = *piece.GetComponent<ShapeMovementController>();
        EXPECT_EQ(static_cast<int>(piece.GetComponent<TetrisShape>()->type), kind);
        EXPECT_EQ(controller.fastTransitionInterval, 0.0f);
        const engine::Vector3 pivot = controller.rotationPivot->position();
        // Both coordinates must be whole or both must be halves. With a mixed pivot such as (4,
        // 12.5), a block at (4, 12) would turn to (4.5, 12.5), between two columns. Doubling makes
        // the test simple: 4.5 gives 9, which leaves 1, and 4 gives 8, which leaves 0.
        EXPECT_EQ(std::fmod(pivot.x * 2, 2.0f) == 0, std::fmod(pivot.y * 2, 2.0f) == 0)
            << "kind " << kind << ": the pivot is a cell centre or a cell corner";
        int blocks = 0;
        for (const engine::Node* child : piece.node().children()) {
            const engine::GameObject& o = child->gameObject();
            // The pivot is a child of the piece beside the blocks but is no block itself, so it is
            // passed over before the count and the component checks.
            if (o.name == "pivot") continue;
            ++blocks;
            EXPECT_EQ(o.tag, "Block");
            EXPECT_NE(o.GetComponent<Block>(), nullptr);
            EXPECT_NE(o.GetComponent<engine::BoxCollider>(), nullptr);
            EXPECT_EQ(o.GetComponent<engine::SpriteRenderer>()->texture,
                      static_cast<engine::TextureId>(assets::Art::Block));
            const auto* light = o.GetComponentInChildren<engine::PointLight>(true);
            // An assertion, not an expectation, since the next line reads through the pointer.
            ASSERT_NE(light, nullptr);
            EXPECT_NE(&light->gameObject(), &o) << "the light is a child of the block";
            const engine::Vector3 p = child->position();
            EXPECT_GE(p.y, 12) << "kind " << kind << " appears in the top two rows";
            EXPECT_LE(p.y, 13);
            // A quarter turn about the pivot, either way, lands on a whole cell inside the field.
            const float dx = p.x - pivot.x, dy = p.y - pivot.y;
            // The first is the counterclockwise turn, the second the clockwise one. With the pivot
            // at (4.5, 12.5), a block at (5, 13) has offsets of 0.5 and goes to (4, 13) or (5,
            // 12). Halves are exact in a float, so comparing with the rounded value needs no
            // tolerance. Turned blocks may go below row 12, but not above row 13.
            for (const engine::Vector3 turned : {engine::Vector3{pivot.x - dy, pivot.y + dx, 0},
                                                 engine::Vector3{pivot.x + dy, pivot.y - dx, 0}}) {
                EXPECT_EQ(turned.x, std::round(turned.x)) << "kind " << kind;
                EXPECT_EQ(turned.y, std::round(turned.y)) << "kind " << kind;
                EXPECT_LE(turned.y, 13) << "kind " << kind << " turns where it appears";
            }
        }
        // Also keeps the loop honest: a template without blocks would pass all the checks above.
        EXPECT_GE(blocks, 3) << "kind " << kind;
    }
}

TEST(GameScene, ThePaletteStartsWithTheLampColourAndTheInterfaceHasItsLabels) {
    Game g;
    const engine::Color lamp = Managers::Palette()->themePack_Gram.front();
    EXPECT_GT(lamp.r, lamp.b) << "a warm light";
    for (const char* label : {names::kLevel, names::kLines, names::kClock, names::kScore, names::kHighScore})
        EXPECT_NE(g.world.Find(label)->GetComponent<engine::UIText>(), nullptr) << label;
    EXPECT_NE(g.world.FindObjectOfType<engine::Canvas>(), nullptr);
    EXPECT_FALSE(g.grid().lockPanel->activeSelf());
}

// One game serves all the cases, so a stored choice has to take effect at the next call, without
// loading the scene again.
TEST(Palette, TheStoredThemeChoicePicksAnEntryAndAnIndexOutsideGivesTheFirst) {
    struct Case {
        int stored;
        int entry;
    };
    // Entry 4 is read straight from the palette, so the palette needs at least five colours for
    // this table. The indices 5 and -1 stand for both ways of being outside.
    const Case cases[] = {{0, 0}, {2, 2}, {4, 4}, {5, 0}, {-1, 0}};
    Game g;
    const std::vector<engine::Color>& palette = Managers::Palette()->themePack_Gram;
    for (const Case& c : cases) {
        g.world.prefs().SetInt("ShapeColor", c.stored);
        EXPECT_EQ(Managers::Palette()->TurnColorFromTheme(), palette[static_cast<std::size_t>(c.entry)])
            << c.stored;
    }
}

TEST(GameSnapshot, ShowsStatePiecePreviewAndMarksEveryKindOfCell) {
    Game g;
    g.StartPlay();
    g.UsePiece(ShapeType::O);
    g.Lay({"##"});
    g.run.Step();
    // Done after the step on purpose: blocks begin to shine when they start, which would undo an
    // earlier change. No frame follows before the snapshot, so cell (1, 0) shows as 'f' beside a
    // shining '#'.
    g.grid().gameGridcol[1].row[0]->gameObject().GetComponent<Block>()->isShine = false;
    const GameSnapshot s = g.Snap();
    EXPECT_EQ(s.state, "GamePlayState");
    EXPECT_TRUE(s.isGameActive);
    ASSERT_TRUE(s.piece);
    EXPECT_EQ(s.piece->kind, 'O');
    EXPECT_FLOAT_EQ(s.piece->interval, 1.0f);
    ASSERT_TRUE(s.preview);
    EXPECT_EQ(*s.preview, ShapeLetter(g.grid().i));
    // Only two frames have passed since the spawn, 1/32 of a second against a fall interval of one
    // second, so the piece is still in the rows where it appeared.
    EXPECT_EQ(s.grid[13], "....oo....");
    EXPECT_EQ(s.grid[12], "....oo....");
    EXPECT_EQ(s.grid[0], "#f........");
    EXPECT_EQ(s.level, 1);
    EXPECT_EQ(s.clock.size(), 5u);
}
