// Every scene of the game, started as a child reaches it and left to play
// on by itself: at each look no shown button lies over another, or where a
// banner advert goes. A scene added to the table is looked at too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "shell/SceneTable.h"
#include "support/GameRun.h"
#include "support/ScratchDir.h"

namespace {

class HudOfEveryScene : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(HudOfEveryScene, NoShownButtonLiesOverAnotherOrUnderTheBanner) {
    ScratchDir dir;
    const std::string script = dir.file("look.script");
    {
        std::ofstream out(script);
        // A banner advert along the top's middle covers what lies under it;
        // car rush, in portrait, keeps its banner at the bottom edge.
        const std::string banner = GetParam() == tidy::SceneTable::kCarRush ? "" : " 320 0 640 80";
        // From the loading screen through the fade and intro into play.
        for (const char* wait : {"1", "2.5", "4", "6", "9"}) {
            out << "wait " << wait << "\nexpect-hud-clear" << banner << "\n";
        }
        out << "quit\n";
    }
    const GameRun::Result run =
        GameRun::play(script, "--start-scene " + std::to_string(GetParam()));
    EXPECT_TRUE(run.ok) << tidy::SceneTable::name(GetParam()) << " exited with " << run.exitCode
                        << "; its log:\n"
                        << run.log;
}

INSTANTIATE_TEST_SUITE_P(Scenes, HudOfEveryScene,
                         ::testing::Range(std::int32_t{0}, tidy::SceneTable::kCount),
                         [](const ::testing::TestParamInfo<std::int32_t>& info) {
                             std::string name(tidy::SceneTable::name(info.param));
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

}  // namespace
