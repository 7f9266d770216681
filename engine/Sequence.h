#pragma once
// Sequences: timed behaviour written as one straight routine, action / wait / action, owned by a
// component and resumed by the engine once a frame. They are stackless C++20 coroutines: a helper
// that waits is itself a Sequence and is co_awaited.
//
//   Sequence Block::Fail() {
//       while (on) {
//           co_await Blink();
//           co_await wait::Seconds(world().random().Range(0.1f, 0.15f));
//       }
//   }
//
// Every wait lasts at least until the next frame, except EndOfFrame, which resumes after this
// frame's drawing.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Component;
struct SequenceRoot;

enum class WaitKind : std::uint8_t { None, Seconds, RealSeconds, NextFrame, EndOfFrame, While, Child };

class Sequence {
public:
    struct promise_type {
        SequenceRoot* root = nullptr;
        std::coroutine_handle<> continuation;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    // Awaiting a sequence runs it as a step of the awaiting one, resuming the caller when it ends.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    Handle release() { return std::exchange(h_, {}); }

private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// What a suspended sequence is waiting for.
struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;           // game or real time for the timed waits
    std::uint64_t frame = 0;    // the frame the wait began in (EndOfFrame: the frame it resumes at)
    bool (*predicate)(const void*) = nullptr;
    const void* predicateContext = nullptr;
};

// One started sequence with all the sequences it awaits.
struct SequenceRoot {
    Component* owner = nullptr;
    Sequence::Handle top;
    std::coroutine_handle<> leaf; // the innermost sequence, the one waiting
    WaitState wait;
    bool running = false;
    bool stopped = false;
    bool done = false;
};

namespace detail {
void BeginWait(SequenceRoot* root, WaitKind kind, double duration);
void BeginWhile(SequenceRoot* root, bool (*predicate)(const void*), const void* context);
} // namespace detail

namespace wait {

struct TimedWait {
    WaitKind kind;
    double duration;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().root->leaf = h;
        detail::BeginWait(h.promise().root, kind, duration);
    }
    void await_resume() const noexcept {}
};

// Game time: stands still while the time scale is 0.
inline TimedWait Seconds(double s) { return {WaitKind::Seconds, s}; }
inline TimedWait RealSeconds(double s) { return {WaitKind::RealSeconds, s}; }
inline TimedWait NextFrame() { return {WaitKind::NextFrame, 0}; }
inline TimedWait EndOfFrame() { return {WaitKind::EndOfFrame, 0}; }

// Waits at least until the next frame, then until the predicate reads false.
template <class Predicate> struct WhileWait {
    Predicate predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().root->leaf = h;
        detail::BeginWhile(
            h.promise().root, [](const void* p) { return (*static_cast<const Predicate*>(p))(); },
            &predicate);
    }
    void await_resume() const noexcept {}
};
template <class Predicate> WhileWait<Predicate> While(Predicate p) { return {std::move(p)}; }

} // namespace wait
} // namespace engine
