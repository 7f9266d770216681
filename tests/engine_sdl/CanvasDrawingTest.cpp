// The interface as the SDL renderer draws it: images, fade masks, button tints, sliders and text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include "SdlFixture.h"
#include "engine/Canvas.h"
#include "engine/CanvasLayout.h"
#include "engine/FadeMask.h"
#include "engine/Hash.h"
#include "engine/UIButton.h"
#include "engine/UIImage.h"
#include "engine/UIRect.h"
#include "engine/UISlider.h"
#include "engine/UIText.h"

using namespace engine;
using sdltest::Rgb;
using sdltest::Screen;

namespace {

// The reference canvas (1080 x 1920) on a 540 x 960 screen: half a pixel per canvas unit, with
// the canvas origin at the screen's centre.
class CanvasDrawing : public ::testing::Test {
protected:
    CanvasDrawing() {
        screen.AddCamera("cam", Color::Black());
        GameObject& c = screen.world.CreateObject("Canvas");
        c.AddComponent<Canvas>();
        canvas = &c.node();
    }

    GameObject& AddElement(const char* name, Vector2 at, Vector2 size, Node* parent = nullptr) {
        GameObject& o = screen.world.CreateObject(name, parent ? parent : canvas);
        o.node().localPosition = at;
        o.AddComponent<UIRect>().size = size;
        return o;
    }
    UIImage& AddImage(const char* name, Vector2 at, Vector2 size, Color color, Node* parent = nullptr) {
        auto& image = AddElement(name, at, size, parent).AddComponent<UIImage>();
        image.color = color;
        return image;
    }

