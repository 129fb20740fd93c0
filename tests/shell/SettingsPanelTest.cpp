/*
 * Opens and closes the settings panel over a play scene and over the main menu, and checks what it
 * pauses, mutes, reports and restores. The switches write static fields of GameManager, so a
 * choice made in one scene holds in the next, and tests can set a field before loading to start
 * from that state. The last two tests build a slider panel and a bar panel by hand and call their
 * methods directly instead of tapping.
 */
#include "engine/media/ui/Image.h"
#include "shell/SoundManager.h"
#include "tests/shell/MenusFixture.h"

using namespace tidy;

namespace {

constexpr const char* kPlay = "3. Hotel Outside Scene";

struct SettingsPanel : MenusFixture {
    SettingScript& settings() { return *SettingScript::instance; }
    engine::AudioSource& radio() { return *object("Radio").getComponent<engine::AudioSource>(); }
    std::string switchSprite(const char* name) {
        // The scene is searched first because the switch cannot be found while the panel is
        // closed; the name is then empty.
        return settings().object().scene().find(name)
                   ? object(name).getComponent<engine::Image>()->sprite().name()
                   : std::string();
    }
    int pauses() { return events("GamePlay", "PauseClicked", std::string(kPlay) + " Paused"); }
    int resumes() {
        return events("GamePlay", "ResumedFromPause", std::string(kPlay) + " Resumed");
    }
};

TEST_F(SettingsPanel, OpenAndClosePauseOnceResumeOnceAndKeepOffButtonsOff) {
    load(kPlay);
    // Switched off before the panel locks the HUD, so closing must restore each button's earlier
    // state; switching them all on would fail the last check.
    button("HudButton").setInteractable(false);
    ASSERT_TRUE(radio().isPlaying());
    tap("SettingButton");
    EXPECT_TRUE(settings().settingPopUpEnabled);
    EXPECT_TRUE(gameManager().gamePaused);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(radio().isPlaying()) << "scene sounds pause";
    EXPECT_FALSE(button("SettingButton").interactable()) << "the HUD is locked";
    EXPECT_TRUE(find("SettingPanel"));
    // Frames go on for a second at time scale zero, and the panel must still answer the tap that
    // closes it.
    stepFor(1);
    tap("CrossButton");
    EXPECT_EQ(pauses(), 1);
    EXPECT_EQ(resumes(), 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(gameManager().gamePaused);
    EXPECT_FALSE(find("SettingPanel"));
    EXPECT_TRUE(radio().isPlaying());
    EXPECT_TRUE(button("SettingButton").interactable());
    EXPECT_FALSE(button("HudButton").interactable());
}

TEST_F(SettingsPanel, SoundOffCarriesIntoTheNextSceneAndOnAgainWaitsForTheLoop) {
    load(kPlay);
    tap("SettingButton");
    tap("SoundButton");
    EXPECT_FALSE(GameManager::soundState);
    EXPECT_EQ(switchSprite("SoundButton"), "ui_switch_off");
    EXPECT_TRUE(radio().mute());
    tap("CrossButton");

    load("4. Hotel Lobby Scene");
    SoundManager& sound = *SoundManager::instance;
    EXPECT_TRUE(radio().mute());
    // The sound is set to play on awake, but with the sound switched off it must not start in the
    // new scene.
    EXPECT_FALSE(radio().isPlaying());
    EXPECT_TRUE(sound.effectSource->mute());
    EXPECT_TRUE(sound.loopSource->mute());
    EXPECT_EQ(switchSprite("SoundButton"), "");  // the panel is closed

    tap("SettingButton");
    EXPECT_EQ(switchSprite("SoundButton"), "ui_switch_off");
    tap("SoundButton");
    EXPECT_TRUE(GameManager::soundState);
    EXPECT_FALSE(sound.effectSource->mute());
    EXPECT_TRUE(sound.effectSource->isPlaying()) << "soundOnPlay at once";
    // The effect source comes back at once, so the switch can be heard, while the loop stays muted
    // until the panel has closed.
    EXPECT_TRUE(sound.loopSource->mute()) << "until the panel closes";
    tap("CrossButton");
    EXPECT_FALSE(sound.loopSource->mute());
    EXPECT_FALSE(radio().mute());
}

TEST_F(SettingsPanel, MusicOffOnTheMenuStaysOffThroughTheLoadingScreen) {
    menuReady();
    tap("SettingButton");
    EXPECT_FALSE(find("PlayButton")) << "Play hides behind the panel on the menu";
    tap("MusicButton");
    EXPECT_FALSE(GameManager::musicState);
    EXPECT_TRUE(object("BGMusic").getComponent<engine::AudioSource>()->mute());
    tap("CrossButton");
    EXPECT_TRUE(find("PlayButton"));
    tap("PlayButton");
    ASSERT_TRUE(stepUntilScene("LoadingScene", 3));
    // Gives the loading screen a frame of its own before its music is looked at.
    engine.step(kFrame);
    EXPECT_TRUE(object("BGMusic").getComponent<engine::AudioSource>()->mute());
}

TEST_F(SettingsPanel, HomeArmsTheHomeAdvertOnlyWhenOnline) {
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online);
        setOnline(online);
        load(kPlay);
        tap("SettingButton");
        tap("HomeButton");
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(button("CrossButton").interactable());
        // Armed in the online pass and not in the offline one. The panel returns to the main menu
        // either way.
        EXPECT_EQ(GameManager::showAdsOnHome, online);
        // Reports add up over both passes, and the offline return is reported too: one after the
        // first pass, two after the second.
        EXPECT_EQ(
            events("GamePlay", "ReturnToMenuFromPause", std::string(kPlay) + " ReturnedToMainMenu"),
            online ? 1 : 2);
        ASSERT_TRUE(stepUntilScene("LoadingScene", 3));
        EXPECT_EQ(LoadingScene::SceneNumber, SceneTable::kMainMenu);
        // The field is static and outlives the scene, so it is cleared or the offline pass would
        // find it still set.
        GameManager::showAdsOnHome = false;
    }
}

