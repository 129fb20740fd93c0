/*
 * Keeps a list of short-lived particles, moves them by simple physics and draws each as a picture
 * or a plain shape. A preset fills the settings, and scene fields or callers may change them
 * afterwards. Starting a one-shot effect emits its whole count at once, while a looping one emits
 * from the per-frame update at count per second. The update then ages and moves what is alive and
 * drops what has expired, and drawing only reads the list. Shape, gravity, fading and shrinking
 * are read from the settings as they stand, so changing them also alters particles already in
 * flight.
 */
#include "engine/media/render/ParticleSystem.h"
#include "engine/scenefile/FieldTable.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/media/render/Painter.h"
#include "engine/media/render/Sprite.h"
#include "engine/platform/Platform.h"

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// So that a looping system with a huge rate cannot eat the frame.
constexpr std::size_t kMaxParticles = 2000;
}  // namespace

ParticleSystem::ParticleSystem(Preset p) : settings_(preset(p)) {}

// Starts from the struct's defaults, so a case lists only what differs. Burst, for example, sets
// no direction or spread and keeps 90 and 360, which throws its pieces all ways.
ParticleSystem::Settings ParticleSystem::preset(Preset p) {
    Settings s;
    switch (p) {
        case Preset::Sparkle:
            s.shape = Shape::Star;
            s.count = 14;
            s.speedMin = 0.2f, s.speedMax = 1.2f;
            s.lifetimeMin = 0.5f, s.lifetimeMax = 1.1f;
            s.sizeMin = 0.12f, s.sizeMax = 0.28f;
            s.emitRadius = 0.4f;
            s.spinMax = 90;
            s.colors = {Color::hex(0xFFF4B8), Color::hex(0xFFD84A), Color::white()};
            s.shrink = true;
            break;
        case Preset::Confetti:
            s.shape = Shape::Strip;
            s.count = 40;
            s.speedMin = 3, s.speedMax = 6;
            s.lifetimeMin = 1.2f, s.lifetimeMax = 2.0f;
            s.gravity = 6;
            // Half the spread falls on either side of the direction: 90 with 70 gives launch
            // angles from 55 to 125 degrees, an upward fan.
            s.direction = 90, s.spread = 70;
            s.sizeMin = 0.12f, s.sizeMax = 0.2f;
            s.spinMax = 360;
            s.colors = {Color::hex(0xFF7F6E), Color::hex(0xFFD84A), Color::hex(0x6EC6F0),
                        Color::hex(0x7ED38A), Color::hex(0xC3A6F0)};
            break;
        case Preset::Burst:
            s.shape = Shape::Circle;
            s.count = 24;
            s.speedMin = 2, s.speedMax = 4.5f;
            s.lifetimeMin = 0.4f, s.lifetimeMax = 0.8f;
            s.gravity = 1;
            s.sizeMin = 0.08f, s.sizeMax = 0.18f;
            s.colors = {Color::hex(0xFFD84A), Color::hex(0xFF7F6E), Color::white()};
            s.shrink = true;
            break;
    }
    return s;
}

