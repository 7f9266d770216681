#pragma once
#include <string>

namespace lampfall {

class TimeUtil {
  public:
    // A stored total time as "HH:MM:SS" within the day (whole days are not shown), from the
    // seconds rounded to the nearest millisecond.
    static std::string SecondsToHMS(float seconds);
};

} // namespace lampfall
