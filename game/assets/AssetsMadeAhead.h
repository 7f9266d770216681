#pragma once
// The art and the sound clips, made on worker threads while the program opens its window and its
// store: both are pure computation (the same pictures and samples on any thread), and opening a
// window is mostly waiting on the display server. A browser build has no threads: there each is
// made when it is first taken.
#include <future>
#include <vector>

#include "engine/Media.h"

namespace assets {

class AssetsMadeAhead {
  public:
    // Starts making both.
    AssetsMadeAhead();
    // Each waits for its work to end, once.
    std::vector<engine::Image> TakeArt();
    std::vector<engine::Clip> TakeClips();

  private:
    std::future<std::vector<engine::Image>> art_;
    std::future<std::vector<engine::Clip>> clips_;
};

} // namespace assets
