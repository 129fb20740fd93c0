/*
 * Follows the privacy popup from a first run, online and offline, through later runs to reopening
 * it from the menu's privacy button. Stored preferences set before the menu loads decide which
 * path is taken. The tests then watch the time scale, a sound's volume and the menu buttons, which
 * the popup changes on opening and gives back on OK.
 */
#include "services/consent/AdsScript.h"
#include "tests/shell/MenusFixture.h"

using namespace tidy;

namespace {

struct PrivacyPopup : MenusFixture {
    AdsScript& ads() { return *object("AdsScript").getComponent<AdsScript>(); }
    bool popupOpen() { return ads().personalizeObjectPopUp->activeSelf(); }
    // A sound of the menu's own that the popup must silence and give back.
    engine::AudioSource& addJingle(float volume) {
        auto& s = engine.scene().create("Jingle").addComponent<engine::AudioSource>();
        s.setVolume(volume);
        return s;
    }
    std::vector<bool> buttonsShown() {
        std::vector<bool> out;
        for (auto& b : ads().UIButtons) out.push_back(b->activeSelf());
        return out;
    }
};

TEST_F(PrivacyPopup, FirstRunOnlineWritesConsentSetAsZeroAndOpensAfterASecond) {
    load(kMenu);
    auto& jingle = addJingle(0.7f);
    EXPECT_EQ(engine::Prefs::hasKey("ConsentSet"), true);
    // The default of -1 tells a stored zero from a key that was not written.
    EXPECT_EQ(engine::Prefs::getInt("ConsentSet", -1), 0);
    EXPECT_EQ(sdk->count("initialize"), 1);
    EXPECT_TRUE(GameManager::mobAdsInitialized);
    for (bool shown : buttonsShown()) EXPECT_FALSE(shown);
    EXPECT_FALSE(popupOpen());

    // The two waits straddle the one-second delay: still closed at about 0.95 s, open at about
    // 1.05 s.
    stepFor(0.95);
    EXPECT_FALSE(popupOpen());
    stepFor(0.1);
    ASSERT_TRUE(popupOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(jingle.volume(), 0.0f);
    // The menu music plays on while the jingle is silenced.
    EXPECT_GT(object("BGMusic").getComponent<engine::AudioSource>()->volume(), 0.0f);
    EXPECT_FALSE(find("Exit"));

    tap("OkButton");
    EXPECT_FALSE(popupOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // OK must bring back the volume the jingle had before, 0.7, and not full volume.
    EXPECT_FLOAT_EQ(jingle.volume(), 0.7f);
    for (bool shown : buttonsShown()) EXPECT_TRUE(shown);
    EXPECT_TRUE(find("Exit"));
    EXPECT_EQ(engine::Prefs::getInt("Consent"), 1);
    EXPECT_EQ(engine::Prefs::getInt("ConsentSet", -1), 0) << "never personalised";
}

TEST_F(PrivacyPopup, FirstRunOfflineStartsNoAdsButStillAsks) {
    setOnline(false);
    load(kMenu);
    EXPECT_FALSE(engine::Prefs::hasKey("ConsentSet"));
    EXPECT_EQ(sdk->count("initialize"), 0);
    EXPECT_FALSE(GameManager::mobAdsInitialized);
    EXPECT_TRUE(GameManager::isBannerHide);
    stepFor(1.05);
    EXPECT_TRUE(popupOpen());
}

TEST_F(PrivacyPopup, LaterRunsShowTheButtonsAtOnceAndNoPopup) {
    engine::Prefs::setInt("Consent", 1);
    load(kMenu);
    for (bool shown : buttonsShown()) EXPECT_TRUE(shown);
    // Two seconds is well past the delay after which a first run would open the popup.
    stepFor(2);
    EXPECT_FALSE(popupOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PrivacyPopup, ThePrivacyButtonOpensItWithoutTouchingVolumes) {
    menuReady();
    auto& jingle = addJingle(0.4f);
    tap("PpButton");
    EXPECT_TRUE(popupOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Opened by the button, the popup stops time but leaves the jingle at 0.4, unlike on a first
    // run.
    EXPECT_FLOAT_EQ(jingle.volume(), 0.4f);
    EXPECT_FALSE(find("PlayButton"));
    tap("OkButton");
    EXPECT_FLOAT_EQ(jingle.volume(), 0.4f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(find("PlayButton"));
}

TEST_F(PrivacyPopup, AButtonHiddenBeforeThePopupOpensStaysHiddenAfterOk) {
    menuReady();
    // Hidden before the popup opens, so OK has to restore what was showing then; switching on the
    // whole list would bring this button back.
    ads().UIButtons[2]->setActive(false);
    tap("PpButton");
    tap("OkButton");
    const auto shown = buttonsShown();
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], i != 2) << i;
}

}  // namespace