    Screen screen;
    Node* canvas = nullptr;
};

TEST_F(CanvasDrawing, AnImageInsideAHalfFadeMaskIsDrawnAtHalfOpacity) {
    GameObject& panel = AddElement("panel", {0, 0}, {600, 600});
    panel.AddComponent<FadeMask>().alpha = 0.5f;
    AddImage("inside", {0, 0}, {400, 400}, Color::White(), &panel.node());
    AddImage("outside", {0, 600}, {200, 200}, Color::White());
    screen.Frames();

    const Rgb inside = screen.At(270, 480), outside = screen.At(270, 480 - 300);
    EXPECT_NEAR(inside.r, 128, 1);
    EXPECT_EQ(inside.r, inside.g);
    EXPECT_EQ(outside, (Rgb{255, 255, 255}));
    // 400 canvas units are 200 pixels: the image ends 100 pixels from the centre.
    EXPECT_NEAR(screen.At(270 + 98, 480).r, 128, 1);
    EXPECT_EQ(screen.At(270 + 102, 480), (Rgb{0, 0, 0}));
}

TEST_F(CanvasDrawing, APressedButtonTintsItsGraphic) {
    UIImage& own = AddImage("own", {-300, 0}, {200, 200}, Color::White());
    UIButton& ownButton = own.gameObject().AddComponent<UIButton>();
    UIImage& target = AddImage("target", {300, 0}, {200, 200}, Color::White());
    UIButton& remote =
        AddImage("remote", {0, 500}, {200, 200}, {0, 0, 1, 1}).gameObject().AddComponent<UIButton>();
    remote.targetGraphic = &target;
    ownButton.pressedColor = remote.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    screen.Frames();
    EXPECT_EQ(screen.At(270 - 150, 480), (Rgb{255, 255, 255}));

    ownButton.OnPointerDown();
    remote.OnPointerDown();
    screen.Frames();
    EXPECT_NEAR(screen.At(270 - 150, 480).r, 128, 1) << "the graphic on the button's object";
    EXPECT_NEAR(screen.At(270 + 150, 480).r, 128, 1) << "the graphic it names";
    EXPECT_EQ(screen.At(270, 480 - 250), (Rgb{0, 0, 255})) << "its own graphic is not the target";
}

// Moves its graphic's triangles, as an effect that reworks a mesh would.
class Shift : public ComponentOf<Shift, UIMeshEffect> {
public:
    void ModifyMesh(UIMesh& mesh) override {
        for (UIVertex& v : mesh.vertices)
            v.position.x += 400;
    }
};

TEST_F(CanvasDrawing, MeshEffectsOnTheObjectReworkTheTrianglesWhileEnabled) {
    UIImage& image = AddImage("moved", {-200, 0}, {100, 100}, Color::White());
    Shift& shift = image.gameObject().AddComponent<Shift>();
    screen.Frames();
    EXPECT_EQ(screen.At(270 - 100, 480), (Rgb{0, 0, 0}));
    EXPECT_EQ(screen.At(270 + 100, 480), (Rgb{255, 255, 255}));
    shift.SetEnabled(false);
    screen.Frames();
    EXPECT_EQ(screen.At(270 - 100, 480), (Rgb{255, 255, 255}));
    EXPECT_EQ(screen.At(270 + 100, 480), (Rgb{0, 0, 0}));
}

// Cuts its graphic into three by three pieces that share their corners, at cuts that fall between
// pixels, as a nine-sliced panel is cut.
class Pieces : public ComponentOf<Pieces, UIMeshEffect> {
public:
    void ModifyMesh(UIMesh& mesh) override {
        const Vector2 low = mesh.vertices[0].position, high = mesh.vertices[2].position;
        const Color colour = mesh.vertices[0].color;
        const float xs[4] = {low.x, low.x + 21.2f, high.x - 37.3f, high.x};
        const float ys[4] = {low.y, low.y + 41.2f, high.y - 21.3f, high.y};
        mesh.Clear();
        for (float y : ys)
            for (float x : xs)
                mesh.vertices.push_back({{x, y}, colour, {}});
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                for (int corner : {0, 1, 5, 0, 5, 4})
                    mesh.indices.push_back(row * 4 + column + corner);
    }
};

// Pieces that meet on an edge between pixels leave no hairline and draw no pixel twice: a half
// transparent panel is one even shade, at every scale the window gives.
TEST(CanvasPieces, PiecesThatShareTheirEdgesBlendOnceAtAnyScale) {
    for (const auto& [width, height] : {std::pair{540, 960}, {390, 700}, {780, 1688}}) {
        Screen screen({}, {}, width, height);
        screen.AddCamera("cam", Color::Black());
        GameObject& canvas = screen.world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& panel = screen.world.CreateObject("panel", &canvas.node());
        panel.node().localPosition = {13.3f, -7.7f, 0};
        panel.AddComponent<UIRect>().size = {601.7f, 403.1f};
        panel.AddComponent<UIImage>().color = {1, 1, 1, 0.5f};
        panel.AddComponent<Pieces>();
        screen.Frames();

        const Rect r = CanvasLayout::ScreenRect(panel, width, height);
        const int x0 = int(std::ceil(r.x)) + 1, x1 = int(r.x + r.width) - 1;
        const int y0 = height - int(r.y + r.height) + 1, y1 = height - int(std::ceil(r.y)) - 1;
        const Rgb middle = screen.At((x0 + x1) / 2, (y0 + y1) / 2);
        EXPECT_NEAR(middle.r, 128, 1);
        int uneven = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                uneven += screen.At(x, y) != middle;
        EXPECT_EQ(uneven, 0) << width << " x " << height << ": pixels a shade off the panel's";
    }
}

// Widens its graphic's triangles by `by` units on the right, and says what its result depends on,
// so the painter may keep the reworked mesh.
class Widen : public ComponentOf<Widen, UIMeshEffect> {
  public:
    float by = 100;
    void ModifyMesh(UIMesh& mesh) override {
        for (UIVertex& v : mesh.vertices)
            if (v.position.x > 0) v.position.x += by;
    }
    std::optional<std::uint64_t> InputsKey() const override { return Hash().Add(by).value(); }
};

// A panel and a label, both widened, in a fade mask.
struct WidenedScene {
    GameObject* mask;
    UIImage* panel;
    UIText* label;
    Widen* widen;

