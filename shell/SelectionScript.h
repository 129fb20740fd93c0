#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec3.h"
#include "engine/media/audio/AudioClip.h"
#include "shell/CardLayout.h"

namespace engine {
class Object;
class ParticleSystem;
}  // namespace engine

namespace tidy {

// The story selection: the child taps a picture in the world and its story
// scene loads. One choice per visit; the more-games button leads to the
// minigame selection. Sits on the camera, which it zooms in the intro.
class SelectionScript : public engine::Component {
public:
    static void declareFields(engine::FieldTable<SelectionScript>& t);

    engine::Handle<engine::Object> title;
    // Each has a 2D collider and a sprite.
    std::vector<engine::Handle<engine::Object>> content;
    std::vector<std::int32_t> sceneNumberOfContent;
    // Where the offered pictures go; those of scenes the game lacks are put
    // away when the page wakes.
    CardLayout layout;
    // Said in the middle of the page when it offers no picture at all.
    engine::Handle<engine::Object> comingSoon;
    std::vector<engine::Handle<engine::Object>> UIButtons;
    engine::AudioClip selectSound;
    engine::Handle<engine::ParticleSystem> selectPS;
    std::int32_t sceneNumber = 0;
    bool stop = false;
    engine::Vec3 location;

    void MoreGamesButtonPressed();
    void ContentButtonPressed();

    // The first picture whose collider box holds `world`, or -1.
    static int pictureAt(const std::vector<engine::Handle<engine::Object>>& pictures,
                         engine::Vec3 world);
    // The picture a touch that went down this frame landed on, or -1 (also
    // while the game is paused); `location` takes the touch's world point.
    static int tappedPicture(const std::vector<engine::Handle<engine::Object>>& pictures,
                             engine::Vec3& location);

protected:
    void awake() override;
    void onSceneLoaded() override;
    void start() override;
    void update() override;

private:
    void choose(int index);
};

}  // namespace tidy
