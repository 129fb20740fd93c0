/*
 * Checks the desktop platform against small real surroundings: a scratch data folder, a changed
 * PATH, a FIFO and a script in place of the link opener. Each test gets its platform from make and
 * reads logged errors from the captured log. PATH belongs to the whole process, so the tests that
 * change it set it back after the launch.
 */
#include "engine/platform/DesktopPlatform.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDir.h"

namespace {

using engine::DesktopPlatform;
using engine::Platform;

class DesktopPlatformTest : public ::testing::Test {
protected:
    // The fixed seed makes separately built platforms draw the same numbers, which the last test
    // relies on.
    DesktopPlatform make() {
        return DesktopPlatform(DesktopPlatform::Config{.dataFolder = dir.path(), .seed = 5});
    }

    ScratchDir dir;
    LogCapture log;
    // Refers into log, so it has to be declared after it.
    std::vector<std::string>& errors = log.errors;
};

TEST_F(DesktopPlatformTest, DataFolderFollowsXdgRules) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // A null pointer stands for an unset variable. An empty or relative first value is ignored in
    // favour of the home folder, as the XDG rules ask; with neither value the result is a relative
    // folder. The values are passed in, so the real environment plays no part.
    const std::vector<Case> cases{
        {"/data", "/home/kid", "/data/tidytrip"},
        {nullptr, "/home/kid", "/home/kid/.local/share/tidytrip"},
        {"", "/home/kid", "/home/kid/.local/share/tidytrip"},
        {"relative/dir", "/home/kid", "/home/kid/.local/share/tidytrip"},
        {nullptr, nullptr, "tidytrip-data"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopPlatform::defaultDataFolder(c.xdg, c.home), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
    EXPECT_EQ(make().dataFolder(), dir.path());
    EXPECT_EQ(make().appIdentifier(), "com.tidytrip.game");
}

TEST_F(DesktopPlatformTest, OnlyWebLinksAreOpenable) {
    struct Case {
        const char* url;
        bool ok;
    };
    // The scheme may be in either case, but must be http or https, followed by two slashes and a
    // host that is not empty. Spaces and line breaks are refused, and so is "--help", which a
    // helper program could take for an option.
    const std::vector<Case> cases{
        {"https://play.example.com/store/apps/details?id=com.tidytrip.game", true},
        {"http://example.com", true},
        {"HTTPS://example.com/a", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"https://", false},
        {"https:///path", false},
        {"https:example.com", false},
        {"--help", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nrm", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(DesktopPlatform::isWebUrl(c.url), c.ok) << c.url;

    auto platform = make();
    // openUrl makes the check itself, so a caller that skips isWebUrl is still refused, with one
    // logged error.
    EXPECT_FALSE(platform.openUrl("file:///etc/passwd"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("refused"), std::string::npos);
}

TEST_F(DesktopPlatformTest, OpenUrlPassesTheLinkAsOneArgumentWithoutAShell) {
    // A stand-in xdg-open reports its arguments through a FIFO.
    const std::string fifo = dir.file("args");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string script = dir.file("xdg-open");
    // The script writes the number of its arguments, a bar and the first argument. A link split in
    // two would show up as "2|" and a shortened text.
    ScratchDir::write(script, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" + fifo + "\"\n");
    ASSERT_EQ(chmod(script.c_str(), 0700), 0);
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The scratch folder comes first, so the script is found before an installed xdg-open.
    setenv("PATH", (dir.path() + ":" + oldPath).c_str(), 1);
    // The reading end is opened before the launch because a writer blocks on a FIFO until a reader
    // exists. O_NONBLOCK lets this open return although nobody writes yet.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);

    // A shell would act on the quotes, the semicolon, ${IFS} and $(id); the link must arrive with
    // all of them unchanged.
    const std::string url = "https://example.com/?q=';touch${IFS}pwned;'&x=$(id)";
    auto platform = make();
    const bool launched = platform.openUrl(url);
    // Set back before the assert, which would leave the test on failure.
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(launched);

    // Waits for the helper to report, not for time to pass; the limit only
    // keeps a broken helper from hanging the run.
    pollfd ready{reader, POLLIN, 0};
    ASSERT_EQ(poll(&ready, 1, 10000), 1);
    char buffer[512] = {};
    // Reads at most one byte less than the buffer holds, so the zero fill always ends the string.
    const ssize_t got = read(reader, buffer, sizeof buffer - 1);
    close(reader);
    ASSERT_GT(got, 0);
    EXPECT_EQ(std::string(buffer), "1|" + url);
    EXPECT_FALSE(ScratchDir::exists(dir.file("pwned")));
}

TEST_F(DesktopPlatformTest, MissingHelperIsAnErrorNotACrash) {
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", dir.path().c_str(), 1);  // no xdg-open in there
    auto platform = make();
    // The link itself is acceptable, so the failure comes from the launch, and openUrl must notice
    // it before it returns.
    EXPECT_FALSE(platform.openUrl("https://example.com"));
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(DesktopPlatformTest, DeviceRequestsReachTheirHandlers) {
    auto platform = make();
    int vibrations = 0;
    std::vector<Platform::Orientation> orientations;
    std::vector<bool> awake;
    // The handlers write to locals by reference, so the platform must not call them after this
    // test ends.
    platform.setVibrateHandler([&] { ++vibrations; });
    platform.setOrientationHandler([&](Platform::Orientation o) { orientations.push_back(o); });
    platform.setNeverSleepHandler([&](bool on) { awake.push_back(on); });

    platform.vibrate();
    platform.setOrientation(Platform::Orientation::Portrait);
    platform.setOrientation(Platform::Orientation::AutoRotation);
    platform.setNeverSleep(true);

    EXPECT_EQ(vibrations, 1);
    EXPECT_EQ(orientations,
              (std::vector<Platform::Orientation>{Platform::Orientation::Portrait,
                                                  Platform::Orientation::AutoRotation}));
    // The platform also remembers the last value it passed on, and that is what the getter
    // returns.
    EXPECT_EQ(platform.orientation(), Platform::Orientation::AutoRotation);
    EXPECT_EQ(awake, std::vector<bool>{true});
    EXPECT_TRUE(platform.neverSleep());

    EXPECT_FALSE(platform.quitRequested());
    // quit only raises a flag that the main loop can read; the process runs on.
    platform.quit();
    EXPECT_TRUE(platform.quitRequested());
}

TEST_F(DesktopPlatformTest, OfflineOverrideWinsOverTheInterfaces) {
    auto platform = make();
    platform.setReachabilityOverride(Platform::Reachability::NotReachable);
    EXPECT_EQ(platform.reachability(), Platform::Reachability::NotReachable);
    platform.setReachabilityOverride(Platform::Reachability::CarrierData);
    EXPECT_EQ(platform.reachability(), Platform::Reachability::CarrierData);
    // An empty optional removes the override. The answer then depends on the machine, so it is not
    // compared.
    platform.setReachabilityOverride(std::nullopt);
    platform.reachability();  // the real interfaces: whatever they say, no crash
}

TEST_F(DesktopPlatformTest, SameSeedSameDraws) {
    auto a = make();
    auto b = make();
    // Each platform needs its own generator: with a shared one, b would get the second number of
    // the sequence.
    EXPECT_EQ(a.random().next(), b.random().next());
}

}  // namespace
