#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "services/ads/AdPresenter.h"
#include "services/ads/AdsSdk.h"

namespace tidy {

// A stand-in for the mobile ads SDK on the desktop: initialisation and loads
// complete on a worker thread after a short delay, like network requests,
// and show our own art through an AdPresenter. It can be told to fill every
// request, fill none, or fill but fail to show.
//
// The delays are counted in the engine's real time, not read from the system
// clock: a request's answer arrives in the frame its delay ends, so a run
// with a fixed frame time sees its adverts at the same frames every time.
class DesktopAdsSdk : public AdsSdk {
public:
    enum class FillMode { Fill, NoFill, ShowFail };

    struct Options {
        double initDelaySeconds = 0.4;
        double loadDelaySeconds = 0.6;
        FillMode fill = FillMode::Fill;
    };

    DesktopAdsSdk();
    explicit DesktopAdsSdk(Options options);
    ~DesktopAdsSdk() override;
    DesktopAdsSdk(const DesktopAdsSdk&) = delete;
    DesktopAdsSdk& operator=(const DesktopAdsSdk&) = delete;

    // "fill", "nofill" or "showfail".
    static std::optional<FillMode> parseFillMode(std::string_view name);
    static std::string_view toString(FillMode mode);

    void initialize(std::function<void()> onComplete) override;
    void setIosAppPauseOnBackground(bool) override {}
    void setMediationConsent(bool consent) override { mediationConsent_ = consent; }

    void setFillMode(FillMode mode) { fill_.store(mode); }
    FillMode fillMode() const { return fill_.load(); }
    // Without a presenter a shown advert opens and closes at once, watched.
    void setPresenter(std::shared_ptr<AdPresenter> presenter) { presenter_ = std::move(presenter); }
    // Blocks until the worker has done every job handed to it; jobs whose
    // delay has not ended yet wait for a later dispatchPending().
    void waitIdle();
    bool busy() override;

protected:
    void onLoad(const std::shared_ptr<AdUnit>& unit, const AdRequest& request) override;
    void onShow(const std::shared_ptr<AdUnit>& unit) override;
    void onHide(const std::shared_ptr<AdUnit>& unit) override;
    void onDestroy(AdUnit& unit) override;
    void beforeDispatch() override;

private:
    struct Job {
        double due;  // engine real time
        std::function<void()> work;
    };
    void schedule(double delaySeconds, std::function<void()> work);
    void run();

    const Options options_;
    std::atomic<FillMode> fill_;
    std::shared_ptr<AdPresenter> presenter_;
    std::optional<bool> mediationConsent_;

    std::vector<Job> waiting_;  // main thread only: not yet due

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<std::function<void()>> jobs_;  // due, for the worker
    bool running_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace tidy
