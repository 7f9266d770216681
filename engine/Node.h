#pragma once
// A scene object's placement: local position, rotation and scale under a parent, and the ordered
// children. World values are derived through the parents each time they are asked for.
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

class Node {
public:
    explicit Node(GameObject& owner) : owner_(&owner) {}
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One();

    Vector3 position() const; // world
    void SetPosition(Vector3 world);
    Quaternion rotation() const; // world
    void SetRotation(Quaternion world);
    Vector3 lossyScale() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // Turns the node about a world point and axis, moving and rotating it.
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }

    Node* parent() const { return parent_; }
    // A destroyed child leaves this list at once: code that destroys children while walking them
    // walks a copy of the list.
    const std::vector<Node*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Node* GetChild(int i) const { return children_.at(static_cast<std::size_t>(i)); }
    Node* Find(std::string_view childName) const;
    bool IsChildOf(const Node& ancestor) const;

    // Keeps the world placement when asked (the default for objects moved between holders).
    void SetParent(Node* parent, bool worldPositionStays = true);

private:
    friend class World;
    void Detach();
    GameObject* owner_;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
};

} // namespace engine
