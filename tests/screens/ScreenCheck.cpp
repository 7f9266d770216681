#include "ScreenCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iomanip>
#include <limits>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <utility>

#include "game/menus/InvertMaskImage.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Node.h"
#include "engine/PointLight.h"
#include "engine/SpriteRenderer.h"
#include "engine/UIImage.h"
#include "engine/UIRect.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "engine/sdl/SdlRenderer.h"
#include "game/ui/NineSlice.h"

namespace screens {
namespace {

using engine::Image;
using engine::SdlDrawnElement;

constexpr float kTolerance = 3; // 8-bit blending rounds at every layer

struct Rgb {
    float r = 0, g = 0, b = 0;
};

Rgb At(const Image& picture, int x, int y) {
    const std::size_t i = (std::size_t(y) * std::size_t(picture.width) + std::size_t(x)) * 4;
    return {float(picture.rgba[i]), float(picture.rgba[i + 1]), float(picture.rgba[i + 2])};
}

// What a layer of colour `c` does to what lies under it.
Rgb Over(Rgb under, engine::Color c) {
    return {under.r * (1 - c.a) + c.r * 255 * c.a, under.g * (1 - c.a) + c.g * 255 * c.a,
            under.b * (1 - c.a) + c.b * 255 * c.a};
}

bool Near(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance &&
           std::abs(a.b - b.b) <= kTolerance;
}

std::string Describe(Rgb c) {
    std::ostringstream os;
    os << "(" << std::lround(c.r) << ", " << std::lround(c.g) << ", " << std::lround(c.b) << ")";
    return os.str();
}

// A nine-sliced panel, whole (a frame with a hole cut out has no flat middle to look at).
const lampfall::NineSlice* PanelOf(const SdlDrawnElement& e) {
    const auto* slice = e.element->GetComponent<lampfall::NineSlice>();
    const auto* cut = e.element->GetComponent<lampfall::InvertMaskImage>();
    const bool whole = !cut || !cut->isActiveAndEnabled();
    return slice && slice->isActiveAndEnabled() && whole ? slice : nullptr;
}

// Where a nine-sliced panel's art is flat: inside its soft outer edge, outside its rounded corners.
class FlatArt {
  public:
    FlatArt() = default; // none: no art at all
    FlatArt(const SdlDrawnElement& panel, const lampfall::NineSlice& slice) {
        const engine::Rect& box = panel.box;
        const engine::Vector2 size = panel.element->GetComponent<engine::UIRect>()->size;
        const float scale = size.x > 0 ? box.width / size.x : 0;
        const float corner = std::min({slice.border, size.x / 2, size.y / 2}) * scale;
        xs_[0] = box.x;
        xs_[3] = box.x + box.width;
        ys_[0] = box.y;
        ys_[3] = box.y + box.height;
        xs_[1] = xs_[0] + corner;
        xs_[2] = xs_[3] - corner;
        ys_[1] = ys_[0] + corner;
        ys_[2] = ys_[3] - corner;
        // The panel's picture is soft over a pixel of the 24 of a corner.
        margin_ = std::ceil(2 * corner / 24) + 1;
    }
    bool Contains(int x, int y) const {
        const float px = float(x) + 0.5f, py = float(y) + 0.5f;
        if (px < xs_[0] + margin_ || px > xs_[3] - margin_ || py < ys_[0] + margin_ || py > ys_[3] - margin_)
            return false;
        const bool cornerColumn = px < xs_[1] + 1 || px > xs_[2] - 1;
        const bool cornerRow = py < ys_[1] + 1 || py > ys_[2] - 1;
        return !(cornerColumn && cornerRow);
    }

  private:
    float xs_[4]{}, ys_[4]{};
    float margin_ = 0;
};

// The pixels of the screen that a rectangle of the drawing touches.
template <class F> void ForPixels(const engine::Rect& r, const Image& picture, F&& visit) {
    const int x0 = std::max(0, int(r.x)), y0 = std::max(0, int(r.y));
    const int x1 = std::min(picture.width, int(r.x + r.width)),
              y1 = std::min(picture.height, int(r.y + r.height));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            visit(x, y);
}

// The renderer draws a light in its block's sorting order.
int BlockOrder(const engine::PointLight& light) {
    for (const engine::Node* n = &light.node(); n; n = n->parent())
        if (const auto* block = n->gameObject().GetComponent<engine::SpriteRenderer>())
            return block->sortingOrder;
    return std::numeric_limits<int>::max();
}

std::string BlockName(const engine::PointLight& light) {
    const engine::Node* parent = light.node().parent();
    return parent ? parent->gameObject().name : light.gameObject().name;
}

bool Covers(const engine::SpriteRenderer& s, engine::Vector3 at) {
    const engine::Vector3 p = s.node().position(), scale = s.node().lossyScale();
    const float hw = std::abs(s.size.x * scale.x) / 2, hh = std::abs(s.size.y * scale.y) / 2;
    return std::abs(at.x - p.x) < hw && std::abs(at.y - p.y) < hh;
}

// The characters the web build keeps of its fonts: the ranges of web/glyphs.txt.
const std::set<char32_t>& WebGlyphs() {
    static const std::set<char32_t> glyphs = [] {
        std::set<char32_t> listed;
        std::ifstream file(LAMPFALL_SOURCE_DIR "/web/glyphs.txt");
        const std::regex range("U\\+([0-9A-Fa-f]+)(?:-([0-9A-Fa-f]+))?");
        for (std::string line; std::getline(file, line);) {
            line = line.substr(0, line.find('#'));
            for (std::sregex_iterator m(line.begin(), line.end(), range), end; m != end; ++m) {
                const auto first = char32_t(std::stoul((*m)[1], nullptr, 16));
                const auto last = (*m)[2].matched ? char32_t(std::stoul((*m)[2], nullptr, 16)) : first;
                for (char32_t c = first; c <= last; ++c)
                    listed.insert(c);
            }
        }
        return listed;
    }();
    return glyphs;
}

// The characters of UTF-8 text; a byte that starts no character stands for itself.
std::vector<char32_t> Characters(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        char32_t c = extra ? lead & (0x3F >> extra) : lead;
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(c);
        i += std::size_t(extra) + 1;
    }
    return out;
}

} // namespace

