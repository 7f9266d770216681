#pragma once
// The program's last line of defence: no exception leaves main. One that reaches here (memory ran
// out, a library gave up) is reported, and the run ends with the status of a failed run.
#include <functional>
#include <iosfwd>

namespace lampfall {

// The program's own status, or kExitFailed after an exception, with one line on `errors` saying why.
int RunGuarded(const std::function<int()>& program, std::ostream& errors);

} // namespace lampfall
