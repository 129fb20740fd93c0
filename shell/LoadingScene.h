#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/media/ui/Image.h"
#include "engine/media/ui/Text.h"

namespace engine {
template <class T>
class FieldTable;
}  // namespace engine

namespace tidy {

// The loading screen every scene change goes through: its bar fills at a
// fixed rate, a due interstitial is shown once the bar passes half way, and
// the target scene is loaded when the bar is full.
class LoadingScene : public engine::Component {
public:
    static void declareFields(engine::FieldTable<LoadingScene>& t);

    static constexpr float kFillPerSecond = 0.3f;

    // The scene the loading screen will load.
    static inline std::int32_t SceneNumber = 0;
    static inline bool showVideoAd = false;

    engine::Handle<engine::Image> LoadingBar;
    float LoadingTime = kFillPerSecond;
    bool barFilled = false;
    engine::Handle<engine::Text> percentageText;
    engine::Handle<engine::Object> loadingTextObject;
    engine::Handle<engine::Object> adsTextObject;
    bool interstitialLoaded = false;

    // Stores the target and replaces the current scene with the loading screen.
    static void LoadScene(std::int32_t sceneNumber);

    // The bar fills frame by frame.
    bool animating() const override { return !barFilled && engine::Time::timeScale() > 0; }

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void loadTargetScene();
    // The advert caption while an advert is due, the loading one otherwise.
    void showCaption();
};

}  // namespace tidy