TEST_F(SettingsPanel, VibrationSwitchedBackOnVibratesOnce) {
    load(kPlay);
    tap("SettingButton");
    tap("VibrateButton");
    EXPECT_TRUE(GameManager::disableVibration);
    EXPECT_EQ(switchSprite("VibrateButton"), "ui_switch_off");
    // Switching vibration off must not itself vibrate.
    EXPECT_EQ(platform->vibrations(), 0);
    tap("VibrateButton");
    EXPECT_FALSE(GameManager::disableVibration);
    EXPECT_EQ(platform->vibrations(), 1);
    EXPECT_EQ(switchSprite("VibrateButton"), "ui_switch_on");
}

TEST_F(SettingsPanel, ASliderPanelSetsVolumesAndResumesWhatItPaused) {
    load(kPlay);
    auto& slider = engine.scene().create("SliderPanel").addComponent<SettingScript>();
    slider.isSliderBased = true;
    // Runs a frame so that the component made by hand has started before it is used.
    engine.step(kFrame);
    GameManager::soundValue = 0.3f;
    slider.SettingButtonPressed();
    EXPECT_FALSE(radio().isPlaying());
    // The same method opens and closes the panel. The second call closes it, after which the radio
    // has the volume of 0.3 and plays again.
    slider.SettingButtonPressed();
    EXPECT_FLOAT_EQ(radio().volume(), 0.3f);
    EXPECT_TRUE(radio().isPlaying());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(SettingsPanel, ABarPanelShowsEachSwitchByWhereItsKnobSits) {
    // Set before the panel starts, so music begins as off and sound as on, and both knob places
    // are seen from the first frame.
    GameManager::musicState = false;
    load(kPlay);
    auto switchWithKnob = [&](const char* name) -> engine::Object& {
        engine::Object& control = engine.scene().create(name);
        // The knob is made as a child of the switch, where knobX() below reads it as child 0.
        engine.scene().create("Knob", &control);
        return control;
    };
    auto& bar = engine.scene().create("BarPanel").addComponent<SettingScript>();
    bar.isBarBased = true;
    bar.isMainScene = false;
    bar.musicButton = switchWithKnob("BarMusic");
    bar.soundButton = switchWithKnob("BarSound");
    engine.step(kFrame);
    auto knobX = [](engine::Handle<engine::Object>& control) {
        return control->child(0)->transform().localPosition().x;
    };
    // A knob at 160 means off and at 44 means on. Each press flips its switch, so the two knobs
    // change places.
    EXPECT_FLOAT_EQ(knobX(bar.musicButton), 160);
    EXPECT_FLOAT_EQ(knobX(bar.soundButton), 44);
    bar.MusicButtonPressed();
    bar.SoundButtonPressed();
    EXPECT_FLOAT_EQ(knobX(bar.musicButton), 44);
    EXPECT_FLOAT_EQ(knobX(bar.soundButton), 160);
    EXPECT_TRUE(GameManager::musicState);
    EXPECT_FALSE(GameManager::soundState);
}

}  // namespace
