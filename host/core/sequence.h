#pragma once
// Timed sequences: C++20 coroutines that a behaviour starts and the World resumes.
//
//   host::Sequence Fly() {
//       co_await host::WaitForSeconds{2};   // scaled game time
//       co_await host::NextFrame{};
//       co_await Land();                    // a nested sequence runs to its end first
//   }
//   StartCoroutine(Fly());
//
// A sequence runs at once up to its first wait. It ends with its owner's object (deactivation
// or destruction) or with the scene.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace host {

struct SequenceRunner;

enum class WaitKind { None, NextFrame, Seconds, PhysicsStep, EndOfFrame, Until };

class Sequence {
public:
    struct promise_type {
        SequenceRunner* runner = nullptr;
        std::coroutine_handle<> continuation; // the sequence awaiting this one
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (h_) h_.destroy();
    }

    explicit operator bool() const { return bool(h_); }
    Handle release() { return std::exchange(h_, {}); }

    // Awaiting a sequence runs it inside the awaiting one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume();

private:
    Handle h_;
};

namespace detail {
// Registers the wait on the runner of the sequence being resumed.
void setWait(std::coroutine_handle<Sequence::promise_type> h, WaitKind kind, double seconds,
             std::function<bool()> predicate = {});
} // namespace detail

template <WaitKind K>
struct SimpleWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) { detail::setWait(h, K, 0); }
    void await_resume() const noexcept {}
};

// Resume in the next frame (after the Update pass).
struct NextFrame : SimpleWait<WaitKind::NextFrame> {};
// Resume after the next physics step.
struct WaitForFixedUpdate : SimpleWait<WaitKind::PhysicsStep> {};
// Resume after this frame's GUI, before destructions.
struct WaitForEndOfFrame : SimpleWait<WaitKind::EndOfFrame> {};

// Resume once this much scaled game time has passed (never in the same frame).
struct WaitForSeconds {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) {
        detail::setWait(h, WaitKind::Seconds, seconds);
    }
    void await_resume() const noexcept {}
};

// Resume in the first frame (after the Update pass) in which the predicate holds.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) {
        detail::setWait(h, WaitKind::Until, 0, predicate);
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate(); }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) {
        detail::setWait(h, WaitKind::Until, 0, [p = predicate] { return !p(); });
    }
    void await_resume() const noexcept {}
};

// What StartCoroutine returns: enough to stop that sequence later.
struct SequenceHandle {
    unsigned long long id = 0;
    explicit operator bool() const { return id != 0; }
};

} // namespace host
