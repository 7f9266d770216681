/*
 * Holds the storage for the shared instance reference that Awake sets.
 */
#include "light/LampResque.h"

namespace lampfall {

engine::Ref<LampResque> LampResque::Instance;

} // namespace lampfall
