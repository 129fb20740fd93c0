// Plays every input script under tests/scenes/scripts through the real game
// binary, headless with a fixed frame time and a fresh data folder, and
// expects it to run to its end (exit 0). A script may ask for extra command
// line options with a first line "#! --offline --start-scene 8".
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

class Playthrough : public ::testing::TestWithParam<std::string> {};

TEST_P(Playthrough, RunsToItsEnd) {
    const char* binary = std::getenv("TT_BINARY");
    ASSERT_NE(binary, nullptr) << "TT_BINARY names the game binary";
    const fs::path script = fs::path(TT_SCRIPT_DIR) / GetParam();
    char tmpl[] = "/tmp/tidytrip-play-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const fs::path data = tmpl;
    const fs::path log = data / "run.log";
    const std::string cmd = quoted(binary) + " --headless --fixed-dt 0.0166667 --data-dir " +
                            quoted(data.string()) + " --script " + quoted(script.string()) + " " +
                            extraArgs(script) + " >" + quoted(log.string()) + " 2>&1";
    const int status = std::system(cmd.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << GetParam() << " exited with " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1)
        << "; its log:\n"
        << text.str();
    if (!HasFailure()) fs::remove_all(data);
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
