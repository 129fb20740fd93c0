// Crash and disk-full behaviour, each run in a forked child so that the
// signal or the file-size limit cannot touch the test process itself.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/store/PrefsStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDir.h"

namespace {

using engine::PrefsStore;

// Runs `body` in a child and returns its exit code (-1 if it did not exit).
template <class Body>
int runInChild(Body body) {
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PrefsDurabilityTest, AWriteThatReturnedSurvivesSigkill) {
    ScratchDir dir;
    LogCapture log;
    const std::string path = dir.file("prefs.sqlite");
    constexpr int kRounds = 5;

    for (int round = 0; round < kRounds; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(ready[0]);
            auto store = PrefsStore::open(path);
            const bool saved = store->setInt("key" + std::to_string(round), 1000 + round);
            const char byte = saved ? 'y' : 'n';
            if (write(ready[1], &byte, 1) != 1) _exit(2);
            // Keep writing so the kill lands in the middle of a commit.
            for (int i = 0;; ++i) store->setInt("noise", i);
        }
        close(ready[1]);
        char byte = 0;
        const bool gotByte = read(ready[0], &byte, 1) == 1;
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        close(ready[0]);
        ASSERT_TRUE(gotByte);
        ASSERT_EQ(byte, 'y') << "round " << round;
        EXPECT_TRUE(WIFSIGNALED(status));
    }

    auto store = PrefsStore::open(path);
    ASSERT_TRUE(store->isPersistent());
    for (int round = 0; round < kRounds; ++round) {
        EXPECT_EQ(store->getInt("key" + std::to_string(round), -1), 1000 + round);
    }
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST(PrefsDurabilityTest, AFullDiskFailsWritesAndLosesNothing) {
    ScratchDir dir;
    LogCapture log;
    const std::string path = dir.file("prefs.sqlite");
    PrefsStore::open(path)->setInt("Coins", 40);

    // Exit code: 0 when every check held, else the number of the failed one.
    const int failed = runInChild([&] {
        auto store = PrefsStore::open(path);
        if (store->getInt("Coins") != 40) return 1;
        signal(SIGXFSZ, SIG_IGN);
        rlimit full{0, 0};
        getrlimit(RLIMIT_FSIZE, &full);
        const rlimit saved = full;
        full.rlim_cur = 0;  // no byte may be written to any file from now on
        if (setrlimit(RLIMIT_FSIZE, &full) != 0) return 2;

        if (store->setInt("Coins", 41)) return 3;
        if (store->setInt("New", 1)) return 4;
        if (store->deleteKey("Coins")) return 5;
        if (store->commit({{"Coins", 42}, {"Other", 2}})) return 6;
        if (store->getInt("Coins") != 40 || store->hasKey("New") || store->hasKey("Other")) {
            return 7;
        }
        if (setrlimit(RLIMIT_FSIZE, &saved) != 0) return 8;
        return store->setInt("After", 3) ? 0 : 9;
    });
    EXPECT_EQ(failed, 0);

    auto store = PrefsStore::open(path);
    ASSERT_TRUE(store->isPersistent());
    EXPECT_EQ(store->getInt("Coins"), 40);
    EXPECT_FALSE(store->hasKey("New"));
    EXPECT_FALSE(store->hasKey("Other"));
    EXPECT_EQ(store->getInt("After"), 3);
}

}  // namespace
