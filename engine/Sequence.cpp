/*
 * Hands control between nested sequences: awaiting one starts it at once, and its end resumes the
 * parent.
 */
#include "engine/Sequence.h"

namespace engine {

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) return p.continuation;
    if (p.root) p.root->done = true;
    // The outermost sequence has ended: control returns to whoever called resume.
    return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
    SequenceRoot* root = parent.promise().root;
    h_.promise().root = root;
    h_.promise().continuation = parent;
    root->leaf = h_;
    return h_;
}

} // namespace engine
