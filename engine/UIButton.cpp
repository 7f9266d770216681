#include "engine/UIButton.h"

namespace engine {

void UIButton::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    // An action may change the list (a button that rebinds itself); walk a copy.
    const auto actions = onClick;
    for (const auto& action : actions)
        if (action) action();
}

} // namespace engine
