#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace tidy {

// One rewarded advert asked for at a time. The ad service may answer at
// once, later, twice or never (an advert closed early); only the first answer
// to the newest request is passed on, so a late or repeated answer to an old
// one pays nothing. An advert closed before its reward is an answer too.
class RewardedRequest {
public:
    // Asks the ad service (fails at once when the run has none).
    void ask(std::function<void()> success, std::function<void()> fail,
             std::function<void()> closedEarly);
    // Ends the open request: its answer, if one still comes, is dropped.
    void drop() { state_->answered = true; }

private:
    struct State {
        std::uint64_t id = 0;
        bool answered = true;
    };
    // Shared with the callbacks, which may outlive the component holding this.
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace tidy
