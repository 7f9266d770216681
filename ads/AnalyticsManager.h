#pragma once
#include "platform/Component.h"

namespace lampfall {

// The analytics wrapper's place in the registry. Forwarding user facts and transactions arrives
// with the analytics work; nothing in the game calls it.
class AnalyticsManager : public engine::ComponentOf<AnalyticsManager> {};

} // namespace lampfall
