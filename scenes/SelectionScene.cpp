#include "scenes/SelectionScene.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/media/audio/AudioClip.h"
#include "engine/media/render/AnimationClip.h"
#include "engine/media/render/Animator.h"
#include "engine/media/render/Camera.h"
#include "engine/media/render/ParticleSystem.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/ui/Button.h"
#include "engine/physics/BoxCollider2D.h"
#include "scenes/ButtonPiece.h"
#include "scenes/SceneKit.h"
#include "scenes/SelectionPagePiece.h"
#include "shell/EnableDisableItems.h"
#include "shell/SceneTable.h"
#include "shell/SelectionScript.h"

namespace tidy {

namespace {

using engine::Handle;
using engine::Object;

// Cards are UI art shown in the world at their drawn size (71 px a unit),
// smaller so that two rows of three fit under the title.
constexpr float kCardScale = 100.0f / 71.0f * 0.72f;
// Where the title comes to rest (px above the screen's centre), below the
// banner's strip along the top; it starts 300 px higher and slides down.
constexpr float kTitleY = 212;
constexpr engine::Vec2 kCardPx{350, 268};

struct Story {
    std::int32_t scene;
    const char* card;
};
constexpr Story kStories[] = {
    {SceneTable::kHotelOutside, "sel_card_hotel_outside"},
    {SceneTable::kHotelLobby, "sel_card_hotel_lobby"},
    {SceneTable::kHotelRoom, "sel_card_hotel_room"},
    {SceneTable::kMallShopping, "sel_card_mall_shopping"},
    {SceneTable::kMallCounter, "sel_card_mall_counter"},
    {SceneTable::kDressUp, "sel_card_dress_up"},
};

// Up to three cards a row, rows centred, in world units.
engine::Vec3 cardPosition(std::size_t index, std::size_t count) {
    const std::size_t perRow = 3;
    const std::size_t rows = (count + perRow - 1) / perRow;
    const std::size_t row = index / perRow;
    const std::size_t inRow = row + 1 < rows ? perRow : count - row * perRow;
    const std::size_t col = index % perRow;
    const float stepX = 4.3f, stepY = 3.05f;
    const float x = (static_cast<float>(col) - static_cast<float>(inRow - 1) / 2) * stepX;
    const float top = rows == 1 ? -0.75f : 0.55f;
    return {x, top - static_cast<float>(row) * stepY, 0};
}

void build(engine::Scene& scene) {
    SceneKit::Parts kit = SceneKit::build(scene);
    kit.camera.getComponent<engine::Camera>()->setOrthographicSize(4.2f);
    auto& selection = kit.camera.addComponent<SelectionScript>();

    SelectionPagePiece::backdrop(scene, "sel_bg_story");

    std::vector<const Story*> offered;
    for (const Story& s : kStories) {
        if (SelectionPagePiece::sceneExists(s.scene)) offered.push_back(&s);
    }
    for (std::size_t i = 0; i < offered.size(); ++i) {
        Object& card = scene.create("Content" + std::to_string(i));
        card.transform().setPosition(cardPosition(i, offered.size()));
        card.addComponent<engine::BoxCollider2D>(kCardPx / 100.0f * kCardScale);
        // The picture sways gently on a child, each at its own pace, so the
        // child sees what can be touched while the collider stays put.
        Object& visual = scene.create("visual", &card);
        visual.transform().setLocalScale(kCardScale);
        visual.addComponent<engine::SpriteRenderer>(offered[i]->card);
        card.addComponent<engine::Animator>().addState(
            "Sway", engine::AnimationClip::wobble(1.5f, 0.45f + 0.06f * static_cast<float>(i)));
        selection.content.emplace_back(card);
        selection.sceneNumberOfContent.push_back(offered[i]->scene);
    }

    Object& ui = kit.canvas;
    selection.title = SelectionPagePiece::title(scene, ui, "sel_title_story", "Pick a story!",
                                                {0, kTitleY + 300});
    if (offered.empty()) SelectionPagePiece::comingSoon(scene, ui, "New stories are on their way!");

    Object& moreGames = ButtonPiece::add(scene, ui, "MoreGamesButton", {555, 280},
                                         ButtonPiece::Shape::Round, "sky", "ui_icon_more_games");
    moreGames.setActive(false);
    selection.UIButtons.emplace_back(moreGames);
    kit.hud.buttons.emplace_back(moreGames);
    const Handle<SelectionScript> self = selection;
    moreGames.getComponent<engine::Button>()->onClick.bind([self] {
        if (auto* s = self.get()) s->MoreGamesButtonPressed();
    });

    Object& settingButton = SelectionPagePiece::settingsButton(scene, ui, {-555, 280}, kit.hud);
    settingButton.setActive(false);
    selection.UIButtons.emplace_back(settingButton);

    selection.selectPS = SelectionPagePiece::burst(scene);
    selection.selectSound = engine::AudioClip::named("selectSound");
}

}  // namespace

void registerSelectionScene(engine::SceneRegistry& registry) {
    registry.add(std::string(SceneTable::name(SceneTable::kSelection)), build);
}

}  // namespace tidy
