#include "game/core/Timer.h"

#include <cmath>
#include <cstdio>

#include "engine/World.h"

namespace lampfall {

float Timer::timeStamp = 0;
bool Timer::usingTimer = false;
float Timer::timeLeft = 0;
float Timer::timespend = 0;

void Timer::Start() {
    world().time().timeScale = 1;
    SetTimer(0);
    timeStamp = 0;
}

// The label shows the time before this frame is added, so it lags the count by one frame.
void Timer::Update() {
    if (!usingTimer) return;
    SetUIText();
    timespend += world().time().deltaTime;
}

// The clock counts every frame of game time it runs.
double Timer::SecondsUntilUpdateDue() const {
    return usingTimer && world().time().timeScale > 0 ? 0 : engine::kNeverDue;
}

void Timer::SetTimer(float time) {
    if (usingTimer) return;
    usingTimer = true;
    timeStamp = timespend + time;
}

void Timer::ResetTimer() {
    SetTimer(0);
    timeStamp = 0;
    timespend = 0;
    if (timeText) timeText->text = "00:00";
}

void Timer::SetUIText() {
    timeLeft = timeStamp + timespend;
    if (timeText) timeText->text = ClockText(timeLeft);
}

void Timer::GetTimeValues(float time, float& hours, float& minutes, float& seconds, float& miniseconds) {
    hours = std::trunc(time / 3600);
    minutes = std::trunc((time - hours * 3600) / 60);
    seconds = std::trunc(time - hours * 3600 - minutes * 60);
    miniseconds = std::trunc((time - hours * 3600 - minutes * 60 - seconds) * 100);
}

// The parts are whole numbers held in floats; they print without decimals whatever their size.
std::string Timer::ClockText(float time) {
    float hours, minutes, seconds, hundredths;
    GetTimeValues(time, hours, minutes, seconds, hundredths);
    char text[96];
    if (hours > 0)
        std::snprintf(text, sizeof text, "%.0f:%.0f", hours, minutes);
    else
        std::snprintf(text, sizeof text, "%02.0f:%02.0f", minutes, seconds);
    return text;
}

} // namespace lampfall
