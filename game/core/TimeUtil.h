#pragma once
#include <string>

namespace lampfall {

class TimeUtil {
  public:
    // A stored total time as "HH:MM:SS", from the seconds rounded to the nearest millisecond. The
    // hours go on past a day (1000 hours show as 1000:00:00): a total played must not wrap.
    static std::string SecondsToHMS(float seconds);
};

} // namespace lampfall
