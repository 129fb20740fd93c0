#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/media/audio/AudioClip.h"
#include "shell/CardLayout.h"

namespace engine {
class Graphic;
class Object;
class ParticleSystem;
}  // namespace engine

namespace tidy {

// The minigame selection: the child taps a minigame's picture, it blinks,
// and the minigame loads; a minigame that is left comes back here. The back
// button returns to the screen the selection was opened from.
class MinigameSelectionScript : public engine::Component {
public:
    static void declareFields(engine::FieldTable<MinigameSelectionScript>& t);

    // Each has a 2D collider, a sprite and an animator.
    std::vector<engine::Handle<engine::Object>> content;
    // The name label of each picture, by position (drawn on the interface
    // over the picture's name plate).
    std::vector<engine::Handle<engine::Graphic>> contentLabel;
    std::vector<std::string> contentSceneName;
    std::vector<std::int32_t> contentSceneNumber;
    // Where the offered pictures go; those of minigames the game lacks are
    // put away with their labels when the page wakes.
    CardLayout layout;
    // Where a label sits from its picture's centre, in interface pixels.
    engine::Vec2 labelOffset;
    // Said in the middle of the page when it offers no minigame at all.
    engine::Handle<engine::Object> comingSoon;
    engine::AudioClip selectSound;
    engine::Handle<engine::ParticleSystem> selectPS;
    engine::Handle<engine::Object> backButton;
    bool stop = false;
    engine::Vec3 location;

    void BackButtonPressed();
    void MinigamePressed(int index);

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void choose(int index);
    void stillAllPictures();
    engine::Routine leaveBack();
};

}  // namespace tidy
