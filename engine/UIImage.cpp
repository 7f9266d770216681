/*
 * Emits one tinted quad over the object's UIRect, or a centred 100 by 100 square without one.
 */
#include "engine/UIImage.h"

#include "engine/GameObject.h"
#include "engine/UIRect.h"

namespace engine {

void UIImage::PopulateMesh(UIMesh& mesh) const {
    const UIRect* rect = gameObject().GetComponent<UIRect>();
    mesh.AddQuad(rect ? rect->LocalRect() : Rect{-50, -50, 100, 100}, color);
}

} // namespace engine
