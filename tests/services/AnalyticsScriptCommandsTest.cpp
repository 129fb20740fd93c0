/*
 * Checks the expect-event script command against the analytics events reported so far. The fixture
 * sets up a platform, an analytics service and an engine with a script runner for each test.
 * Events are reported through the current service, a script is parsed and started, and stepping
 * the engine lets the runner work through its lines. The runner's state then tells whether the
 * events were found, are still awaited or did not come in time.
 */
#include "services/analytics/AnalyticsScriptCommands.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/media/script/ScriptRunner.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TestPlatform.h"
#include "services/analytics/JournalingAnalyticsService.h"
#include "services/analytics/MemoryAnalyticsService.h"

using namespace tidy;

namespace {

constexpr double kDt = 0.02;

class ExpectEvent : public ::testing::Test {
protected:
    ExpectEvent() {
        engine::Platform::install(std::make_unique<engine::TestPlatform>());
        AnalyticsService::install(std::make_unique<JournalingAnalyticsService>(
            std::make_unique<MemoryAnalyticsService>()));
        auto r = std::make_unique<engine::ScriptRunner>();
        // The engine takes over the runner below, so this plain pointer is good only as long as
        // the engine is.
        runner = r.get();
        engine.addModule(std::move(r));
        AnalyticsScriptCommands::add(*runner);
    }
    ~ExpectEvent() override {
        AnalyticsService::install(nullptr);
        engine::Platform::install(nullptr);
    }

    void report(const char* name, const char* kind, const char* text) {
        AnalyticsService::current().customEvent(name, {{kind, text}});
    }
    void start(const char* text) {
        std::string error;
        auto script = runner->parseScript(text, error);
        // A failed ASSERT leaves only this helper: after a parse error the calling test goes on
        // with no script started.
        ASSERT_TRUE(script) << error;
        runner->start(std::move(*script));
    }

    engine::Engine engine;
    engine::ScriptRunner* runner = nullptr;
};

TEST_F(ExpectEvent, BadLinesAreRefused) {
    for (const char* text : {"expect-event A B", "expect-event A B C D E", "expect-event A B C -1",
                             "expect-event A B C soon"}) {
        std::string error;
        EXPECT_FALSE(runner->parseScript(text, error)) << text;
        EXPECT_NE(error.find("expect-event"), std::string::npos) << error;
    }
}

TEST_F(ExpectEvent, FindsEventsInOrderAndWaitsForLateOnes) {
    report("Loading", "LoadingStart", "Loading Scene");
    report("MainMenu", "ButtonClicked", "Play");
    start(
        "expect-event Loading LoadingStart \"Loading Scene\"\n"
        "expect-event MainMenu ButtonClicked *\n"
        "expect-event Selection SceneStart Selection 1");
    engine.stepFrames(5, kDt);
    EXPECT_EQ(runner->state(), engine::ScriptRunner::State::Running) << "waits for the third";
    report("Selection", "SceneStart", "Selection");
    engine.stepFrames(2, kDt);
    EXPECT_EQ(runner->state(), engine::ScriptRunner::State::Finished);
}

TEST_F(ExpectEvent, AnEventBeforeTheLastMatchDoesNotCountAgain) {
    report("MainMenu", "ButtonClicked", "Play");
    report("Loading", "LoadingStart", "Loading Scene");
    // The first line matches the later event, so the search for MainMenu goes on from there and
    // passes over the earlier Play. Its wait of 0.1 s is five steps of 0.02 s, well inside the ten
    // taken.
    start("expect-event Loading LoadingStart *\nexpect-event MainMenu ButtonClicked Play 0.1");
    engine.stepFrames(10, kDt);
    ASSERT_EQ(runner->state(), engine::ScriptRunner::State::Failed);
    EXPECT_NE(runner->failure().find("no event \"MainMenu\""), std::string::npos)
        << runner->failure();
}

}  // namespace