// Adds up to n particles around the object's present position, stopping early at the cap; zero or
// a negative n adds none. The random draws come from one seeded sequence, so adding, removing or
// reordering them changes what a given seed looks like.
void ParticleSystem::emit(int n) {
    Random& rng = Platform::current().random();
    const Vec2 origin = transform().position().xy();
    for (int i = 0; i < n && particles_.size() < kMaxParticles; ++i) {
        Particle p;
        const float a =
            (settings_.direction + rng.range(-0.5f, 0.5f) * settings_.spread) * kDegToRad;
        const float speed = rng.range(settings_.speedMin, settings_.speedMax);
        // The square root spreads the starts evenly over the disc's area. A draw of 0.25 gives
        // half the radius, and that inner circle holds a quarter of the area; without the root
        // they would crowd the centre.
        const float r = settings_.emitRadius * std::sqrt(rng.value());
        const float ra = rng.range(0.0f, 360.0f) * kDegToRad;
        p.pos = origin + Vec2{std::cos(ra) * r, std::sin(ra) * r};
        p.vel = {std::cos(a) * speed, std::sin(a) * speed};
        // The floor keeps life above zero, since drawing divides age by it.
        p.life = std::max(0.01f, rng.range(settings_.lifetimeMin, settings_.lifetimeMax));
        p.size = rng.range(settings_.sizeMin, settings_.sizeMax);
        p.angle = rng.range(0.0f, 360.0f);
        p.spin = rng.range(-settings_.spinMax, settings_.spinMax);
        // With an empty list the particle keeps its default colour and no random number is drawn.
        if (!settings_.colors.empty()) {
            p.color = settings_.colors[static_cast<std::size_t>(
                rng.range(0, static_cast<int>(settings_.colors.size())))];
        }
        // Without pictures the index stays -1, which makes drawing fall back to the shape.
        if (!settings_.sprites.empty()) {
            p.sprite = rng.range(0, static_cast<int>(settings_.sprites.size()));
        }
        particles_.push_back(p);
    }
    // Pieces of one picture one after another: the renderer draws each run
    // of them at once, where pictures taken in turn cost a draw each.
    std::stable_sort(particles_.begin(), particles_.end(),
                     [](const Particle& a, const Particle& b) { return a.sprite < b.sprite; });
}

// Particles left from an earlier play stay alive, so repeated plays overlap. A looping system
// emits nothing here: its first pieces come from a later update, once a whole one is owed.
void ParticleSystem::play() {
    emitting_ = settings_.loop;
    owed_ = 0;
    if (!settings_.loop) emit(std::max(settings_.count, 0));
}

void ParticleSystem::playAt(Vec3 at) {
    // The move must come first, because a one-shot play reads the position straight away.
    transform().setPosition(at);
    play();
}

void ParticleSystem::stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
}

// A time scale of zero freezes the particles, so they don't count as animating even while some are
// alive.
bool ParticleSystem::animating() const {
    return isPlaying() && Time::timeScale() > 0;
}

