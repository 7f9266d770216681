/*
 * Compares this frame's items with the last frame's, index by index, and turns each changed look
 * into rectangles to draw again. Calls run Begin, Add for each item, Finish, then Include if
 * wanted; Finish swaps the lists, so Include finds this frame's items in last_. Mark keeps rects_
 * disjoint and inside screen_, and Complete widens them or replaces them with the whole screen.
 * The spans returned view rects_, so they hold only until the next call that changes it.
 */
#include "engine/sdl/SdlDirtyRegion.h"

#include <algorithm>

namespace engine {
namespace {

long long Area(const DirtyRect& r) {
    return static_cast<long long>(r.w) * r.h;
}

// Right and bottom edges are exclusive, so {0,0,10,10} and {10,0,5,5} only share an edge and do
// not intersect. On false, `out` is left as it was.
bool Intersect(const DirtyRect& a, const DirtyRect& b, DirtyRect* out) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0 || x1 <= x0 || y1 <= y0) return false;
    *out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

DirtyRect Union(const DirtyRect& a, const DirtyRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

} // namespace

void SdlDirtyRegion::Begin(std::uint64_t layout) {
    layout_ = layout;
    now_.clear();
}

void SdlDirtyRegion::Add(std::uint64_t key, std::uint64_t look, const DirtyRect& bounds,
                         const DirtyRect& resampled) {
    now_.push_back({key, look, bounds, resampled});
}

// Until no rectangle takes in only part of an item that must be drawn whole.
void SdlDirtyRegion::TakeInWholeItems(const std::vector<Item>& items) {
    // Growing one rectangle can make it cut an item already checked, so the pass repeats until
    // nothing grows.
    for (bool grew = true; grew && !rects_.empty();) {
        grew = false;
        for (const Item& item : items) {
            DirtyRect inside;
            if (!Intersect(item.resampled, screen_, &inside)) continue;
            for (const DirtyRect& r : rects_) {
                DirtyRect common;
                if (!Intersect(inside, r, &common)) continue;
                if (common.w == inside.w && common.h == inside.h) break;
                // Mark rewrites rects_, which the inner loop is walking, so the loop must be left
                // straight after.
                Mark(inside);
                grew = true;
                break;
            }
        }
    }
}

// Keys are compared in order, so two items that swap places also count as a change. False
// guarantees equal lengths, which Finish needs to index both lists.
bool SdlDirtyRegion::ShapeChanged() const {
    if (!known_ || layout_ != lastLayout_ || now_.size() != last_.size()) return true;
    for (std::size_t i = 0; i < now_.size(); ++i)
        if (now_[i].key != last_[i].key) return true;
    return false;
}

// Rectangles that touch become one, so no pixel is drawn twice in a frame.
void SdlDirtyRegion::Mark(const DirtyRect& bounds) {
    DirtyRect r;
    if (whole_ || !Intersect(bounds, screen_, &r)) return;
    for (std::size_t i = 0; i < rects_.size();) {
        DirtyRect common;
        if (Intersect(rects_[i], r, &common)) {
            r = Union(rects_[i], r);
            rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
            // The union is larger than either part and may now overlap a rectangle already passed,
            // so the search starts again.
            i = 0;
        } else {
            ++i;
        }
    }
    rects_.push_back(r);
}

std::span<const DirtyRect> SdlDirtyRegion::Finish(const DirtyRect& screen) {
    screen_ = screen;
    rects_.clear();
    whole_ = ShapeChanged();
    if (!whole_)
        for (std::size_t i = 0; i < now_.size(); ++i)
            if (now_[i].look != last_[i].look) {
                // Where it was and where it is now: both change.
                Mark(last_[i].bounds);
                Mark(now_[i].bounds);
            }
    Complete(now_);
    std::swap(last_, now_);
    lastLayout_ = layout_;
    known_ = true;
    return rects_;
}

void SdlDirtyRegion::Complete(const std::vector<Item>& items) {
    TakeInWholeItems(items);
    long long area = 0;
    for (const DirtyRect& r : rects_)
        area += Area(r);
    // With the defaults on a 100 x 100 screen, 8000 pixels in 8 pieces stay pieces; 8001 pixels,
    // or a ninth piece, give the whole screen.
    if (whole_ || static_cast<int>(rects_.size()) > settings_.mostRects ||
        static_cast<double>(area) > settings_.wholeScreenShare * static_cast<double>(Area(screen_))) {
        whole_ = true;
        rects_.assign(1, screen_);
    }
}

std::span<const DirtyRect> SdlDirtyRegion::Include(std::span<const DirtyRect> more) {
    if (whole_ || more.empty()) return rects_;
    for (const DirtyRect& r : more)
        Mark(r);
    Complete(last_); // this frame's items, since Finish
    return rects_;
}

} // namespace engine
