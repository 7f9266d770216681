#pragma once
// What a player would call a fault in a picture of the game, found from the picture and what the
// renderer says it drew:
// - a nine-sliced panel that blends more than once or leaves a gap (a seam, a bright strip across a
//   fading card): where its art is flat, each pixel must be what lies behind it blended once with
//   the panel's colour, panel over panel as they are stacked;
// - a text that runs out of its box;
// - a text with a character the web build's fonts leave out;
// - a lamp's light that shows through what covers its block.
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/Media.h"

namespace screens {

class ScreenCheck {
  public:
    explicit ScreenCheck(lampfall::App& app) : app_(app) {}

    // The faults of the frame that has just run, each one line; none: the picture is right.
    std::vector<std::string> Faults();
    // The picture the faults were found in.
    const engine::Image& picture() const { return picture_; }

  private:
    void CheckTexts(std::vector<std::string>& faults) const;
    void CheckGlyphs(std::vector<std::string>& faults) const;
    void CheckPanels(std::vector<std::string>& faults);
    void CheckCoveredLights(std::vector<std::string>& faults);
    bool Moved(const engine::Image& again, int x, int y) const;

    lampfall::App& app_;
    engine::Image picture_;
};

} // namespace screens
