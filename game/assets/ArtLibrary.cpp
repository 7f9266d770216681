/*
 * Draws the game's pictures from code, as pixels worked out from the signed distance to simple
 * shapes, negative inside and positive outside. Tiles and interface shapes have a Make function
 * each, which either paints one flat shape or shades pixel by pixel. Icons share a 96 px canvas:
 * MakeIcon hands it to a Draw function, which paints shapes back to front and then cuts details
 * out, so a cut has to follow the paint it opens. ArtLibrary::Make picks the function for an Art
 * value, and MakeAll and the name table rely on the numbering of Art.
 */
#include "game/assets/ArtLibrary.h"

#include "game/assets/Canvas.h"
#include "game/assets/Shape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace assets {
namespace {

// The Draw functions below give their coordinates in pixels of this 96 px square, so changing the
// size alone would leave the drawings in a corner or cropped. kIconCentre has to stay half of it.
constexpr int kIconSize = 96;
constexpr Vec2 kIconCentre{48.f, 48.f};
// Half the width of an icon's strokes: 11 px lines stay bold when the icon is shown at 48 px.
constexpr float kStroke = 5.5f;
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.f;

// Rises from 0 at edge0 to 1 at edge1 with a flat slope at both ends, so shading shows no crease
// where it starts or stops. The edges must differ, as their difference is the divisor. With edges
// 0 and 6, x = 3 gives 0.5 and x = 1.5 gives about 0.16.
float Smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
float Distance(Vec2 a, Vec2 b) {
    return Length({a.x - b.x, a.y - b.y});
}

// A vector without length has no direction and comes back empty, which avoids a division by zero
// in flat spots such as the middle of a tile.
Vec2 Normalised(Vec2 v) {
    const float length = Length(v);
    return length > 0.f ? Vec2{v.x / length, v.y / length} : Vec2{};
}

// Zero degrees points right and, because y grows downwards, angles run clockwise on screen: 90 is
// below the centre and -90 straight above it.
Vec2 OnCircle(Vec2 centre, float radius, float degrees) {
    return {centre.x + radius * std::cos(degrees * kRadiansPerDegree),
            centre.y + radius * std::sin(degrees * kRadiansPerDegree)};
}

// Turns a point of an icon about the icon's centre, clockwise on screen.
Vec2 Turn(Vec2 p, float degrees) {
    const float c = std::cos(degrees * kRadiansPerDegree);
    const float s = std::sin(degrees * kRadiansPerDegree);
    const Vec2 d{p.x - kIconCentre.x, p.y - kIconCentre.y};
    // With y downwards the usual rotation formula turns clockwise. At 90 degrees the point (78,
    // 48) is 30 right of the centre and lands at (48, 78), 30 below it.
    return {kIconCentre.x + d.x * c - d.y * s, kIconCentre.y + d.x * s + d.y * c};
}

// Reflects a point in the icon's vertical middle line, so x = 48 stays where it is.
Vec2 MirrorX(Vec2 p) {
    return {kIconSize - p.x, p.y};
}

// Light falls from the top left; this is the direction it travels.
constexpr Vec2 kLight{0.7071f, 0.7071f};

// Outward normal of a shape's edge, from the slope of its distance.
Vec2 EdgeNormal(const Shape& shape, Vec2 p) {
    // Samples half a pixel to either side on each axis. The differences are not divided by the
    // step, since normalising removes the scale anyway.
    constexpr float h = 0.5f;
    return Normalised({shape.Distance({p.x + h, p.y}) - shape.Distance({p.x - h, p.y}),
                       shape.Distance({p.x, p.y + h}) - shape.Distance({p.x, p.y - h})});
}

// --- Tiles and interface shapes -------------------------------------------------------------

// A glass lamp: a lit core, a bevelled rim catching the light, a gloss band across the top.
// A one-pixel clear margin keeps neighbouring lamps apart on the grid.
engine::Image MakeBlock() {
    Canvas canvas(64, 64);
    const Vec2 centre = canvas.Centre();
    const Shape tile = Shape::Box(centre, {31.f, 31.f}, 12.f);
    const Shape gloss = Shape::Box({32.f, 14.5f}, {21.f, 6.5f}, 6.5f);
    canvas.ShadeAll([&](Vec2 p) {
        const float d = tile.Distance(p);
        const Vec2 n = EdgeNormal(tile, p);
        const float facing = -(n.x * kLight.x + n.y * kLight.y); // +1 faces the light
        // The bevel is full at the edge and gone 6 px inside it; -d is the depth below the edge.
        const float rim = 1.f - Smoothstep(0.f, 6.f, -d);
        const float core = 1.f - std::clamp(Distance(p, centre) / 30.f, 0.f, 1.f);
        // Full down to y = 8, the top of the gloss shape, and zero from y = 22, so the gloss is
        // brightest at its upper edge and has almost faded at its lower one, y = 21.
        const float fade = std::clamp(1.f - (p.y - 8.f) / 14.f, 0.f, 1.f);
        const float band = (1.f - Smoothstep(-2.f, 1.5f, gloss.Distance(p))) * fade;
        const float outline = 1.f - Smoothstep(0.f, 2.f, -d);
        // The rim term is signed by facing, so it brightens the top left and darkens the bottom
        // right. On the rounded corners' edge that gives 0.72 + 0.28 - 0.1 = 0.90 at the top left
        // and 0.72 - 0.28 - 0.1 = 0.34 at the bottom right; the centre, with only the core added,
        // comes to about 0.92.
        const float shade =
            0.72f + 0.28f * rim * facing + 0.2f * core * std::sqrt(core) + 0.24f * band - 0.1f * outline;
        return Texel{shade, Canvas::Coverage(d)};
    });
    return canvas.ToImage();
}

// Light that fades as a gaussian and is windowed to reach exactly zero before the border.
engine::Image MakeGlow() {
    Canvas canvas(128, 128);
    const Vec2 centre = canvas.Centre();
    constexpr float kReach = 62.f;
    canvas.ShadeAll([&](Vec2 p) {
        // Stops at 1 because the window below would grow again past the reach, lighting up the
        // corners, which lie about 90 px from the centre.
        const float t = std::min(Distance(p, centre) / kReach, 1.f);
        const float window = (1.f - t * t) * (1.f - t * t);
        // The gaussian alone would still be about 0.08 at the reach and show as a faint disc edge;
        // the window takes it to zero. Halfway out, t = 0.5 gives 0.535 * 0.5625, about 0.30.
        return Texel{1.f, std::exp(-2.5f * t * t) * window};
    });
    return canvas.ToImage();
}

// The radius stops 1 px short of the border, leaving room for the soft edge.
engine::Image MakeCircle() {
    Canvas canvas(128, 128);
    canvas.Paint(Shape::Disc(canvas.Centre(), 63.f));
    return canvas.ToImage();
}

engine::Image MakeRing() {
    Canvas canvas(128, 128);
    canvas.Paint(Shape::Ring(canvas.Centre(), 58.f, 8.f));
    return canvas.ToImage();
}

// The box fills the canvas to the border, with corners of 24 px that leave a straight run of 48 px
// along each side.
engine::Image MakeRoundedPanel() {
    Canvas canvas(96, 96);
    canvas.Paint(Shape::Box(canvas.Centre(), {48.f, 48.f}, 24.f));
    return canvas.ToImage();
}

// The box is exactly as large as the canvas, so there is no clear margin to show up when the
// square is stretched into bars or backgrounds.
engine::Image MakeSquare() {
    Canvas canvas(4, 4);
    canvas.Paint(Shape::Box(canvas.Centre(), {2.f, 2.f}));
    return canvas.ToImage();
}

// A rounded rectangle blurred over 40 px; it is clear at the border whatever it is stretched to.
engine::Image MakeSoftShadow() {
    Canvas canvas(96, 96, 0.f);
    const Shape box = Shape::Box(canvas.Centre(), {26.f, 26.f}, 16.f);
    // Solid 20 px inside the box's edge, half strength on it and clear 20 px outside. The box
    // reaches 26 px from the centre, so the blur ends at 46 px, 2 px before the border.
    canvas.ShadeAll([&](Vec2 p) { return Texel{0.f, 1.f - Smoothstep(-20.f, 20.f, box.Distance(p))}; });
    return canvas.ToImage();
}

// A raised rim around a dish that the stick sits in: the rim catches the light on its top left,
// the dish is shaded the other way round because it goes down.
engine::Image MakeJoystickBase() {
    Canvas canvas(128, 128);
    const Vec2 centre = canvas.Centre();
    const Shape base = Shape::Disc(centre, 62.f);
    constexpr float kDish = 48.f;
    canvas.ShadeAll([&](Vec2 p) {
        const Vec2 out = Normalised({p.x - centre.x, p.y - centre.y});
        // The rim's light depends only on the direction from the centre: +1 at the top left, -1 at
        // the bottom right.
        const float facing = -(out.x * kLight.x + out.y * kLight.y);
        const float r = Distance(p, centre);
        const float rim = 0.86f + 0.12f * facing;
        // The slope's effect grows with the distance from the centre, so the middle is an even
        // 0.62, while at the dish's edge the top left falls to 0.48 and the bottom right rises to
        // 0.76.
        const float dish = 0.62f - 0.14f * facing * (r / kDish);
        // Blends dish into rim over 3 px, so the step between them is not jagged.
        const float inDish = 1.f - Smoothstep(kDish - 1.5f, kDish + 1.5f, r);
        return Texel{rim + (dish - rim) * inDish, Canvas::Coverage(base.Distance(p))};
    });
    return canvas.ToImage();
}

// A domed button: a highlight towards the light and a darker edge.
engine::Image MakeButton() {
    Canvas canvas(96, 96);
    const Vec2 centre = canvas.Centre();
    const Shape button = Shape::Disc(centre, 46.f);
    const Vec2 highlight{36.f, 34.f};
    canvas.ShadeAll([&](Vec2 p) {
        const float d = button.Distance(p);
        const float lit = 1.f - Smoothstep(0.f, 44.f, Distance(p, highlight));
        const float edge = 1.f - Smoothstep(0.f, 6.f, -d);
        // At the highlight itself the shade is 0.74 + 0.26 = 1; on the bottom right edge, beyond
        // the highlight's 44 px reach, it is 0.74 - 0.16 = 0.58.
        return Texel{0.74f + 0.26f * lit - 0.16f * edge, Canvas::Coverage(d)};
    });
    return canvas.ToImage();
}

// --- Icons ----------------------------------------------------------------------------------

std::array<Vec2, 10> StarCorners(Vec2 centre, float outer, float inner) {
    std::array<Vec2, 10> corners{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // Corners go round clockwise in tenths of a turn, starting straight up: even ones are the
        // points, odd ones the notches between them.
        corners[i] = OnCircle(centre, i % 2 == 0 ? outer : inner, -90.f + 36.f * static_cast<float>(i));
    }
    return corners;
}

// Glass, tapering neck, screw base and contact overlap into one silhouette, and the cuts then draw
// the details into it.
void DrawLampBulb(Canvas& c) {
    c.Paint(Shape::Disc({48.f, 37.f}, 26.f));
    c.Paint(Shape::Polygon({{31.f, 50.f}, {65.f, 50.f}, {58.f, 67.f}, {38.f, 67.f}}, 2.f));
    c.Paint(Shape::Box({48.f, 75.f}, {12.f, 7.f}, 3.f));
    c.Paint(Shape::Box({48.f, 85.f}, {7.f, 4.f}, 3.5f));
    // The screw thread and a reflection on the glass.
    c.Cut(Shape::Capsule({34.f, 74.5f}, {62.f, 74.5f}, 1.4f));
    // This line runs where the base ends and the contact begins, near y = 82, and so separates the
    // two.
    c.Cut(Shape::Capsule({38.f, 81.5f}, {58.f, 81.5f}, 1.4f));
    // From 195 to 255 degrees the arc lies on the upper left of the glass, the side the light
    // comes from.
    c.Cut(Shape::Arc({48.f, 37.f}, 17.f, 5.f, 195.f, 255.f));
}

// An embossed coin: a bright rim with a groove inside it, a face a step lower and a star that
// stands out of the face with a shadow under it.
void DrawCoin(Canvas& c) {
    // Later shapes cover earlier ones, so the coin is built from the back: body, rim light,
    // groove, face, star shadow, star. Changing the order would hide details.
    const Vec2 centre = kIconCentre;
    c.Paint(Shape::Disc(centre, 44.f), 0.86f);
    // The bright arc runs from the left over the top and the dark one below from the right round
    // the bottom, which makes the rim look raised under light from the top left.
    c.Paint(Shape::Arc(centre, 40.5f, 4.f, 170.f, 280.f), 1.f);
    c.Paint(Shape::Arc(centre, 40.5f, 4.f, -10.f, 100.f), 0.7f);
    c.Paint(Shape::Ring(centre, 36.f, 3.f), 0.58f);
    c.Paint(Shape::Disc(centre, 34.5f), 0.8f);
    const auto star = StarCorners({centre.x, centre.y + 1.f}, 23.f, 10.f);
    std::array<Vec2, 10> shadow = star;
    for (Vec2& p : shadow)
        p = {p.x + 1.5f, p.y + 2.f};
    // Painted before the star, so only the part shifted to the lower right stays visible.
    c.Paint(Shape::Polygon(shadow, 1.f), 0.52f);
    c.Paint(Shape::Polygon(star, 1.f), 1.f);
}

void DrawPause(Canvas& c) {
    c.Paint(Shape::Box({34.f, 48.f}, {9.f, 28.f}, 4.f));
    c.Paint(Shape::Box({62.f, 48.f}, {9.f, 28.f}, 4.f));
}

void DrawPlay(Canvas& c) {
    // The triangle reaches from x = 30 to 78, right of the middle, because its weight lies towards
    // the flat side: its corners average x = 46, close to the centre.
    c.Paint(Shape::Polygon({{30.f, 20.f}, {30.f, 76.f}, {78.f, 48.f}}, 4.f));
}

// Shared by both sound icons. The cone ends near x = 46 to leave the right half free for the waves
// or the cross.
void DrawSpeaker(Canvas& c) {
    c.Paint(Shape::Box({22.f, 48.f}, {8.f, 11.f}, 2.5f));
    c.Paint(Shape::Polygon({{26.f, 37.f}, {46.f, 18.f}, {46.f, 78.f}, {26.f, 59.f}}, 2.5f));
}

void DrawSoundOn(Canvas& c) {
    DrawSpeaker(c);
    // Both waves are centred on the cone's mouth and open 50 degrees up and down from straight
    // right. Arc takes the full width of its line, where Capsule takes half.
    c.Paint(Shape::Arc({46.f, 48.f}, 17.f, 7.f, -50.f, 50.f));
    c.Paint(Shape::Arc({46.f, 48.f}, 30.f, 7.f, -50.f, 50.f));
}

void DrawSoundOff(Canvas& c) {
    DrawSpeaker(c);
    c.Paint(Shape::Capsule({60.f, 37.f}, {82.f, 59.f}, 4.5f));
    c.Paint(Shape::Capsule({60.f, 59.f}, {82.f, 37.f}, 4.5f));
}

// An arrow pointing right, turned to any direction.
void DrawArrow(Canvas& c, float degrees) {
    // Only the right-pointing arrow has coordinates; the other directions turn its points, so 180
    // degrees moves the tip from (78, 48) to (18, 48). The three strokes share the tip, which
    // closes the joint.
    const Vec2 tip = Turn({78.f, 48.f}, degrees);
    c.Paint(Shape::Capsule(Turn({18.f, 48.f}, degrees), tip, kStroke));
    c.Paint(Shape::Capsule(tip, Turn({55.f, 25.f}, degrees), kStroke));
    c.Paint(Shape::Capsule(tip, Turn({55.f, 71.f}, degrees), kStroke));
}

// Three quarters of a circle with a head that points clockwise; mirrored it points the other way.
void DrawCircularArrow(Canvas& c, bool clockwise) {
    const Vec2 centre{48.f, 50.f};
    constexpr float kRadius = 27.f;
    constexpr float kFrom = 0.f;
    constexpr float kTo = 255.f;
    const float travel = kTo * kRadiansPerDegree;
    const Vec2 end = OnCircle(centre, kRadius, kTo);
    // The unit tangent in the direction of growing angle. At 255 degrees, just left of the top, it
    // is about (0.97, -0.26): to the right and slightly up, which is clockwise.
    const Vec2 along{-std::sin(travel), std::cos(travel)};
    const Vec2 out{std::cos(travel), std::sin(travel)};
    // The tip lies 15 px ahead of the arc's end. The base starts 2 px behind that end, so head and
    // line overlap without a gap, and reaches 14 px to either side.
    std::array<Vec2, 3> head{
        Vec2{end.x + along.x * 15.f, end.y + along.y * 15.f},
        Vec2{end.x - along.x * 2.f + out.x * 14.f, end.y - along.y * 2.f + out.y * 14.f},
        Vec2{end.x - along.x * 2.f - out.x * 14.f, end.y - along.y * 2.f - out.y * 14.f}};
    if (clockwise) {
        c.Paint(Shape::Arc(centre, kRadius, 2.f * kStroke, kFrom, kTo));
    } else {
        for (Vec2& p : head)
            p = MirrorX(p);
        // Mirroring turns an angle a into 180 - a and reverses the order, so the ends change
        // places: the arc from 0 to 255 becomes -75 to 180 and still runs from the smaller angle
        // to the larger.
        c.Paint(Shape::Arc(MirrorX(centre), kRadius, 2.f * kStroke, 180.f - kTo, 180.f - kFrom));
    }
    c.Paint(Shape::Polygon(head, 1.5f));
}

// Two chevrons, 22 px apart, point down at a floor line. The lower one ends at y = 67.5 with its
// stroke and the floor starts at 74.5, so they stay apart.
void DrawFreeFall(Canvas& c) {
    for (float top : {20.f, 42.f}) {
        const Vec2 point{48.f, top + 20.f};
        c.Paint(Shape::Capsule({26.f, top}, point, kStroke));
        c.Paint(Shape::Capsule({70.f, top}, point, kStroke));
    }
    c.Paint(Shape::Capsule({24.f, 80.f}, {72.f, 80.f}, kStroke));
}

void DrawPlus(Canvas& c) {
    c.Paint(Shape::Capsule({48.f, 20.f}, {48.f, 76.f}, 6.5f));
    c.Paint(Shape::Capsule({20.f, 48.f}, {76.f, 48.f}, 6.5f));
}

// The same bar as the horizontal one in DrawPlus, so the two icons match when shown as a pair.
void DrawMinus(Canvas& c) {
    c.Paint(Shape::Capsule({20.f, 48.f}, {76.f, 48.f}, 6.5f));
}

void DrawClose(Canvas& c) {
    c.Paint(Shape::Capsule({24.f, 24.f}, {72.f, 72.f}, 6.5f));
    c.Paint(Shape::Capsule({24.f, 72.f}, {72.f, 24.f}, 6.5f));
}

void DrawHome(Canvas& c) {
    c.Paint(Shape::Box({68.f, 26.f}, {5.f, 10.f}, 1.5f));
    c.Paint(Shape::Polygon({{48.f, 11.f}, {88.f, 47.f}, {8.f, 47.f}}, 2.f));
    c.Paint(Shape::Box({48.f, 64.f}, {25.f, 20.f}, 3.f));
    // The door reaches y = 88, past the foot of the walls at 84, so it is open at the bottom with
    // no sliver of wall left under it.
    c.Cut(Shape::Box({48.f, 75.f}, {8.f, 13.f}, 3.f));
}

// Box takes a centre and half sizes, so the bars share a foot at y = 78 only because centre plus
// half height agrees: 65 + 13, 55 + 23, 45 + 33. A taller bar needs its centre raised by the same
// amount.
void DrawStats(Canvas& c) {
    c.Paint(Shape::Box({26.f, 65.f}, {8.f, 13.f}, 3.f));
    c.Paint(Shape::Box({48.f, 55.f}, {8.f, 23.f}, 3.f));
    c.Paint(Shape::Box({70.f, 45.f}, {8.f, 33.f}, 3.f));
    c.Paint(Shape::Capsule({14.f, 86.f}, {82.f, 86.f}, 4.f));
}

void DrawCart(Canvas& c) {
    c.Paint(Shape::Capsule({8.f, 18.f}, {18.f, 18.f}, 4.5f));
    // Handle, post and lower rail share their end points, so the round caps join them into one
    // bent line.
    c.Paint(Shape::Capsule({18.f, 18.f}, {30.f, 66.f}, 4.5f));
    c.Paint(Shape::Polygon({{24.f, 28.f}, {86.f, 28.f}, {79.5f, 53.f}, {30.f, 53.f}}, 3.f));
    c.Paint(Shape::Capsule({30.f, 66.f}, {78.f, 66.f}, 4.5f));
    c.Paint(Shape::Disc({36.f, 81.f}, 7.f));
    c.Paint(Shape::Disc({72.f, 81.f}, 7.f));
    // Two slits that lean inwards like the basket's sides; they come after the basket because they
    // are cut out of it.
    c.Cut(Shape::Capsule({44.f, 34.f}, {45.5f, 48.f}, 1.8f));
    c.Cut(Shape::Capsule({64.f, 34.f}, {62.5f, 48.f}, 1.8f));
}

void DrawInfo(Canvas& c) {
    c.Paint(Shape::Ring(kIconCentre, 39.f, 7.f));
    c.Paint(Shape::Disc({48.f, 29.f}, 6.f));
    c.Paint(Shape::Box({48.f, 59.f}, {5.5f, 16.f}, 3.f));
}

void DrawSettings(Canvas& c) {
    constexpr int kTeeth = 8;
    c.Paint(Shape::Disc(kIconCentre, 30.f));
    for (int i = 0; i < kTeeth; ++i) {
        // Teeth sit 45 degrees apart and each is turned by its own angle, so its length follows
        // the radius. It spans 26 to 42 px from the centre, which sinks its root 4 px into the 30
        // px disc.
        const float degrees = 360.f / kTeeth * static_cast<float>(i);
        c.Paint(Shape::Box(OnCircle(kIconCentre, 34.f, degrees), {8.f, 7.5f}, 2.5f, degrees));
    }
    c.Cut(Shape::Disc(kIconCentre, 12.f));
}

void DrawShare(Canvas& c) {
    const Vec2 source{26.f, 48.f};
    for (Vec2 target : {Vec2{68.f, 22.f}, Vec2{68.f, 74.f}}) {
        // The line runs from centre to centre, so the discs cover both its ends.
        c.Paint(Shape::Capsule(source, target, 3.5f));
        c.Paint(Shape::Disc(target, 11.f));
    }
    c.Paint(Shape::Disc(source, 11.f));
}

void DrawExit(Canvas& c) {
    c.Paint(Shape::Capsule({52.f, 16.f}, {20.f, 16.f}, 5.f));
    c.Paint(Shape::Capsule({20.f, 16.f}, {20.f, 80.f}, 5.f));
    c.Paint(Shape::Capsule({20.f, 80.f}, {52.f, 80.f}, 5.f));
    // The arrow starts inside the frame at x = 40 and leaves through its open right side.
    c.Paint(Shape::Capsule({40.f, 48.f}, {84.f, 48.f}, 5.f));
    c.Paint(Shape::Capsule({84.f, 48.f}, {68.f, 32.f}, 5.f));
    c.Paint(Shape::Capsule({84.f, 48.f}, {68.f, 64.f}, 5.f));
}

void DrawStar(Canvas& c) {
    // The centre is 3 px low because a star reaches less far down than up: it spans y = 9 to about
    // 85, nearly even margins.
    c.Paint(Shape::Polygon(StarCorners({48.f, 51.f}, 42.f, 17.f), 2.f));
}

// A pointing hand tapping: one finger up out of a fist, with ripples around the fingertip.
void DrawHand(Canvas& c) {
    c.Paint(Shape::Capsule({42.f, 36.f}, {42.f, 62.f}, 7.5f));
    c.Paint(Shape::Box({55.f, 71.f}, {18.f, 16.f}, 9.f));
    c.Paint(Shape::Capsule({56.f, 53.f}, {56.f, 62.f}, 6.5f));
    c.Paint(Shape::Capsule({68.f, 57.f}, {68.f, 64.f}, 6.f));
    c.Paint(Shape::Capsule({37.f, 72.f}, {27.f, 61.f}, 6.f));
    // Fingers of one shade would merge, so these cuts follow the lines where they touch: the
    // pointing finger ends at 42 + 7.5 = 49.5, just where the next begins at 56 - 6.5.
    c.Cut(Shape::Capsule({49.5f, 52.f}, {49.5f, 66.f}, 1.2f));
    c.Cut(Shape::Capsule({62.f, 56.f}, {62.f, 66.f}, 1.2f));
    c.Paint(Shape::Arc({42.f, 32.f}, 17.f, 4.5f, -165.f, -15.f));
    c.Paint(Shape::Arc({42.f, 32.f}, 27.f, 4.5f, -155.f, -25.f));
}

// A key seen from slightly above: the top face sits high on a darker skirt, with the turning key's
// arrow cut into it, so it reads as a key at an icon's size.
void DrawKeyCap(Canvas& c) {
    c.Paint(Shape::Box(kIconCentre, {40.f, 40.f}, 14.f), 0.6f);
    // Against the skirt, the face leaves 6 px above and 14 px below; that uneven border is what
    // gives the view from above.
    c.Paint(Shape::Box({48.f, 44.f}, {31.f, 30.f}, 10.f), 1.f);
    c.Cut(Shape::Capsule({48.f, 60.f}, {48.f, 28.f}, 4.f));
    c.Cut(Shape::Capsule({48.f, 28.f}, {37.f, 39.f}, 4.f));
    c.Cut(Shape::Capsule({48.f, 28.f}, {59.f, 39.f}, 4.f));
}

// A question mark in the ring of the information icon: help, where the (i) is about the game.
void DrawQuestion(Canvas& c) {
    c.Paint(Shape::Ring(kIconCentre, 39.f, 7.f));
    // Goes from the left over the top and round to the bottom, ending at (48, 50), where the stem
    // starts. The stem's half width of 3.5 matches the arc's 7.
    c.Paint(Shape::Arc({48.f, 38.f}, 12.f, 7.f, -180.f, 90.f));
    c.Paint(Shape::Capsule({48.f, 50.f}, {48.f, 56.f}, 3.5f));
    c.Paint(Shape::Disc({48.f, 68.f}, 5.f));
}

// A shield with a tick cut out of it.
void DrawShield(Canvas& c) {
    c.Paint(Shape::Polygon({{48.f, 10.f}, {80.f, 22.f}, {77.f, 54.f}, {48.f, 86.f}, {19.f, 54.f}, {16.f, 22.f}},
                           3.f));
    // Both strokes of the tick meet at (44, 59), so it is cut as one bent line.
    c.Cut(Shape::Capsule({33.f, 48.f}, {44.f, 59.f}, 4.5f));
    c.Cut(Shape::Capsule({44.f, 59.f}, {64.f, 37.f}, 4.5f));
}

// Four tiles, as shops show a maker's other games.
void DrawGames(Canvas& c) {
    // Tiles of 28 px stand 36 px apart, which leaves 8 px between them.
    for (const Vec2 at : {Vec2{30.f, 30.f}, Vec2{66.f, 30.f}, Vec2{30.f, 66.f}, Vec2{66.f, 66.f}})
        c.Paint(Shape::Box(at, {14.f, 14.f}, 5.f));
}

// Takes a plain function pointer, so a lambda passed here cannot capture; the arrow variants write
// their angle or direction into the lambda's body.
engine::Image MakeIcon(void (*draw)(Canvas&)) {
    Canvas canvas(kIconSize, kIconSize);
    draw(canvas);
    return canvas.ToImage();
}

// Indexed by the number of an Art value, so the order has to follow the enum. A missing entry
// would still compile and leave a null name at the end.
constexpr std::array<const char*, kArtCount> kNames{
    "Block",        "Glow",      "Circle",     "Ring",      "RoundedPanel", "Square",   "SoftShadow",
    "JoystickBase", "Button",    "LampBulb",   "Coin",      "Pause",        "Play",     "SoundOn",
    "SoundOff",     "ArrowLeft", "ArrowRight", "ArrowDown", "Rotate",       "FreeFall", "Plus",
    "Minus",        "Close",     "Home",       "Restart",   "Stats",        "Cart",     "Info",
    "Settings",     "Share",     "Exit",       "Star",      "Hand",         "KeyCap",   "Question",
    "Shield",       "Games"};

} // namespace