std::vector<std::string> ScreenCheck::Faults() {
    picture_ = app_.Picture();
    std::vector<std::string> faults;
    CheckTexts(faults);
    CheckGlyphs(faults);
    CheckPanels(faults);
    CheckCoveredLights(faults);
    return faults;
}

// The world's cached layer draws an item's neighbours a pixel differently at times, from one
// drawing to the next, as lamps settle into it; a pixel that changes from one drawing of the frame
// to another says nothing of the interface.
bool ScreenCheck::Moved(const Image& again, int x, int y) const {
    const std::size_t i = (std::size_t(y) * std::size_t(picture_.width) + std::size_t(x)) * 4;
    return !std::equal(picture_.rgba.begin() + std::ptrdiff_t(i),
                       picture_.rgba.begin() + std::ptrdiff_t(i + 3), again.rgba.begin() + std::ptrdiff_t(i));
}

void ScreenCheck::CheckTexts(std::vector<std::string>& faults) const {
    for (const SdlDrawnElement& e : app_.renderer().DrawnInterface()) {
        const auto* text = e.element->GetComponent<engine::UIText>();
        if (!text || e.corners.empty()) continue;
        float x0 = e.corners[0].x, x1 = x0, y0 = e.corners[0].y, y1 = y0;
        for (const engine::Vector2 p : e.corners) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        // A pixel either way: the box is not on whole pixels, the text is.
        const engine::Rect& box = e.box;
        const float out =
            std::max({box.x - x0, x1 - (box.x + box.width), box.y - y0, y1 - (box.y + box.height)});
        if (out > 1)
            faults.push_back("text " + e.element->name + " \"" + text->text + "\" runs " +
                             std::to_string(std::lround(out)) + " px out of its box");
    }
}

// The web build carries only the listed characters of its fonts; any other would be drawn as a box.
void ScreenCheck::CheckGlyphs(std::vector<std::string>& faults) const {
    if (WebGlyphs().empty())
        return faults.push_back(LAMPFALL_SOURCE_DIR "/web/glyphs.txt lists no character");
    for (const SdlDrawnElement& e : app_.renderer().DrawnInterface()) {
        const auto* text = e.element->GetComponent<engine::UIText>();
        if (!text) continue;
        for (const char32_t c : Characters(text->text)) {
            if (c < 0x20 || WebGlyphs().count(c)) continue; // a line break is no glyph
            std::ostringstream code;
            code << "U+" << std::uppercase << std::hex << std::setw(4) << std::setfill('0')
                 << std::uint32_t(c);
            faults.push_back("text " + e.element->name + " \"" + text->text + "\" has " + code.str() +
                             ", which the web build's fonts leave out (web/glyphs.txt)");
        }
    }
}

