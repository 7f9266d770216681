/*
 * Launches the art job and the sound job side by side on construction; each take blocks on its
 * future, rethrows whatever its job threw, and leaves that future empty afterwards.
 */
#include "game/assets/AssetsMadeAhead.h"

#include "game/assets/ArtLibrary.h"
#include "game/assets/SoundLibrary.h"

namespace assets {
namespace {
#ifdef __EMSCRIPTEN__
constexpr std::launch kLaunch = std::launch::deferred;
#else
constexpr std::launch kLaunch = std::launch::async;
#endif
} // namespace

AssetsMadeAhead::AssetsMadeAhead()
    : art_(std::async(kLaunch, ArtLibrary::MakeAll)), clips_(std::async(kLaunch, SoundLibrary::MakeAll)) {}

std::vector<engine::Image> AssetsMadeAhead::TakeArt() { return art_.get(); }

std::vector<engine::Clip> AssetsMadeAhead::TakeClips() { return clips_.get(); }

} // namespace assets
