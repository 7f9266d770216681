#pragma once
// Tweens: one value animated from what it is when the tween is made towards a target, over a
// duration, on game time (the default) or real time. A tween is bound to its target's lifetime
// and quietly ends when the target is destroyed. Tweens are started and forgotten.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Tween {
public:
    using Values = std::array<float, 4>;

    Tween& SetEase(Ease e) {
        ease_ = e;
        return *this;
    }
    Tween& SetRealTime(bool real = true) {
        realTime_ = real;
        return *this;
    }
    // Every step lands on whole units.
    Tween& SetSnapping(bool snap = true) {
        snapping_ = snap;
        return *this;
    }
    Tween& OnUpdate(std::function<void()> f) {
        onUpdate_ = std::move(f);
        return *this;
    }
    Tween& OnComplete(std::function<void()> f) {
        onComplete_ = std::move(f);
        return *this;
    }

    bool realTime() const { return realTime_; }
    float duration() const { return duration_; }
    double elapsed() const { return elapsed_; }

    // Advances by dt; false once the tween is over (completed, or its target is gone).
    bool Advance(float dt);

private:
    friend class Tweens;
    Handle target_;
    std::function<void(const Values&)> set_;
    Values from_{}, to_{};
    int count_ = 1;
    float duration_ = 0;
    double elapsed_ = 0;
    Ease ease_ = Ease::OutQuad;
    bool realTime_ = false, snapping_ = false;
    std::function<void()> onUpdate_, onComplete_;
};

// How each kind of tweened value packs into four floats.
template <class T> struct TweenValue;
template <> struct TweenValue<float> {
    static constexpr int count = 1;
    static Tween::Values Pack(float v) { return {v, 0, 0, 0}; }
    static float Unpack(const Tween::Values& v) { return v[0]; }
};
template <> struct TweenValue<Vector2> {
    static constexpr int count = 2;
    static Tween::Values Pack(Vector2 v) { return {v.x, v.y, 0, 0}; }
    static Vector2 Unpack(const Tween::Values& v) { return {v[0], v[1]}; }
};
template <> struct TweenValue<Vector3> {
    static constexpr int count = 3;
    static Tween::Values Pack(Vector3 v) { return {v.x, v.y, v.z, 0}; }
    static Vector3 Unpack(const Tween::Values& v) { return {v[0], v[1], v[2]}; }
};
template <> struct TweenValue<Color> {
    static constexpr int count = 4;
    static Tween::Values Pack(Color c) { return {c.r, c.g, c.b, c.a}; }
    static Color Unpack(const Tween::Values& v) { return {v[0], v[1], v[2], v[3]}; }
};

class Tweens {
public:
    // The general form: any value through a getter and a setter, bound to `target`'s lifetime.
    template <class T, class Get, class Set>
    Tween& To(const Object& target, Get get, Set set, T to, float duration) {
        auto t = std::make_unique<Tween>();
        t->target_ = target.handle();
        t->from_ = TweenValue<T>::Pack(get());
        t->to_ = TweenValue<T>::Pack(to);
        t->count_ = TweenValue<T>::count;
        t->duration_ = duration;
        t->set_ = [set = std::move(set)](const Tween::Values& v) { set(TweenValue<T>::Unpack(v)); };
        return Add(std::move(t));
    }

    // Advances game-time tweens by gameDelta and real-time ones by realDelta.
    void Advance(float gameDelta, float realDelta);
    std::size_t count() const { return running_.size(); }
    // Whether the next frame moves any tween: a game-time one stands still while game time does.
    bool Due(bool gameTimeStopped) const;
    void Clear() { running_.clear(); }

private:
    Tween& Add(std::unique_ptr<Tween> t);
    std::vector<std::unique_ptr<Tween>> running_;
};

class Node;

// The tweens most animations are made of, bound to the node's object. Game time unless the caller
// makes them real-time.
namespace tween {
Tween& LocalPosition(Node& node, Vector3 to, float duration);
Tween& LocalScale(Node& node, Vector3 to, float duration);
Tween& LocalY(Node& node, float to, float duration);
} // namespace tween

} // namespace engine
