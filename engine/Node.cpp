/*
 * Derives world placement by climbing the parent chain, and stores world values by converting them
 * to local ones. Nothing is cached, so a change to a parent shows in its descendants at the next
 * read, and each read costs the depth of the node. SetParent keeps both sides of the link in step,
 * the parent pointer and the parent's child list, and then tells the world.
 */
#include "engine/Node.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

Vector3 Node::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Node::SetPosition(Vector3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Node::rotation() const {
    return parent_ ? (parent_->rotation() * localRotation).Normalized() : localRotation;
}

void Node::SetRotation(Quaternion world) {
    if (!parent_) {
        localRotation = world;
        return;
    }
    const Quaternion p = parent_->rotation();
    // Negating x, y and z inverts a rotation only while the quaternion has unit length.
    const Quaternion inverse{-p.x, -p.y, -p.z, p.w};
    localRotation = (inverse * world).Normalized();
}

Vector3 Node::lossyScale() const {
    // Rotation is ignored: under a parent scaled (2, 1), a child turned 90 degrees still reports
    // (2, 1), although it is stretched along its own y.
    return parent_ ? parent_->lossyScale() * localScale : localScale;
}

Vector3 Node::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then move. With scale 2, a 90 degree turn about z and position (5, 0),
    // the point (1, 0) becomes (2, 0), (0, 2), then (5, 2). InverseTransformPoint undoes these
    // steps in reverse.
    const Vector3 here = localRotation.Rotate(local * localScale) + localPosition;
    return parent_ ? parent_->TransformPoint(here) : here;
}

Vector3 Node::InverseTransformPoint(Vector3 world) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Quaternion inverse{-localRotation.x, -localRotation.y, -localRotation.z, localRotation.w};
    const Vector3 unrotated = inverse.Rotate(inParent - localPosition);
    // A zero scale flattens its axis and has no inverse, so that coordinate becomes 0 instead of
    // infinity or NaN.
    auto divide = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
    return {divide(unrotated.x, localScale.x), divide(unrotated.y, localScale.y),
            divide(unrotated.z, localScale.z)};
}

void Node::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    const Quaternion q = Quaternion::AngleAxis(degrees, axis);
    SetPosition(point + q.Rotate(position() - point));
    SetRotation((q * rotation()).Normalized());
}

// Looks at direct children only; among equal names the first in the list wins.
Node* Node::Find(std::string_view childName) const {
    for (Node* c : children_)
        if (c->gameObject().name == childName) return c;
    return nullptr;
}

bool Node::IsChildOf(const Node& ancestor) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == &ancestor) return true;
    return false;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    // A node may not go under itself or its own descendant: the loop would make every climb
    // through the parents endless.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    // Read before Detach, since both values depend on the old parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const bool wasRoot = parent_ == nullptr;
    Detach();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        // Only position and rotation are kept; localScale stays as it is, so the world size can
        // change with the new parent.
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    gameObject().world().OnReparented(gameObject(), wasRoot);
}

void Node::Detach() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

} // namespace engine
