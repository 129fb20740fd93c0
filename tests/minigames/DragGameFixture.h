#pragma once

#include <string>

#include <filesystem>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/media/audio/AudioSystem.h"
#include "engine/media/render/AssetPaths.h"
#include "engine/media/ui/Text.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/SceneFiles.h"
#include "minigames/AnimalPuzzleScript.h"
#include "minigames/DotConnectScript.h"
#include "scenes/GameScenes.h"
#include "shell/RateUsScript.h"
#include "tests/support/GameTestBase.h"
#include "tests/support/ScratchDir.h"

// The controller's name in a scene file.
template <class C>
constexpr const char* kDragGameController = nullptr;
template <>
inline constexpr const char* kDragGameController<tidy::AnimalPuzzleScript> = "AnimalPuzzleScript";
template <>
inline constexpr const char* kDragGameController<tidy::DotConnectScript> = "DotConnectScript";

// A small scene for one of the drag-and-drop minigames: the shell's popups,
// cheer line and back button around a controller of type C, and whatever
// pieces a test lays out with `box`. Played headless with one finger.
template <class C>
struct DragGameFixture : GameTestBase {
    static constexpr const char* kScene = "DragGame";

    void SetUp() override {
        installServices();
        engine::Prefs::commit({{tidy::RateUsScript::kRatedKey, 1}});
        engine::Input::reset();
        addPlayModules();
        // Long tones, so that every sound played is still sounding when counted.
        for (const char* clip : {"firstTone", "lineTone", "slotTone", "winTone"}) {
            audio->addClip(clip, tone(60));
        }
    }
    void TearDown() override { uninstallAll(); }

    // Builds the scene: the shell's pieces around the controller, read from
    // a scene file, then `lay` adds the game's own objects to it.
    template <class Lay>
    void load(Lay lay) {
        std::filesystem::create_directory_symlink(engine::AssetPaths::root() + "/scenes/pieces",
                                                  dir.file("pieces"));
        ScratchDir::write(dir.file("game.toml"), shell());
        tidy::registerGameComponents(engine::ComponentRegistry::global());
        engine.registry().add(kScene, [file = dir.file("game.toml"), lay](engine::Scene& scene) {
            std::vector<engine::SceneError> errors;
            engine::SceneFiles::load(scene, file, errors);
            for (const auto& e : errors) ADD_FAILURE() << e.text();
            lay(scene, *scene.find("Main Camera")->template getComponent<C>());
        });
        engine.loadSceneNow(kScene);
        engine.step(kFrame);
    }

    // The instructions, the cheer line, the win and game-over popups, the
    // back button and the wallet, which gives the HUD back once a payout
    // has counted in.
    static std::string shell() {
        const std::string game = kDragGameController<C>;
        return "scene = \"DragGame\"\ninclude = [\"SceneBase\"]\n"
               "[[change]]\npath = \"Main Camera\"\n[change." +
               game +
               "]\n"
               "cheerText = \"Canvas/CheerText\"\ncheerTextToShow = [\"Hooray!\"]\n"
               "startingPopUp = \"Canvas/StartingPopUp\"\nwinPopUp = \"Canvas/WinPopUp\"\n"
               "gameoverPopUp = \"Canvas/GameoverPopUp\"\ncoinsToAward = 10\n"
               "[change.EnableDisableItems]\nbuttons = [\"Canvas/BackButton\"]\n" +
               instance("CheerText", "CheerLine") + instance("CoinCounter", "CoinCounter") +
               "position = [222, 244]\n" + instance("StartingPopUp", "InstructionsPopup") +
               click("Board/PlayButton", "DonotShowPopUp") + instance("WinPopUp", "WinPopup") +
               click("Panel/CollectButton", "CollectButtonPressed") +
               click("Panel/CollectX2Button", "CollectX2ButtonPressed") +
               click("Panel/PlayAgainButton", "PlayAgainButtonPressed") +
               click("Panel/ExitButton", "ExitButtonPressed") +
               instance("GameoverPopUp", "GameoverPopup") + instance("BackButton", "RoundButton") +
               "position = [-560, 290]\n[object.Button]\n"
               "onClick = { target = \"Main Camera\", method = \"BackButtonPressed\" }\n";
    }
    static std::string instance(const std::string& name, const std::string& piece) {
        return "[[object]]\nname = \"" + name + "\"\nparent = \"Canvas\"\nprefab = \"" + piece +
               "\"\n";
    }
    static std::string click(const std::string& button, const std::string& method) {
        return "[object.child.\"" + button +
               "\".Button]\nonClick = { target = \"Main Camera\", method = \"" + method + "\" }\n";
    }

    C& game() { return *engine::Camera::main()->object().template getComponent<C>(); }

    // An object at `at` with a collider box of `size`, under `parent`.
    static engine::Object& box(engine::Scene& scene, std::string name, engine::Vec3 at,
                               engine::Vec2 size, engine::Object* parent = nullptr) {
        engine::Object& o = scene.create(std::move(name), parent);
        o.transform().setPosition(at);
        o.addComponent<engine::BoxCollider2D>(size);
        return o;
    }

    static engine::Vec2 screen(engine::Vec3 world) {
        return engine::Camera::main()->worldToScreen(world);
    }
    void pressAt(engine::Vec3 world) { press(screen(world)); }
    // The held finger slides to `world` in `steps` frames.
    void dragTo(engine::Vec3 world, int steps = 12) { slide(screen(world), steps); }

    float cheerAlpha() {
        return object("CheerText").template getComponent<engine::Text>()->color().a;
    }
    int sounding() { return audio->playingCount(); }

    ScratchDir dir;
};
