#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Unsubscribes when it goes out of scope (or on reset()).
class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> undo) : undo_(std::move(undo)) {}
    Connection(Connection&& o) noexcept : undo_(std::exchange(o.undo_, nullptr)) {}
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            reset();
            undo_ = std::exchange(o.undo_, nullptr);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { reset(); }
    void reset() {
        if (undo_) std::exchange(undo_, nullptr)();
    }

private:
    std::function<void()> undo_;
};

// An event with listeners. `bind` adds a listener for the signal's whole
// life (what a scene's wiring does); `connect` returns a Connection.
template <class... Args>
class Signal {
public:
    Signal() = default;
    // A copied signal (a cloned button) keeps the listeners but not the
    // connections of the original.
    Signal(const Signal& o) : state_(std::make_shared<State>(*o.state_)) {}
    Signal& operator=(const Signal& o) {
        if (this != &o) state_ = std::make_shared<State>(*o.state_);
        return *this;
    }

    void bind(std::function<void(Args...)> fn) { add(std::move(fn)); }

    [[nodiscard]] Connection connect(std::function<void(Args...)> fn) {
        const std::uint64_t id = add(std::move(fn));
        std::weak_ptr<State> weak = state_;
        return Connection([weak, id] {
            if (auto s = weak.lock()) {
                auto& l = s->listeners;
                l.erase(std::remove_if(l.begin(), l.end(),
                                       [id](const Listener& x) { return x.id == id; }),
                        l.end());
            }
        });
    }

    void emit(Args... args) const {
        // A listener may add or remove listeners while the signal fires.
        auto snapshot = state_->listeners;
        for (auto& l : snapshot) l.fn(args...);
    }
    void clear() { state_->listeners.clear(); }
    std::size_t size() const { return state_->listeners.size(); }

private:
    struct Listener {
        std::uint64_t id;
        std::function<void(Args...)> fn;
    };
    struct State {
        std::vector<Listener> listeners;
        std::uint64_t next = 1;
    };
    std::uint64_t add(std::function<void(Args...)> fn) {
        const std::uint64_t id = state_->next++;
        state_->listeners.push_back({id, std::move(fn)});
        return id;
    }
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
