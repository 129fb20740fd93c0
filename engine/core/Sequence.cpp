/*
 * Turns each chained call into a Step and hands it to the TweenManager under this sequence's id.
 * The last argument of addStep tells the two forms apart: false for a step after the earlier ones,
 * true for one alongside the last. A default-made Sequence has no manager, and its calls do
 * nothing but return it.
 */
#include "engine/core/Sequence.h"

#include <algorithm>

#include "engine/core/TweenManager.h"

namespace engine {

Sequence& Sequence::append(Tween step) {
    if (manager_) {
        TweenManager::Step s;
        s.kind = TweenManager::Step::Kind::Child;
        s.child = step.id();
        manager_->addStep(id_, std::move(s), false);
    }
    return *this;
}

Sequence& Sequence::join(Tween step) {
    if (manager_) {
        TweenManager::Step s;
        s.kind = TweenManager::Step::Kind::Child;
        s.child = step.id();
        manager_->addStep(id_, std::move(s), true);
    }
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (manager_) {
        TweenManager::Step s;
        s.kind = TweenManager::Step::Kind::Interval;
        // A negative wait counts as none.
        s.seconds = std::max(0.0f, seconds);
        manager_->addStep(id_, std::move(s), false);
    }
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> call) {
    if (manager_) {
        TweenManager::Step s;
        // Only call is filled in; kind keeps the default of Step.
        s.call = std::move(call);
        manager_->addStep(id_, std::move(s), false);
    }
    return *this;
}

Sequence& Sequence::joinCallback(std::function<void()> call) {
    if (manager_) {
        TweenManager::Step s;
        s.call = std::move(call);
        manager_->addStep(id_, std::move(s), true);
    }
    return *this;
}

}  // namespace engine
