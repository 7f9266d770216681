#pragma once
// Which parts of the screen a frame must draw again. The software screen keeps its pixels, so a
// frame that differs from the last one only in a few items needs only those items' rectangles
// drawn again, everything in them in order: a flickering lamp or a blinking title then costs its
// own area, not the screen's. Each frame lists what it draws, in drawing order, as a key (which
// item), a look (a hash of everything that decides its pixels) and bounds (every pixel it can
// touch). When the list's shape changes (an item comes or goes, the layout changes) the whole
// screen is drawn again.
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// In screen pixels from the top-left, as SDL's rectangles; kept free of SDL so that tests can name it.
struct DirtyRect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const DirtyRect&, const DirtyRect&) = default;
};

struct SdlDirtyRegionSettings {
    // Past this share of the screen, one whole redraw is cheaper than many pieces. Drawing again
    // costs by the pixel, so a flash over the playfield (about 60 % of the screen) is drawn in part
    // and the heads-up display above it is left alone.
    float wholeScreenShare = 0.8f;
    int mostRects = 8;
};

class SdlDirtyRegion {
  public:
    explicit SdlDirtyRegion(SdlDirtyRegionSettings settings = {}) : settings_(settings) {}

    // `layout` hashes what moves everything at once (screen size, cameras, ...).
    void Begin(std::uint64_t layout);
    // `whole`: the item is drawn whole or not at all, as a picture that SDL resamples is: clipped,
    // SDL samples it a little differently, so a rectangle that takes in part of it grows to take in
    // all of it.
    void Add(std::uint64_t key, std::uint64_t look, const DirtyRect& bounds, bool whole = false) {
        Add(key, look, bounds, whole ? bounds : DirtyRect{});
    }
    // The same, with the part that must be drawn whole: `resampled` (empty: none), within `bounds`.
    void Add(std::uint64_t key, std::uint64_t look, const DirtyRect& bounds, const DirtyRect& resampled);
    // The rectangles to draw this frame, disjoint, within the screen: none when the frame is the
    // last one again, the whole screen when the last one is not known or differs in shape.
    std::span<const DirtyRect> Finish(const DirtyRect& screen);
    // After Finish, when it drew something: these parts of the screen change too (a cached layer
    // drawn again there). The rectangles to draw, as Finish gives them.
    std::span<const DirtyRect> Include(std::span<const DirtyRect> more);
    // The screen's pixels are not the last frame's any more: the next frame is drawn whole.
    void Invalidate() { known_ = false; }
    bool whole() const { return whole_; }

  private:
    struct Item {
        std::uint64_t key, look;
        DirtyRect bounds, resampled;
    };
    void Mark(const DirtyRect& r);
    void TakeInWholeItems(const std::vector<Item>& items);
    // Whole items taken in, and the whole screen once the pieces are too many or too large.
    void Complete(const std::vector<Item>& items);
    bool ShapeChanged() const;

    SdlDirtyRegionSettings settings_;
    std::vector<Item> last_, now_;
    std::uint64_t lastLayout_ = 0, layout_ = 0;
    bool known_ = false;
    bool whole_ = false;
    DirtyRect screen_{};
    std::vector<DirtyRect> rects_;
};

} // namespace engine