void ScreenCheck::CheckPanels(std::vector<std::string>& faults) {
    const std::vector<SdlDrawnElement> drawn = app_.renderer().DrawnInterface();
    std::map<const engine::GameObject*, engine::UIImage*> images;
    app_.world().ForEachComponent<engine::UIImage>([&](engine::UIImage& i) { images[&i.gameObject()] = &i; });
    std::vector<std::pair<engine::UIImage*, float>> panels;
    for (const SdlDrawnElement& e : drawn)
        if (PanelOf(e) && images.count(e.element))
            panels.push_back({images[e.element], images[e.element]->color.a});
    if (panels.empty()) return;

    // What lies behind the panels: the same frame without them.
    for (auto& [image, alpha] : panels)
        image->color.a = 0;
    const Image behind = app_.Picture();
    for (auto& [image, alpha] : panels)
        image->color.a = alpha;
    const Image again = app_.Picture();

    // Each pixel where only panels lie over what is behind them, at their flat art, is what lies
    // behind blended once with each of them in turn. Anything else drawn over it there, or a panel's
    // edge or corner, takes the pixel out of the check.
    enum : std::uint8_t { kUntouched, kChecked, kTakenOut };
    const std::size_t pixels = std::size_t(picture_.width) * std::size_t(picture_.height);
    std::vector<std::uint8_t> state(pixels, kUntouched);
    std::vector<Rgb> expected(pixels);
    std::vector<int> topPanel(pixels, -1);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const SdlDrawnElement& e = drawn[i];
        const lampfall::NineSlice* slice = PanelOf(e);
        const bool panel = slice != nullptr;
        const FlatArt flat = panel ? FlatArt(e, *slice) : FlatArt();
        ForPixels(e.bounds, picture_, [&](int x, int y) {
            const std::size_t k = std::size_t(y) * std::size_t(picture_.width) + std::size_t(x);
            if (state[k] == kTakenOut) return;
            if (!panel) {
                if (state[k] == kChecked) state[k] = kTakenOut;
                return;
            }
            if (!flat.Contains(x, y)) {
                state[k] = kTakenOut;
                return;
            }
            if (state[k] == kUntouched) expected[k] = At(behind, x, y);
            state[k] = kChecked;
            expected[k] = Over(expected[k], e.colours[0]);
            topPanel[k] = int(i);
        });
    }
    std::map<int, std::pair<int, std::string>> off; // by panel: pixels off, the first of them
    for (int y = 0; y < picture_.height; ++y)
        for (int x = 0; x < picture_.width; ++x) {
            const std::size_t k = std::size_t(y) * std::size_t(picture_.width) + std::size_t(x);
            if (state[k] != kChecked || Near(At(picture_, x, y), expected[k]) || Moved(again, x, y)) continue;
            auto& [count, first] = off[topPanel[k]];
            if (count++ == 0)
                first = "at (" + std::to_string(x) + ", " + std::to_string(y) + ") " +
                        Describe(At(picture_, x, y)) + " where " + Describe(expected[k]) + " was due";
        }
    for (const auto& [panel, what] : off)
        faults.push_back("panel " + drawn[std::size_t(panel)].element->name + ": " +
                         std::to_string(what.first) + " pixels not blended once, first " + what.second);
}

void ScreenCheck::CheckCoveredLights(std::vector<std::string>& faults) {
    engine::World& world = app_.world();
    const engine::Camera* camera = engine::Camera::Main(world);
    if (!camera) return;
    const std::vector<engine::SpriteRenderer*> sprites = world.FindObjectsOfType<engine::SpriteRenderer>();
    const std::vector<SdlDrawnElement> drawn = app_.renderer().DrawnInterface();
    struct Covered {
        const engine::PointLight* light;
        int x, y;
        std::vector<engine::SpriteRenderer*> covers; // in drawing order
    };
    std::vector<Covered> covered;
    for (const engine::PointLight* light : world.FindObjectsOfType<engine::PointLight>()) {
        const int order = BlockOrder(*light);
        const engine::Vector3 at = light->node().position();
        Covered c{light, 0, 0, {}};
        for (engine::SpriteRenderer* s : sprites)
            if (s->sortingOrder > order && s->texture == engine::kNoTexture && s->color.a > 0 &&
                Covers(*s, at))
                c.covers.push_back(s);
        if (c.covers.empty()) continue;
        std::stable_sort(c.covers.begin(), c.covers.end(),
                         [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
        const engine::Vector2 p =
            camera->WorldToScreenPoint(at, picture_.width, world.input().screenHeight());
        c.x = int(p.x);
        c.y = picture_.height - 1 - int(p.y);
        const bool underInterface = std::any_of(drawn.begin(), drawn.end(), [&](const SdlDrawnElement& e) {
            return c.x >= e.bounds.x && c.x < e.bounds.x + e.bounds.width && c.y >= e.bounds.y &&
                   c.y < e.bounds.y + e.bounds.height;
        });
        if (c.x < 0 || c.y < 0 || c.x >= picture_.width || c.y >= picture_.height || underInterface) continue;
        covered.push_back(std::move(c));
    }
    if (covered.empty()) return;

    // What lies under the covers: the same frame without them.
    std::vector<std::pair<engine::SpriteRenderer*, float>> hidden;
    for (const Covered& c : covered)
        for (engine::SpriteRenderer* s : c.covers)
            hidden.push_back({s, s->color.a});
    for (auto& [sprite, alpha] : hidden)
        sprite->color.a = 0;
    const Image under = app_.Picture();
    for (auto it = hidden.rbegin(); it != hidden.rend(); ++it)
        it->first->color.a = it->second;
    const Image again = app_.Picture();

    for (const Covered& c : covered) {
        Rgb due = At(under, c.x, c.y);
        for (const engine::SpriteRenderer* s : c.covers)
            due = Over(due, s->color);
        const Rgb seen = At(picture_, c.x, c.y);
        if (!Near(seen, due) && !Moved(again, c.x, c.y))
            faults.push_back("light of " + BlockName(*c.light) + " at (" + std::to_string(c.x) + ", " +
                             std::to_string(c.y) + ") shows through its cover: " + Describe(seen) +
                             " where " + Describe(due) + " was due");
    }
}

} // namespace screens
