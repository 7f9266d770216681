#include "app/RunGuarded.h"

#include <exception>
#include <new>
#include <ostream>

#include "app/Options.h"

namespace lampfall {

// The messages are fixed texts: with the memory gone, making a new string may fail again.
int RunGuarded(const std::function<int()>& program, std::ostream& errors) {
    try {
        return program();
    } catch (const std::bad_alloc&) {
        errors << "lampfall: out of memory; the run stops\n";
    } catch (const std::exception& fault) {
        errors << "lampfall: the run stops on an unexpected fault: " << fault.what() << '\n';
    } catch (...) {
        errors << "lampfall: the run stops on an unexpected fault\n";
    }
    errors.flush();
    return kExitFailed;
}

} // namespace lampfall
