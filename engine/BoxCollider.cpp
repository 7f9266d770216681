/*
 * Tests a world point in the node's local space, so the box follows the node's transform; its
 * edges count as inside.
 */
#include "engine/BoxCollider.h"

#include <cmath>

#include "engine/Node.h"

namespace engine {

bool BoxCollider::ContainsWorldPoint(Vector3 world) const {
    // The node's own z replaces the point's, so depth plays no part in a hit.
    Vector3 local = node().InverseTransformPoint({world.x, world.y, node().position().z});
    local.x -= offset.x;
    local.y -= offset.y;
    return std::abs(local.x) <= size.x / 2 && std::abs(local.y) <= size.y / 2;
}

} // namespace engine
