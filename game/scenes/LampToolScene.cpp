#include "game/scenes/LampToolScene.h"

#include <cstddef>

#include "game/assets/ArtLibrary.h"
#include "game/light/LampResque.h"
#include "game/light/LampToolHalo.h"
#include "engine/GameObject.h"
#include "engine/Node.h"
#include "engine/UIImage.h"
#include "engine/UIRect.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/scenes/InterfaceKit.h"
#include "game/scenes/ObjectNames.h"
#include "game/ui/CountBadge.h"
#include "game/ui/NineSlice.h"

namespace lampfall {
namespace {

using namespace engine;

constexpr const char* kPointNames[] = {"lampLeft", "lampCenter", "lampRight"};

// Of the tool's size: the round badge, the pill it may widen to, the room at the pill's ends.
constexpr float kBadge = 0.42f, kLongestBadge = 0.9f, kBadgePadding = 0.1f;

using kit::Tex;

// A picture of the tool that lets presses through to the face, which carries the tool.
UIImage& Picture(World& w, Node& tool, const char* name, assets::Art art, float size, Vector2 at) {
    GameObject& o = w.CreateObject(name, &tool);
    o.node().localPosition = at;
    o.AddComponent<UIRect>().size = {size, size};
    auto& image = o.AddComponent<UIImage>();
    image.texture = Tex(art);
    image.raycastTarget = false;
    return image;
}

// On the badge, but a child of the tool itself, so that its place is in the tool's own units. Its
// box is the badge's inner width: a long count is drawn smaller rather than past the badge's edge.
UIText& Counter(World& w, Node& tool, Vector2 at, const LampToolSettings& s) {
    GameObject& o = w.CreateObject("CountText", &tool);
    o.node().localPosition = at;
    o.AddComponent<UIRect>().size = {kBadge * s.size - kBadgePadding * s.size, 0.4f * s.size};
    auto& text = o.AddComponent<UIText>();
    text.fontSize = 0.27f * s.size;
    text.bold = true;
    text.shrinkToFit = true;
    text.color = s.countColor;
    return text;
}

// Empty nodes beside the tool, so they stay put when it moves.
void PlacementPoints(World& w, Node& canvas, LampResque& tool, const LampToolSettings& s) {
    for (std::size_t i = 0; i < s.positions.size(); ++i) {
        GameObject& point = w.CreateObject(kPointNames[i], &canvas);
        point.node().localPosition = s.positions[i];
        tool.Positions.emplace_back(point.node());
    }
}

} // namespace

// An interface element rather than a world object: presses on the interface are hit first, so a
// tap on the tool never reaches a block or the board behind it, and the tool stays the same size
// on every screen while the camera zooms.
LampResque& BuildLampTool(World& w, Node& canvas, const LampToolSettings& s) {
    GameObject& o = w.CreateObject(names::kLampTool, &canvas);
    o.node().localPosition = s.positions.at(static_cast<std::size_t>(s.startPosition));
    o.AddComponent<UIRect>().size = {s.size, s.size};
    auto& face = o.AddComponent<UIImage>();
    face.texture = Tex(assets::Art::Button);
    face.color = s.face;

    auto& tool = o.AddComponent<LampResque>();
    // First, so the face's parts are drawn over its inner edge.
    auto& halo = o.AddComponent<LampToolHalo>();
    halo.tool = tool;
    halo.halo = Picture(w, o.node(), "LampToolHalo", assets::Art::Ring, 1.3f * s.size, {});
    halo.halo->gameObject().SetActive(false);
    tool.LampIcon =
        Picture(w, o.node(), "LampIcon", assets::Art::LampBulb, 0.6f * s.size, {0, 0.04f * s.size});
    const Vector2 badge{0.33f * s.size, -0.33f * s.size};
    tool.LampBIcon = Picture(w, o.node(), "LampBIcon", assets::Art::RoundedPanel, kBadge * s.size, badge);
    tool.LampBIcon->gameObject().AddComponent<NineSlice>().border = kBadge * s.size / 2;
    tool.CountText = Counter(w, o.node(), badge, s);
    auto& pill = o.AddComponent<CountBadge>();
    pill.count = tool.CountText;
    pill.badge = tool.LampBIcon->gameObject().GetComponent<UIRect>();
    pill.longest = kLongestBadge * s.size;
    pill.padding = kBadgePadding * s.size;
    tool.NormalLampColor = s.normalLampColor;
    tool.OffLampColor = s.offLampColor;
    PlacementPoints(w, canvas, tool, s);
    return tool;
}

} // namespace lampfall
