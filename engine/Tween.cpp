#include "engine/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

bool Tween::Advance(float dt) {
    if (!ObjectTable::Resolve(target_)) return false;
    elapsed_ += dt;
    // Summed frame times fall a hair short of a whole duration; that hair is not a frame.
    const bool over = duration_ <= 0 || elapsed_ + 1e-6 >= duration_;
    const float t = over ? 1.0f : static_cast<float>(elapsed_ / duration_);
    const float k = Evaluate(ease_, t);
    Values v{};
    for (int i = 0; i < count_; ++i) {
        v[i] = Lerp(from_[i], to_[i], k);
        if (snapping_) v[i] = std::round(v[i]);
    }
    set_(v);
    if (onUpdate_) onUpdate_();
    if (t < 1) return true;
    // The completion may start another tween; it is taken up from the next frame.
    if (onComplete_ && ObjectTable::Resolve(target_)) onComplete_();
    return false;
}

Tween& Tweens::Add(std::unique_ptr<Tween> t) {
    running_.push_back(std::move(t));
    return *running_.back();
}

bool Tweens::Due(bool gameTimeStopped) const {
    return std::any_of(running_.begin(), running_.end(),
                       [&](const auto& t) { return t->realTime_ || !gameTimeStopped; });
}

void Tweens::Advance(float gameDelta, float realDelta) {
    // Index loop: callbacks may start tweens, which are appended and wait for the next frame.
    const std::size_t n = running_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Tween& t = *running_[i];
        if (!t.Advance(t.realTime_ ? realDelta : gameDelta)) running_[i].reset();
    }
    std::erase(running_, nullptr);
}

namespace tween {

Tween& LocalPosition(Node& node, Vector3 to, float duration) {
    const Ref<Node> n = node;
    return node.gameObject().world().tweens().To<Vector3>(
        node.gameObject(), [n] { return n->localPosition; }, [n](Vector3 p) { n->localPosition = p; }, to, duration);
}

Tween& LocalScale(Node& node, Vector3 to, float duration) {
    const Ref<Node> n = node;
    return node.gameObject().world().tweens().To<Vector3>(
        node.gameObject(), [n] { return n->localScale; }, [n](Vector3 s) { n->localScale = s; }, to, duration);
}

Tween& LocalY(Node& node, float to, float duration) {
    const Ref<Node> n = node;
    return node.gameObject().world().tweens().To<float>(
        node.gameObject(), [n] { return n->localPosition.y; }, [n](float y) { n->localPosition.y = y; }, to,
        duration);
}

} // namespace tween
} // namespace engine
