#include "engine/sdl/SdlPacer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/sdl/SdlVideo.h"

namespace engine {

SdlPacer::SdlPacer(const SdlVideo& video, SdlPacerSettings settings)
    : period_(1.0 / std::max(settings.framesPerSecond, 1.0)),
      refreshPeriod_(1.0 / (video.refreshRate() > 0 ? video.refreshRate() : 60)),
      probeFrames_(settings.probeFrames), sleeps_(settings.sleeps),
      vsync_(video.vsyncRequested() ? Vsync::Probing : Vsync::Absent) {
    Restart();
}

double SdlPacer::Now() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlPacer::Restart() {
    last_ = Now();
    next_ = last_ + period_;
}

// Presents that wait for the display take close to a refresh each; a driver that ignores the
// request returns at once.
void SdlPacer::Judge(double interval) {
    probe_.push_back(interval);
    if (static_cast<int>(probe_.size()) < probeFrames_) return;
    std::nth_element(probe_.begin(), probe_.begin() + probe_.size() / 2, probe_.end());
    const double median = probe_[probe_.size() / 2];
    vsync_ = median >= 0.75 * refreshPeriod_ ? Vsync::Trusted : Vsync::Absent;
    probe_.clear();
    Log::Write(vsync_ == Vsync::Trusted ? "pacing: vsync"
                                        : "pacing: vsync not effective, limiting the frame rate");
}

void SdlPacer::SleepUntil(double when) const {
    const double wait = when - Now();
    if (wait > 0.0005) SDL_Delay(static_cast<Uint32>(wait * 1000));
}

// An event in the queue (or one that comes) ends the wait at once; it is left for the next poll.
void SdlPacer::WaitForEvents(double seconds) const {
    const int ms = static_cast<int>(std::ceil(std::min(seconds, kLongestIdle) * 1000));
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

double SdlPacer::Pace(double idleSeconds) {
    double now = Now();
    if (!sleeps_) {
        // Paced by the caller: only measured.
    } else if (idleSeconds > period_ && vsync_ != Vsync::Probing) {
        // Nothing presented, so nothing waits for the display either; the frame rate's schedule
        // starts again from the wake-up.
        WaitForEvents(idleSeconds);
        now = Now();
        next_ = now + period_;
    } else if (vsync_ == Vsync::Probing) {
        Judge(now - last_);
    } else if (vsync_ == Vsync::Absent) {
        // The schedule is absolute, so sleeping a little short or long evens out over frames; a
        // frame that ran late restarts it rather than rushing to catch up.
        if (now < next_) {
            SleepUntil(next_);
            now = Now();
        }
        next_ = now - next_ > period_ ? now + period_ : next_ + period_;
    } else if (now - last_ < 0.5 * refreshPeriod_) {
        // Trusted vsync that stopped waiting (a hidden window on some drivers): never spin.
        SleepUntil(last_ + refreshPeriod_);
        now = Now();
    }
    const double delta = now - last_;
    last_ = now;
    return delta;
}

} // namespace engine
