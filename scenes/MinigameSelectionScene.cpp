#include "scenes/MinigameSelectionScene.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/media/audio/AudioClip.h"
#include "engine/media/render/AnimationClip.h"
#include "engine/media/render/Animator.h"
#include "engine/media/render/ParticleSystem.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Text.h"
#include "engine/physics/BoxCollider2D.h"
#include "scenes/ButtonPiece.h"
#include "scenes/SceneKit.h"
#include "scenes/SelectionPagePiece.h"
#include "shell/EnableDisableItems.h"
#include "shell/MinigameSelectionScript.h"
#include "shell/SceneTable.h"

namespace tidy {

namespace {

using engine::Handle;
using engine::Object;

constexpr float kCardShrink = 0.92f;
constexpr float kCardScale = 100.0f / 71.0f * kCardShrink;
constexpr engine::Vec2 kCardPx{280, 338};
// Screen pixels per world unit under the scene's camera at 720 px high.
constexpr float kPxPerUnit = 720.0f / (2 * SceneKit::kOrthographicSize);

struct Minigame {
    std::int32_t scene;
    const char* card;
    const char* name;
};
constexpr Minigame kMinigames[] = {
    {SceneTable::kBallLabyrinth, "sel_card_labyrinth", "Maze"},
    {SceneTable::kAnimalPuzzle, "sel_card_puzzle", "Puzzle"},
    {SceneTable::kDotToDot, "sel_card_dot_to_dot", "Dot to Dot"},
    {SceneTable::kCarRush, "sel_card_car_rush", "Car Rush"},
};

void build(engine::Scene& scene) {
    SceneKit::Parts kit = SceneKit::build(scene);
    auto& selection = kit.camera.addComponent<MinigameSelectionScript>();

    SelectionPagePiece::backdrop(scene, "sel_bg_minigames");

    Object& ui = kit.canvas;
    std::vector<const Minigame*> offered;
    for (const Minigame& m : kMinigames) {
        if (SelectionPagePiece::sceneExists(m.scene)) offered.push_back(&m);
    }
    const float step = 4.25f;
    const float y = -0.45f;
    for (std::size_t i = 0; i < offered.size(); ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(offered.size() - 1) / 2) * step;
        Object& card = scene.create("Content" + std::to_string(i));
        card.transform().setPosition({x, y, 0});
        card.addComponent<engine::BoxCollider2D>(kCardPx / 100.0f * kCardScale);
        // The picture sways on a child, so that the collider stays put.
        Object& visual = scene.create("visual", &card);
        visual.transform().setLocalScale(kCardScale);
        visual.addComponent<engine::SpriteRenderer>(offered[i]->card);
        auto& animator = card.addComponent<engine::Animator>();
        animator.addState(
            "Sway", engine::AnimationClip::wobble(2.0f, 0.5f + 0.07f * static_cast<float>(i)));
        selection.content.emplace_back(card);
        selection.contentSceneName.emplace_back(SceneTable::name(offered[i]->scene));
        selection.contentSceneNumber.push_back(offered[i]->scene);

        // The name sits on the card's name plate, 102 px below its centre as drawn.
        const engine::Vec2 plate{x * kPxPerUnit, y * kPxPerUnit - 102 * kCardShrink};
        Object& label =
            SceneKit::uiObject(scene, ui, "ContentLabel" + std::to_string(i), plate, {220, 56});
        selection.contentLabel.emplace_back(SceneKit::label(label, offered[i]->name, 34));
    }

    SelectionPagePiece::title(scene, ui, "sel_title_minigames", "Pick a game!", {0, 212});
    if (offered.empty()) SelectionPagePiece::comingSoon(scene, ui, "New games are on their way!");

    Object& back = ButtonPiece::add(scene, ui, "BackButton", {-555, 280}, ButtonPiece::Shape::Round,
                                    "sky", "ui_icon_back");
    selection.backButton = back;
    kit.hud.buttons.emplace_back(back);
    const Handle<MinigameSelectionScript> self = selection;
    back.getComponent<engine::Button>()->onClick.bind([self] {
        if (auto* s = self.get()) s->BackButtonPressed();
    });

    SelectionPagePiece::settingsButton(scene, ui, {555, 280}, kit.hud);

    selection.selectPS = SelectionPagePiece::burst(scene);
    selection.selectSound = engine::AudioClip::named("selectSound");
}

}  // namespace

void registerMinigameSelectionScene(engine::SceneRegistry& registry) {
    registry.add(std::string(SceneTable::name(SceneTable::kMinigameSelection)), build);
}

}  // namespace tidy
