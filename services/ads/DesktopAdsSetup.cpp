#include "services/ads/DesktopAdsSetup.h"

#include "engine/media/script/ScriptRunner.h"
#include "services/ads/StandInAdPresenter.h"

namespace tidy {

std::shared_ptr<DesktopAdsSdk> DesktopAdsSetup::install(DesktopAdsSdk::FillMode mode) {
    DesktopAdsSdk::Options options;
    options.fill = mode;
    auto sdk = std::make_shared<DesktopAdsSdk>(options);
    sdk->setPresenter(std::make_shared<StandInAdPresenter>());
    AdsSdk::install(sdk);
    return sdk;
}

void DesktopAdsSetup::addScriptCommands(engine::ScriptRunner& runner) {
    runner.addCommand(
        "ads",
        [](const engine::ScriptRunner::Args& args,
           std::string& error) -> std::optional<engine::ScriptStep> {
            // No argument, or more than one, ends in the same error as an unknown word.
            const auto mode =
                args.size() == 1 ? DesktopAdsSdk::parseFillMode(args[0]) : std::nullopt;
            if (!mode) {
                error = "ads takes one of fill, nofill, showfail";
                return std::nullopt;
            }
            return engine::ScriptStep([m = *mode](engine::ScriptRunner&) {
                // The cast gives null when another kind of SDK is installed, and the step then
                // fails.
                auto sdk = std::dynamic_pointer_cast<DesktopAdsSdk>(AdsSdk::current());
                if (!sdk)
                    return engine::StepResult::failed("the adverts are not the desktop stand-in");
                sdk->setFillMode(m);
                return engine::StepResult::done();
            });
        });
}

}  // namespace tidy
