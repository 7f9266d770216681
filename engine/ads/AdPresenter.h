#pragma once
// One frame of the program with the advertising network beside the game, in this order:
//
//   1. while a full-screen advert covers the game, the frame's input is taken for the advert
//      (its close control, the back key), not for the game
//   2. the network's real time advances: loads answer, a requested show opens, the advert runs
//   3. the network's events are delivered: every advert handler runs here, on the main thread
//   4. the game's frame (World::RunFrame), unless an advert covers it
//
// While an advert covers the game, the game is suspended as a phone suspends an app that another
// screen covers: no frame of it runs, its sound is paused, and real time still passes (the
// world's real clock is moved on by the covered frames, so real-time waits see the time the
// advert took; the frame after gets an ordinary frame time).
#include <cstdint>

namespace engine {

class World;

class AdPresenter {
  public:
    explicit AdPresenter(World& world);

    // True when the game's frame ran, false when an advert covered it.
    bool RunFrame(double realDelta);

    bool covering() const;
    // Frames in which an advert covered the game: they ran no game frame but were frames of the run.
    std::uint64_t coveredFrames() const { return coveredFrames_; }

  private:
    void Suspend(bool suspended);

    World& world_;
    bool suspended_ = false;
    std::uint64_t coveredFrames_ = 0;
};

} // namespace engine
