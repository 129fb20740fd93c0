#pragma once

#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "engine/core/Tracked.h"

namespace engine {

// A reference to an object or component that may outlive it. It reads as
// empty (false, get() == nullptr) as soon as the target is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* item) : id_(item ? item->trackedId() : TrackedId{}) {}
    Handle(T& item) : id_(item.trackedId()) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Handle(const Handle<U>& other) : Handle(other.get()) {}

    T* get() const {
        Tracked* t = Tracked::resolve(id_);
        return t ? static_cast<T*>(t) : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }

    TrackedId id() const { return id_; }
    void reset() { id_ = {}; }
    bool operator==(const Handle& o) const { return id_ == o.id_; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    // For clones: point at the copy of the target when it was copied too.
    template <class Map>
    void remap(const Map& map) {
        auto it = map.find(id_.index);
        if (it != map.end() && it->second.first == id_) {
            id_ = it->second.second;
        }
    }

private:
    T& deref() const {
        T* p = get();
        if (!p) {
            std::fputs("engine: use of an empty handle\n", stderr);
            std::abort();
        }
        return *p;
    }

    TrackedId id_;
};

}  // namespace engine