void ParticleSystem::update() {
    const float dt = Time::deltaTime();
    if (emitting_) {
        // The fraction of a particle is carried between frames so that slow rates still emit. With
        // count 24 and frames of 0.02 s, 0.48 is owed, then 0.96, then 1.44: one is emitted and
        // 0.44 stays.
        owed_ += dt * static_cast<float>(std::max(settings_.count, 0));
        const int n = static_cast<int>(owed_);
        owed_ -= static_cast<float>(n);
        emit(n);
    }
    // New particles take this step too, so they are already one frame old when first drawn.
    // Velocity changes before position, and swapping the two would slightly alter the paths.
    for (Particle& p : particles_) {
        p.age += dt;
        p.vel.y -= settings_.gravity * dt;
        p.pos += p.vel * dt;
        p.angle += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleSystem::draw(Painter& painter) {
    const float k = painter.unitsToOut();
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        // With fading on, alpha is full up to t = 0.5, then falls evenly: at t = 0.75 it is
        // halved.
        Color c = p.color;
        // Fade over the last half of the life, shrink over all of it.
        if (settings_.fadeOut) c.a *= std::min(1.0f, 2.0f * (1.0f - t));
        // Shrinking stops at 30% of the size, when t reaches 1.
        const float size = p.size * k * (settings_.shrink ? 1.0f - 0.7f * t : 1.0f);
        const Vec2 at = painter.worldToOut(p.pos);
        if (p.sprite >= 0) {
            SpritePlacement place;
            place.anchor = at;
            place.size = {size, size};
            // Particle angles turn counter-clockwise, while the placement wants clockwise, hence
            // the sign.
            place.angleCw = -p.angle;
            place.tint = c;
            painter.drawSprite(Sprite(settings_.sprites[static_cast<std::size_t>(p.sprite)]),
                               place);
            continue;
        }
        const float rad = p.angle * kDegToRad;
        // The piece's own axes in output pixels, where y points down; that is why the sine in u is
        // negated.
        const Vec2 u{std::cos(rad), -std::sin(rad)}, v{std::sin(rad), std::cos(rad)};
        switch (settings_.shape) {
            case Shape::Circle:
                painter.fillCircle(at, size * 0.5f, c, 10);
                break;
            case Shape::Strip: {
                // Half extents along the two axes, so the strip is half as wide as it is long.
                const Vec2 a = u * (size * 0.5f), b = v * (size * 0.25f);
                painter.fillQuad(at - a - b, at + a - b, at + a + b, at - a + b, c);
                break;
            }
            case Shape::Star: {
                std::vector<Vec2> pts;
                // Even points are the four tips, odd ones the notches between them, 45 degrees
                // apart.
                for (int i = 0; i < 8; ++i) {
                    const float r = (i % 2 == 0 ? 0.5f : 0.16f) * size;
                    const float ang = rad + i * std::numbers::pi_v<float> / 4.0f;
                    pts.push_back({at.x + std::cos(ang) * r, at.y - std::sin(ang) * r});
                }
                // A fan from the centre keeps the concave star whole.
                pts.insert(pts.begin(), at);
                // Repeats the first tip, now at index 1 behind the centre, to close the fan's last
                // wedge.
                pts.push_back(pts[1]);
                painter.fillConvex(pts, c);
                break;
            }
        }
    }
}

std::optional<Rect> ParticleSystem::bounds() const {
    if (particles_.empty()) return std::nullopt;
    Vec2 lo = particles_.front().pos, hi = lo;
    for (const Particle& p : particles_) {
        // A full size of margin, not half, also covers the corners of a turned square picture,
        // which reach about 0.71 of the size.
        lo = {std::min(lo.x, p.pos.x - p.size), std::min(lo.y, p.pos.y - p.size)};
        hi = {std::max(hi.x, p.pos.x + p.size), std::max(hi.y, p.pos.y + p.size)};
    }
    return Rect::fromMinMax(lo, hi);
}

void ParticleSystem::declareFields(FieldTable<ParticleSystem>& t) {
    // The preset first: the fields after it change what it chose.
    t.enumeration<Preset>(
        "preset", [](ParticleSystem& p, Preset x) { p.settings_ = preset(x); },
        {{"Sparkle", Preset::Sparkle}, {"Confetti", Preset::Confetti}, {"Burst", Preset::Burst}});
    t.sprites("sprites", [](ParticleSystem& p, std::vector<std::string> s) {
        p.settings_.sprites = std::move(s);
    });
    t.enumeration<Shape>(
        "shape", [](ParticleSystem& p, Shape s) { p.settings_.shape = s; },
        {{"Circle", Shape::Circle}, {"Star", Shape::Star}, {"Strip", Shape::Strip}});
    // Makes a setter for one float setting; the member pointer is captured by value, so the setter
    // doesn't depend on this call's locals.
    auto number = [&t](const char* name, float Settings::*m) {
        t.template custom<float>(name, [m](ParticleSystem& p, float v) { p.settings_.*m = v; });
    };
    t.custom<int>("count", [](ParticleSystem& p, int v) { p.settings_.count = v; });
    t.custom<bool>("loop", [](ParticleSystem& p, bool v) { p.settings_.loop = v; });
    number("speedMin", &Settings::speedMin);
    number("speedMax", &Settings::speedMax);
    number("lifetimeMin", &Settings::lifetimeMin);
    number("lifetimeMax", &Settings::lifetimeMax);
    number("gravity", &Settings::gravity);
    number("direction", &Settings::direction);
    number("spread", &Settings::spread);
    number("sizeMin", &Settings::sizeMin);
    number("sizeMax", &Settings::sizeMax);
    number("spinMax", &Settings::spinMax);
    number("emitRadius", &Settings::emitRadius);
    t.custom<std::vector<Color>>(
        "colors", [](ParticleSystem& p, std::vector<Color> c) { p.settings_.colors = c; });
    t.custom<bool>("fadeOut", [](ParticleSystem& p, bool v) { p.settings_.fadeOut = v; });
    t.custom<bool>("shrink", [](ParticleSystem& p, bool v) { p.settings_.shrink = v; });
    t.field("sortingLayer", &Renderer2D::setSortingLayer)
        .field("order", &Renderer2D::setSortingOrder);
}

}  // namespace engine
