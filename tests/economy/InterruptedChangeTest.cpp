// A game killed at any moment of a gain or a purchase keeps a save that
// matches a finished change: the balance and the bought keys move together,
// and a change is kept from the frame it was decided.
//
// A child process plays the test scene on a real save file and is killed
// (SIGKILL) at many moments; the save it leaves is compared with what an
// uninterrupted run had stored by then.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "economy/EconomyFixture.h"
#include "tests/support/ScratchDir.h"

namespace {

const std::vector<std::string> kKeys = {"StarterCoinGiven",     "CurrentCoinAmount",
                                        "EconomyTestStarLock",  "EconomyTestHatBoxLock",
                                        "EconomyTestHeartLock", "EconomyTestCameraLock",
                                        "EconomyTestMusicBadge"};

// The save as one comparable line: "key=value" for every key present.
std::string saveOf(const engine::PrefsStore& store) {
    std::string out;
    for (const std::string& k : kKeys) {
        if (store.hasKey(k)) out += k + "=" + std::to_string(store.getInt(k)) + " ";
    }
    return out;
}

std::string state(std::int32_t coins, std::vector<std::string> bought) {
    std::string out = "StarterCoinGiven=1 CurrentCoinAmount=" + std::to_string(coins) + " ";
    for (const std::string& k : kKeys) {
        if (std::find(bought.begin(), bought.end(), k) != bought.end()) out += k + "=1 ";
    }
    return out;
}

struct InterruptedChangeTest : EconomyFixture {
    int frame = 0;
    std::function<void(int)> afterFrame;

    void step() {
        engine.step(kFrame);
        afterFrame(++frame);
    }
    void wait(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) step();
    }
    void press(engine::Vec2 at) {
        input->pointerPressed(0, at);
        step();
        input->pointerReleased(0, at);
        step();
    }
    void pressUI(const char* name) {
        press(object(name).getComponent<engine::UIRect>()->screenRect().center);
    }
    void earn() {
        pressUI("EarnButton");
        wait(4.5);
    }
    void buy(const char* lock, bool world = false) {
        if (world) {
            press(engine::Camera::main()->worldToScreen(object(lock).transform().position()));
        } else {
            pressUI(lock);
        }
        pressUI("UnlockButton");
        wait(1.5);
    }

    // A first run: starter coins, gains and purchases of both kinds of lock.
    void play() {
        engine.loadSceneNow(kScene);
        step();
        earn();
        buy("EconomyTestStarLock");
        buy("EconomyTestHatBoxLock", true);
        earn();
        earn();
        earn();
        buy("EconomyTestHeartLock");
        earn();
    }

    // Every save a finished change can leave, in order.
    static std::vector<std::string> completedStates() {
        const std::int32_t s = EconomyFixture::kStarterCoins;
        const std::int32_t cheap = EconomyFixture::kCheapPrice;
        const std::vector<std::string> star{"EconomyTestStarLock"};
        const std::vector<std::string> hat{"EconomyTestStarLock", "EconomyTestHatBoxLock"};
        const std::vector<std::string> heart{"EconomyTestStarLock", "EconomyTestHatBoxLock",
                                             "EconomyTestHeartLock"};
        const std::int32_t afterHat = s + 30 - 2 * cheap;
        return {"",
                state(s, {}),
                state(s + 30, {}),
                state(s + 30 - cheap, star),
                state(afterHat, hat),
                state(afterHat + 30, hat),
                state(afterHat + 60, hat),
                state(afterHat + 90, hat),
                state(afterHat + 90 - EconomyFixture::kPrice, heart),
                state(afterHat + 120 - EconomyFixture::kPrice, heart)};
    }

    // The save after each frame of an uninterrupted run.
    std::vector<std::string> referenceRun(const std::string& path) {
        engine::Prefs::install(engine::PrefsStore::open(path));
        std::vector<std::string> saves{saveOf(engine::Prefs::store())};
        frame = 0;
        afterFrame = [&](int) { saves.push_back(saveOf(engine::Prefs::store())); };
        play();
        return saves;
    }

    // Plays in a child on `path`; the child kills itself after frame
    // `killAt`, or, with `tellAt`, says so through a pipe and plays on until
    // the test kills it, landing anywhere, even inside a write.
    void runAndKill(const std::string& path, int at, bool selfKill) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(ready[0]);
            engine::Prefs::install(engine::PrefsStore::open(path));
            frame = 0;
            afterFrame = [&](int f) {
                if (f != at) return;
                if (selfKill) raise(SIGKILL);
                const char byte = 'k';
                if (write(ready[1], &byte, 1) != 1) _exit(3);
            };
            if (at == 0) afterFrame(0);
            play();
            // Kill before the end of the run, so no destructor writes anything.
            raise(SIGKILL);
        }
        close(ready[1]);
        if (!selfKill) {
            char byte = 0;
            EXPECT_EQ(read(ready[0], &byte, 1), 1);
            kill(pid, SIGKILL);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        close(ready[0]);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "frame " << at;
    }
};

TEST_F(InterruptedChangeTest, AKilledGameKeepsExactlyTheChangesDecidedSoFar) {
    ScratchDir dir;
    const std::vector<std::string> reference = referenceRun(dir.file("reference.sqlite"));
    const std::vector<std::string> completed = completedStates();
    // The uninterrupted run passes through every finished change and nothing else.
    const std::set<std::string> seen(reference.begin(), reference.end());
    EXPECT_EQ(seen, std::set<std::string>(completed.begin(), completed.end()));
    engine::Prefs::install(nullptr);

    const int frames = static_cast<int>(reference.size()) - 1;
    ASSERT_GT(frames, 600);
    int round = 0;
    for (int at = 0; at <= frames; at += 11, ++round) {
        const std::string path = dir.file("run" + std::to_string(round) + ".sqlite");
        const bool selfKill = round % 2 == 0;
        runAndKill(path, at, selfKill);
        auto store = engine::PrefsStore::open(path);
        const std::string save = saveOf(*store);
        ASSERT_TRUE(std::find(completed.begin(), completed.end(), save) != completed.end())
            << "killed at frame " << at << ", the save holds: " << save;
        if (selfKill) {
            EXPECT_EQ(save, reference[static_cast<std::size_t>(at)]) << "killed at frame " << at;
        } else {
            // Killed somewhat later than frame `at`: no change decided by then is lost.
            const auto later = std::find(reference.begin() + at, reference.end(), save);
            EXPECT_NE(later, reference.end()) << "killed after frame " << at << ": " << save;
        }
    }
}

}  // namespace
