#pragma once

#include <string>

#include "engine/core/Scene.h"
#include "engine/media/audio/AudioSystem.h"
#include "engine/media/ui/Text.h"
#include "engine/physics/BoxCollider2D.h"
#include "scenes/ButtonPiece.h"
#include "scenes/CoinCounterPiece.h"
#include "scenes/MinigamePopupPiece.h"
#include "scenes/SceneKit.h"
#include "shell/EnableDisableItems.h"
#include "shell/RateUsScript.h"
#include "tests/support/GameTestBase.h"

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

    // Builds the scene: the shell around the controller, then `lay` adds the
    // game's own objects to it.
    template <class Lay>
    void load(Lay lay) {
        engine.registry().add(kScene, [lay](engine::Scene& scene) {
            tidy::SceneKit::Parts kit = tidy::SceneKit::build(scene);
            auto& game = kit.camera.addComponent<C>();
            engine::Object& canvas = kit.canvas;
            game.cheerText = tidy::MinigamePopupPiece::cheerLine(scene, canvas, {0, 40});
            game.cheerTextToShow = {"Hooray!"};
            auto help = tidy::MinigamePopupPiece::instructions(scene, canvas, "Play", "Go on");
            engine::Object& win = tidy::MinigamePopupPiece::win(scene, canvas, 10);
            engine::Object& over = tidy::MinigamePopupPiece::gameOver(scene, canvas);
            engine::Object& back =
                tidy::ButtonPiece::add(scene, canvas, "BackButton", {-560, 290},
                                       tidy::ButtonPiece::Shape::Round, "sky", "ui_icon_back");
            kit.hud.buttons.emplace_back(back);
            // The wallet gives the HUD back once a payout has counted in.
            tidy::CoinCounterPiece::add(scene, canvas, {});
            tidy::MinigamePopupPiece::wire(game, help, win, over, back);
            lay(scene, game);
        });
        engine.loadSceneNow(kScene);
        engine.step(kFrame);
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
};
