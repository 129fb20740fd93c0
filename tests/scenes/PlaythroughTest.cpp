// Plays every input script under tests/scenes/scripts through the real game
// binary, headless with a fixed frame time and a fresh data folder, and
// expects it to run to its end (exit 0). A script may ask for extra command
// line options with a first line "#! --offline --start-scene 8".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/GameRun.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> scripts() {
    std::vector<std::string> out;
    const fs::path dir = TT_SCRIPT_DIR;
    if (!fs::exists(dir)) return out;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().extension() == ".script") out.push_back(e.path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string extraArgs(const fs::path& script) {
    std::ifstream in(script);
    std::string first;
    std::getline(in, first);
    return first.rfind("#!", 0) == 0 ? first.substr(2) : std::string{};
}

class Playthrough : public ::testing::TestWithParam<std::string> {};

TEST_P(Playthrough, RunsToItsEnd) {
    const fs::path script = fs::path(TT_SCRIPT_DIR) / GetParam();
    const GameRun::Result run = GameRun::play(script, extraArgs(script));
    EXPECT_TRUE(run.ok) << GetParam() << " exited with " << run.exitCode << "; its log:\n"
                        << run.log;
}

INSTANTIATE_TEST_SUITE_P(Scripts, Playthrough, ::testing::ValuesIn(scripts()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = fs::path(info.param).stem().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Playthrough);

}  // namespace
