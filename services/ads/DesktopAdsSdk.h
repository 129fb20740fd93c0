#pragma once

#include <atomic>
#include <chrono>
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
    // Blocks until the worker has no job left (tests).
    void waitIdle();

protected:
    void onLoad(const std::shared_ptr<AdUnit>& unit, const AdRequest& request) override;
    void onShow(const std::shared_ptr<AdUnit>& unit) override;
    void onHide(const std::shared_ptr<AdUnit>& unit) override;
    void onDestroy(AdUnit& unit) override;

private:
    using Clock = std::chrono::steady_clock;
    struct Job {
        Clock::time_point due;
        std::function<void()> work;
    };
    void schedule(double delaySeconds, std::function<void()> work);
    void run();

    const Options options_;
    std::atomic<FillMode> fill_;
    std::shared_ptr<AdPresenter> presenter_;
    std::optional<bool> mediationConsent_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<Job> jobs_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace tidy
