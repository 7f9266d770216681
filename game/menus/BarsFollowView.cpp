/*
 * Copies one camera's clear colour onto the shared background camera each update, while both
 * exist.
 */
#include "game/menus/BarsFollowView.h"

#include "game/menus/AspectUtility.h"

namespace lampfall {

void BarsFollowView::Update() {
    if (view && AspectUtility::backgroundCam)
        AspectUtility::backgroundCam->backgroundColor = view->backgroundColor;
}

} // namespace lampfall