// Draws afresh on each call and keeps nothing, so a caller that needs a picture often should hold
// on to the result. A new Art value needs a case here and an entry in kNames.
engine::Image ArtLibrary::Make(Art art) {
    switch (art) {
    case Art::Block:
        return MakeBlock();
    case Art::Glow:
        return MakeGlow();
    case Art::Circle:
        return MakeCircle();
    case Art::Ring:
        return MakeRing();
    case Art::RoundedPanel:
        return MakeRoundedPanel();
    case Art::Square:
        return MakeSquare();
    case Art::SoftShadow:
        return MakeSoftShadow();
    case Art::JoystickBase:
        return MakeJoystickBase();
    case Art::Button:
        return MakeButton();
    case Art::LampBulb:
        return MakeIcon(DrawLampBulb);
    case Art::Coin:
        return MakeIcon(DrawCoin);
    case Art::Pause:
        return MakeIcon(DrawPause);
    case Art::Play:
        return MakeIcon(DrawPlay);
    case Art::SoundOn:
        return MakeIcon(DrawSoundOn);
    case Art::SoundOff:
        return MakeIcon(DrawSoundOff);
    case Art::ArrowLeft:
        return MakeIcon([](Canvas& c) { DrawArrow(c, 180.f); });
    case Art::ArrowRight:
        return MakeIcon([](Canvas& c) { DrawArrow(c, 0.f); });
    case Art::ArrowDown:
        return MakeIcon([](Canvas& c) { DrawArrow(c, 90.f); });
    case Art::Rotate:
        return MakeIcon([](Canvas& c) { DrawCircularArrow(c, true); });
    case Art::FreeFall:
        return MakeIcon(DrawFreeFall);
    case Art::Plus:
        return MakeIcon(DrawPlus);
    case Art::Minus:
        return MakeIcon(DrawMinus);
    case Art::Close:
        return MakeIcon(DrawClose);
    case Art::Home:
        return MakeIcon(DrawHome);
    case Art::Restart:
        return MakeIcon([](Canvas& c) { DrawCircularArrow(c, false); });
    case Art::Stats:
        return MakeIcon(DrawStats);
    case Art::Cart:
        return MakeIcon(DrawCart);
    case Art::Info:
        return MakeIcon(DrawInfo);
    case Art::Settings:
        return MakeIcon(DrawSettings);
    case Art::Share:
        return MakeIcon(DrawShare);
    case Art::Exit:
        return MakeIcon(DrawExit);
    case Art::Star:
        return MakeIcon(DrawStar);
    case Art::Hand:
        return MakeIcon(DrawHand);
    case Art::KeyCap:
        return MakeIcon(DrawKeyCap);
    case Art::Question:
        return MakeIcon(DrawQuestion);
    case Art::Shield:
        return MakeIcon(DrawShield);
    case Art::Games:
        return MakeIcon(DrawGames);
    case Art::Count:
        break;
    }
    // Not a picture: a single clear pixel keeps the caller's table whole.
    return Canvas(1, 1).ToImage();
}

// The pictures come in the order of Art, so a value's number is also its index in the result.
std::vector<engine::Image> ArtLibrary::MakeAll() {
    std::vector<engine::Image> images;
    images.reserve(kArtCount);
    for (int i = 0; i < kArtCount; ++i)
        images.push_back(Make(static_cast<Art>(i)));
    return images;
}

const char* ArtLibrary::Name(Art art) {
    const auto i = static_cast<std::size_t>(art);
    // A negative value turns into a huge unsigned index, so this single comparison catches both
    // ends of the range; Art::Count gets the empty name too.
    return i < kNames.size() ? kNames[i] : "";
}

} // namespace assets
