/*
 * Hides the replaced heading while this component is enabled and shows it again on disabling; an
 * unset reference is skipped.
 */
#include "game/ui/HeadingHandOver.h"

namespace lampfall {

void HeadingHandOver::OnEnable() {
    if (replaced) replaced->SetActive(false);
}

void HeadingHandOver::OnDisable() {
    if (replaced) replaced->SetActive(true);
}

} // namespace lampfall
