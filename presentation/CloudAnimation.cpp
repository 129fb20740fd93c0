/*
 * Spawns clouds in a self-renewing cycle and moves them all each frame. The instantiateCloud flag
 * starts it: update sees the flag and calls spawn, which clears it, copies a template and starts a
 * routine that raises it again after a random wait. The copies stay in a list until removeOldest
 * drops them from the front.
 */
#include "presentation/CloudAnimation.h"

#include <cmath>
#include <limits>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"

namespace tidy {

namespace {

// Uniform in [lo, hi] with both ends reachable: a cloud may sit exactly at
// the highest line the editor allows.
float rangeInclusive(engine::Random& random, float lo, float hi) {
    // Equal or reversed limits give lo. Otherwise the upper end passed on is the next float above
    // hi, which lets hi itself be drawn.
    if (!(hi > lo)) return lo;
    return random.range(lo, std::nextafter(hi, std::numeric_limits<float>::max()));
}

}  // namespace

void CloudAnimation::update() {
    if (instantiateCloud && !cloudsToInstantiate.empty()) spawn();

    if (!box) return;
    const float targetX = box->transform().position().x;
    const float step = speed * engine::Time::deltaTime();
    for (const auto& handle : clouds) {
        engine::Object* cloud = handle.get();
        // A cloud can be destroyed while its handle is still listed.
        if (!cloud) continue;
        engine::Vec3 p = cloud->transform().position();
        const float gap = targetX - p.x;
        // The last step lands exactly on the target: with a gap of 0.01 and a step of 0.02, a full
        // step would overshoot and the cloud would swing back and forth.
        p.x = std::abs(gap) <= step ? targetX : p.x + std::copysign(step, gap);
        cloud->transform().setPosition(p);
    }
}

void CloudAnimation::spawn() {
    instantiateCloud = false;
    engine::Random& random = engine::Platform::current().random();
    // The list cannot be empty here, as update checks it before calling.
    const int pick = random.range(0, static_cast<int>(cloudsToInstantiate.size()));
    const float y = rangeInclusive(random, minY, maxY);
    engine::Object* original = cloudsToInstantiate[pick].get();
    if (original) {
        engine::Object& cloud = object().scene().instantiate(*original);
        cloud.transform().setPosition({original->transform().position().x, y, 0});
        cloud.transform().setRotation(0);
        clouds.push_back(cloud);
        // A copy of an inactive template needs switching on to be seen.
        cloud.setActive(true);
    }
    // Outside the check above, so an empty template slot costs one cloud and not the whole cycle.
    startRoutine("AddNextCloud", AddNextCloud(rangeInclusive(random, minDelay, maxDelay)));
}

engine::Routine CloudAnimation::AddNextCloud(float wait) {
    co_await engine::waitSeconds(wait);
    instantiateCloud = true;
}

void CloudAnimation::removeOldest() {
    if (!clouds.empty()) clouds.erase(clouds.begin());
}

void CloudAnimation::declareFields(engine::FieldTable<CloudAnimation>& t) {
    t.field("cloudsToInstantiate", &CloudAnimation::cloudsToInstantiate)
        .field("maxDelay", &CloudAnimation::maxDelay)
        .field("minDelay", &CloudAnimation::minDelay)
        .field("maxY", &CloudAnimation::maxY)
        .field("minY", &CloudAnimation::minY)
        .field("box", &CloudAnimation::box)
        .field("speed", &CloudAnimation::speed);
}

}  // namespace tidy
