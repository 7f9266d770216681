#pragma once
// Frame pacing. Where presenting waits for the display (an accelerated renderer with vsync whose
// presents are seen to take a refresh), the display paces the loop; otherwise, as with the software
// renderer which ignores vsync, frames are held to a fixed rate by sleeping out the rest of each
// frame. Either way the loop never spins a core. A frame after which nothing is due for longer than
// a frame (nothing moves on the screen) is followed by a sleep on the window's events instead, so
// an idle screen wakes only when its next step comes or the player does something.
#include <cstdint>
#include <vector>

namespace engine {

class SdlVideo;

struct SdlPacerSettings {
    double framesPerSecond = 60;
    int probeFrames = 30; // frames watched before vsync is trusted
    // False where the caller's frames are paced already (a browser calls each from its animation
    // callback): only measure, never sleep, since a sleep there would stall the page.
    bool sleeps = true;
};

class SdlPacer {
public:
    explicit SdlPacer(const SdlVideo& video, SdlPacerSettings settings = {});

    // Call once a frame, after presenting, with the real seconds until the next frame has anything
    // to do (0: it has, at the frame rate). Returns the real seconds since the previous call: the
    // delta for the next World::RunFrame.
    double Pace(double idleSeconds = 0);
    // After a pause (a hidden window, a long load): the next delta starts from now.
    void Restart();

    bool vsyncTrusted() const { return vsync_ == Vsync::Trusted; }

private:
    enum class Vsync : std::uint8_t { Probing, Trusted, Absent };
    double Now() const;
    void Judge(double interval);
    void SleepUntil(double when) const;

    void WaitForEvents(double seconds) const;

    // The longest sleep: the world's clocks take at most a third of a second a frame, so a longer
    // one would leave them behind the wall's.
    static constexpr double kLongestIdle = 0.25;

    double period_;        // the limiter's frame time
    double refreshPeriod_; // the display's
    int probeFrames_;
    bool sleeps_;
    Vsync vsync_;
    double last_ = 0; // when the previous frame ended
    double next_ = 0; // when the limiter lets the next frame end
    std::vector<double> probe_;
};

} // namespace engine
