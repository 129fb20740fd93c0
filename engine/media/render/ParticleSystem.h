#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/media/render/Renderer2D.h"

namespace engine {

template <class T>
class FieldTable;

// Small effects: sparkles, confetti, bursts. Particles live in world space
// from where the object was when they were emitted, move in game time and
// take their randomness from the platform's seeded generator, so a run with
// the same seed looks the same.
class ParticleSystem : public Renderer2D {
public:
    // The fields a scene file may set.
    static void declareFields(FieldTable<ParticleSystem>& t);

    enum class Preset { Sparkle, Confetti, Burst };
    enum class Shape { Circle, Star, Strip };

    struct Settings {
        std::vector<std::string> sprites;  // empty: drawn as `shape`
        Shape shape = Shape::Circle;
        int count = 24;  // per play, or per second when looping
        bool loop = false;
        float speedMin = 1, speedMax = 3;  // world units per second
        float lifetimeMin = 0.6f, lifetimeMax = 1.0f;
        float gravity = 0;                       // world units per second squared, down
        float direction = 90;                    // degrees, 0 = right
        float spread = 360;                      // degrees around the direction
        float sizeMin = 0.08f, sizeMax = 0.16f;  // world units
        float spinMax = 0;                       // degrees per second either way
        float emitRadius = 0;
        std::vector<Color> colors{Color::white()};
        bool fadeOut = true;
        bool shrink = false;
    };

    ParticleSystem() : ParticleSystem(Preset::Burst) {}
    explicit ParticleSystem(Preset preset);
    static Settings preset(Preset p);

    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }

    void play();
    // Moves the object to `at` and plays there.
    void playAt(Vec3 at);
    // Stops emitting; live particles finish unless `clear`.
    void stop(bool clear = false);
    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool animating() const override;
    // A looping emitter: its particles rest with it.
    bool loopsForever() const override { return emitting_ && settings_.loop; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void draw(Painter& painter) override;
    std::optional<Rect> bounds() const override;

protected:
    void update() override;

private:
    struct Particle {
        Vec2 pos, vel;
        float age = 0, life = 1, size = 0.1f, angle = 0, spin = 0;
        Color color;
        int sprite = -1;
    };
    void emit(int n);

    Settings settings_;
    std::vector<Particle> particles_;
    bool emitting_ = false;
    float owed_ = 0;
};

}  // namespace engine
