#pragma once

#include <cstdint>
#include <string>

#include "economy/CoinCollectionSystem.h"
#include "economy/ItemUnlockingScript.h"
#include "economy/RewardedVideoScript.h"
#include "engine/media/ui/Text.h"
#include "scenes/GameScenes.h"
#include "shell/EnableDisableItems.h"
#include "tests/support/GameTestBase.h"

// The economy's test scene, played headless with a fixed frame time: real
// input and UI modules, silent audio whose coin clips last long enough to be
// counted, the scripted ad SDK and an in-memory store.
struct EconomyFixture : GameTestBase {
    static constexpr const char* kScene = "EconomyTestScene";
    // The coin counter piece's starter coins, and the test scene's prices:
    // the star toy and the hat box, and the heart.
    static constexpr std::int32_t kStarterCoins = 100;
    static constexpr std::int32_t kCheapPrice = 60;
    static constexpr std::int32_t kPrice = 90;

    void SetUp() override {
        installServices();
        sdk->setAutoFill(true);
        addPlayModules();
        // Long enough that none ends during a test, so every play is counted.
        for (const char* clip : {"coinSound", "coinRewardedSound", "unlockSound"}) {
            audio->addClip(clip, tone(60));
        }

        tidy::registerSceneFiles(engine.registry());
        engine.registry().add("10. Ball Labyrinth Scene", [](engine::Scene&) {});
        load();
    }
    void TearDown() override { uninstallAll(); }

    // (Re-)enters the test scene and runs its first frame.
    void load() {
        engine.loadSceneNow(kScene);
        engine.step(kFrame);
    }
    // A scene entered with this balance, as an earlier run left it.
    void loadWithBalance(std::int32_t coins) {
        engine::Prefs::commit({{"StarterCoinGiven", 1}, {"CurrentCoinAmount", coins}});
        load();
    }

    tidy::CoinCollectionSystem& wallet() { return *tidy::CoinCollectionSystem::instance; }
    tidy::EnableDisableItems& hudLock() { return *tidy::EnableDisableItems::instance; }
    tidy::ItemUnlockingScript& unlocking() {
        return *find("Shop")->getComponent<tidy::ItemUnlockingScript>();
    }
    tidy::RewardedVideoScript& video() {
        return *find("Shop")->getComponent<tidy::RewardedVideoScript>();
    }
    std::string counter() { return object("CoinTextObject").getComponent<engine::Text>()->text(); }
    engine::Text& risingText() {
        return *object("AmountAddOrSubractText").getComponent<engine::Text>();
    }
    static std::int32_t stored(const std::string& key) { return engine::Prefs::getInt(key); }

    // Until every animated change has landed and its text has faded.
    void settle() { stepFor(5.0); }
};
