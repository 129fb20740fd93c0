/*
 * Wraps the three possible answers to an advert request in one gate: each ask() takes a new id,
 * and an answer passes only if its id is still the newest.
 */
#include "economy/RewardedRequest.h"

#include "engine/platform/Log.h"
#include "services/MobAdsNetwork.h"

namespace tidy {

void RewardedRequest::ask(std::function<void()> success, std::function<void()> fail,
                          std::function<void()> closedEarly) {
    const std::uint64_t id = ++state_->id;
    state_->answered = false;
    const std::weak_ptr<State> weak = state_;
    auto once = [weak, id](const std::function<void()>& answer) {
        auto state = weak.lock();
        if (!state || state->id != id || state->answered) return;
        // Marked before the call: an answer may itself call ask(), and marking afterwards would
        // close that new request.
        state->answered = true;
        if (answer) answer();
    };
    auto onSuccess = [once, success] { once(success); };
    auto onFail = [once, fail] { once(fail); };
    auto onClosed = [once, closedEarly] { once(closedEarly); };
    if (MobAdsNetwork* net = MobAdsNetwork::instance.get()) {
        net->ShowRewardedAd(onSuccess, onFail, onClosed);
    } else {
        engine::Log::error("Rewarded video: there is no ad service in this run");
        onFail();
    }
}

}  // namespace tidy