    explicit WidenedScene(sdltest::Screen& screen) {
        screen.AddCamera("cam", Color::Black());
        GameObject& canvas = screen.world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        mask = &screen.world.CreateObject("mask", &canvas.node());
        mask->AddComponent<UIRect>().size = {1080, 1920};
        mask->AddComponent<FadeMask>().alpha = 1;
        GameObject& p = screen.world.CreateObject("panel", &mask->node());
        p.AddComponent<UIRect>().size = {300, 200};
        panel = &p.AddComponent<UIImage>();
        panel->color = {0, 0, 1, 1};
        widen = &p.AddComponent<Widen>();
        GameObject& l = screen.world.CreateObject("label", &mask->node());
        l.node().localPosition = {0, -500, 0};
        l.AddComponent<UIRect>().size = {800, 200};
        label = &l.AddComponent<UIText>();
        label->text = "Best 40";
        label->fontSize = 80;
        l.AddComponent<Widen>().by = 50;
    }
};

// A kept mesh is drawn only while nothing it was made from has changed: each change below draws
// what a screen that never kept anything draws.
TEST(CanvasMeshes, AKeptMeshIsReworkedOnlyWhenItsGraphicOrEffectChanges) {
    struct Change {
        const char* what;
        std::function<void(WidenedScene&)> apply;
        std::uint64_t reworked; // meshes reworked by the frame after the change
    };
    const Change changes[] = {
        {"nothing", [](WidenedScene&) {}, 0},
        {"the panel's colour",
         [](WidenedScene& s) {
             s.panel->color = {1, 0, 0, 1};
         },
         1},
        {"the panel's size",
         [](WidenedScene& s) { s.panel->gameObject().GetComponent<UIRect>()->size.x = 400; }, 1},
        // The quad of a text as wide is the same: only the text's picture changes.
        {"the label's text, as wide", [](WidenedScene& s) { s.label->text = "Best 41"; }, 0},
        {"the label's text, longer", [](WidenedScene& s) { s.label->text = "Best 1040"; }, 1},
        {"the label's font size", [](WidenedScene& s) { s.label->fontSize = 60; }, 1},
        {"the effect's parameter", [](WidenedScene& s) { s.widen->by = 250; }, 1},
        {"the effect switched off", [](WidenedScene& s) { s.widen->SetEnabled(false); }, 0},
        {"the panel moved",
         [](WidenedScene& s) {
             s.panel->gameObject().node().localPosition = {-100, 300, 0};
         },
         0},
        {"the fade", [](WidenedScene& s) { s.mask->GetComponent<FadeMask>()->alpha = 0.5f; }, 0},
    };
    for (const Change& change : changes) {
        sdltest::Screen kept;
        WidenedScene scene(kept);
        kept.Frames(3);
        const std::uint64_t before = kept.renderer->stats().meshesReworked;
        change.apply(scene);
        kept.Frames();
        EXPECT_EQ(kept.renderer->stats().meshesReworked - before, change.reworked) << change.what;

        sdltest::Screen fresh;
        WidenedScene same(fresh);
        change.apply(same);
        fresh.Frames();
        EXPECT_EQ(before, 2u) << "each graphic's mesh reworked once, the first frame";
        EXPECT_TRUE(kept.shot.rgba == fresh.shot.rgba) << change.what << ": drawn as from scratch";
    }
}

TEST_F(CanvasDrawing, ASliderShowsItsTrackFillAndHandle) {
    GameObject& o = AddElement("volume", {0, 0}, {800, 60});
    UISlider& slider = o.AddComponent<UISlider>();
    slider.trackColor = {0, 0, 1, 1};
    slider.fillColor = {0, 1, 0, 1};
    slider.handleColor = {1, 0, 0, 1};
    slider.SetValueWithoutNotify(0.25f);
    screen.Frames();
    // 800 units wide from x = -400: the value 0.25 is at -200 units, 100 pixels left of the centre.
    EXPECT_EQ(screen.At(270 - 180, 480), (Rgb{0, 255, 0})) << "filled";
    EXPECT_EQ(screen.At(270 - 100, 480), (Rgb{255, 0, 0})) << "the handle";
    EXPECT_EQ(screen.At(270 + 100, 480), (Rgb{0, 0, 255})) << "the rest of the track";
    EXPECT_EQ(screen.At(270 + 100, 480 - 14), (Rgb{0, 0, 0})) << "the track is thinner than the rectangle";
}

TEST_F(CanvasDrawing, ALabelTextureIsMadeOnceAndAgainOnlyWhenItsLookChanges) {
    UIText& label = AddElement("label", {0, 0}, {900, 200}).AddComponent<UIText>();
    label.text = "Score 120";
    label.fontSize = 80;
    const auto made = [&] { return screen.renderer->stats().textTexturesMade; };

    screen.Frames(5);
    EXPECT_EQ(made(), 1u);
    int lit = 0;
    for (int x = 100; x < 440; ++x)
        lit += screen.At(x, 480).r > 128;
    EXPECT_GT(lit, 20) << "the text is drawn across the middle of its rectangle";

    struct Change {
        const char* what;
        std::function<void()> apply;
        std::uint64_t made;
    };
    const Change changes[] = {
        {"same text again", [&] { label.text = std::string("Score ") + "120"; }, 1},
        {"new text", [&] { label.text = "Score 130"; }, 2},
        {"only its alpha", [&] { label.color = label.color.WithAlpha(0.5f); }, 2},
        {"its colour",
         [&] {
             label.color = {1, 0, 0, 0.5f};
         },
         3},
        {"its size", [&] { label.fontSize = 60; }, 4},
        {"bold", [&] { label.bold = true; }, 5},
    };
    for (const Change& c : changes) {
        c.apply();
        screen.Frames(3);
        EXPECT_EQ(made(), c.made) << c.what;
    }
    int red = 0, green = 0;
    for (int x = 100; x < 440; ++x)
        for (int y = 460; y < 500; ++y) {
            red = std::max(red, screen.At(x, y).r);
            green = std::max(green, screen.At(x, y).g);
        }
    EXPECT_NEAR(red, 128, 2) << "drawn in its colour, at its alpha";
    EXPECT_EQ(green, 0);
}

TEST_F(CanvasDrawing, TextIsMeasuredWithTheFontAtItsDrawnSize) {
    const Vector2 regular = UIText::MeasureText("Lampfall", 100, false);
    const Vector2 bold = UIText::MeasureText("Lampfall", 100, true);
    const Vector2 longer = UIText::MeasureText("Lampfall Lampfall", 100, false);
    EXPECT_GT(regular.x, 250);
    EXPECT_LT(regular.x, 600);
    EXPECT_NEAR(regular.y, 116, 10) << "DejaVu's line height";
    EXPECT_GT(bold.x, regular.x);
    EXPECT_GT(longer.x, 2 * regular.x);
    EXPECT_NEAR(UIText::MeasureText("", 100, false).x, 0, 0.01);
}

} // namespace

// A banner across the top of the screen is not the game's: with a top inset the camera and the
// interface are laid out in the rest of the screen, which the input must then report as its size.
TEST_F(CanvasDrawing, ATopInsetLaysTheGameOutBelowIt) {
    screen.world.ForEachComponent<Camera>([](Camera& c) { c.backgroundColor = {0, 0, 1, 1}; });
    AddImage("top edge", {0, 960 - 20}, {1080, 40}, Color::White()); // the canvas's top strip
    screen.renderer->SetTopInset(96);
    screen.Frames();
    // 864 pixels of game: the canvas scales by 0.45 and is centred in them.
    EXPECT_NE(screen.At(270, 10), (Rgb{255, 255, 255})) << "nothing of the game under the inset";
    EXPECT_NE(screen.At(270, 10), (Rgb{0, 0, 255})) << "not even the camera's background";
    EXPECT_EQ(screen.At(270, 96 + 4), (Rgb{255, 255, 255})) << "the canvas's top edge just below the inset";
    EXPECT_EQ(screen.At(10, 600), (Rgb{0, 0, 255})) << "the camera fills the game area";
}
