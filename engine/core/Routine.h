#pragma once

#include <coroutine>
#include <cstdint>
#include <utility>

namespace engine {

// What a suspended routine is waiting for.
struct RoutineWait {
    enum class Kind { None, Frame, GameTime, RealTime, Child, Wake };
    Kind kind = Kind::None;
    double until = 0;              // clock value at which it may go on
    std::uint64_t afterFrame = 0;  // never resumes in the frame it waited in
    std::uint64_t token = 0;       // Wake: what RoutineScheduler::wake must name
    bool completed = false;        // Wake: the awaited thing ran to its end
};

// A cooperative timed routine: a C++20 coroutine that waits with
// `co_await waitSeconds(s)`, `co_await waitRealSeconds(s)`,
// `co_await nextFrame()`, `co_await anotherRoutine()` or `co_await tween`
// (see Tween). It is started by a
// component (Component::startRoutine) and owned by the engine's scheduler,
// which destroys it when it ends, is stopped or its owner goes away.
class Routine {
public:
    struct promise_type {
        // Declared so that GCC 12 never builds the promise from the
        // coroutine's arguments.
        promise_type() {}
        ~promise_type() {
            if (child) child.destroy();
        }
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto parent = h.promise().parent;
                if (parent) return parent;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        RoutineWait wait;
        std::coroutine_handle<promise_type> child;   // owned: a routine awaited by this one
        std::coroutine_handle<promise_type> parent;  // not owned
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it at once inside the caller and goes on when
    // it ends.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            parentOf = parent;
            parent.promise().child = child;
            parent.promise().wait = {RoutineWait::Kind::Child, 0, 0};
            child.promise().parent = parent;
            return child;
        }
        void await_resume() noexcept;
        Handle parentOf = {};
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct WaitAwaiter {
    RoutineWait::Kind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Waits this long in game time (frozen while the time scale is 0).
inline WaitAwaiter waitSeconds(double seconds) {
    return {RoutineWait::Kind::GameTime, seconds};
}
// Waits this long in real time.
inline WaitAwaiter waitRealSeconds(double seconds) {
    return {RoutineWait::Kind::RealTime, seconds};
}
// Goes on in the next frame.
inline WaitAwaiter nextFrame() {
    return {RoutineWait::Kind::Frame, 0};
}

}  // namespace engine
