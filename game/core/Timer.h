#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/UIText.h"

namespace lampfall {

// The game clock: the game time played in this game, shown as minutes and seconds (hours and
// minutes from the first hour on). It runs on game time, so a pause holds it.
class Timer : public engine::ComponentOf<Timer> {
  public:
    engine::Ref<engine::UIText> timeText;
    static float timeStamp; // added to the played time for display; 0 in normal play
    static bool usingTimer; // the clock runs
    static float timeLeft;  // the total last shown
    static float timespend; // game time played while the clock ran

    void Start() override;
    void Update() override;
    double SecondsUntilUpdateDue() const override;

    // Starts the clock if it is stopped; a running clock is left as it is.
    void SetTimer(float time);
    void ResetTimer();
    void SetUIText();

    // Whole hours, minutes, seconds and hundredths of a time in seconds.
    static void GetTimeValues(float time, float& hours, float& minutes, float& seconds, float& miniseconds);
    // The label for a time: "MM:SS" below an hour, "H:M" unpadded from an hour on.
    static std::string ClockText(float time);
};

} // namespace lampfall
