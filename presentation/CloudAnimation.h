#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/scenefile/FieldTable.h"

namespace tidy {

// Clouds drifting across the sky: now and then a copy of one of the cloud
// templates appears at a random height at the templates' x and drifts at one
// speed towards the despawn zone, which removes it (DestroyCloudsScript).
class CloudAnimation : public engine::Component {
public:
    static void declareFields(engine::FieldTable<CloudAnimation>& t);

    // In flight, oldest first.
    std::vector<engine::Handle<engine::Object>> clouds;
    // Tagged "cloud", each with a collider; they may stay inactive.
    std::vector<engine::Handle<engine::Object>> cloudsToInstantiate;
    float maxDelay = 6;
    float minDelay = 3;
    float maxY = 4;
    float minY = 2;
    engine::Handle<engine::Object> box;
    float speed = 1;
    bool instantiateCloud = false;

    // The cloud that reached the zone first leaves the list.
    void removeOldest();

    // Clouds in flight drift every frame.
    bool animating() const override {
        return !clouds.empty() && speed != 0 && engine::Time::timeScale() > 0;
    }
    bool loopsForever() const override { return true; }

protected:
    void start() override { instantiateCloud = true; }
    void update() override;

private:
    engine::Routine AddNextCloud(float wait);
    void spawn();
};

}  // namespace tidy
