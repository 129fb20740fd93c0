/*
 * Plays one named clip at a time on an object and reads such clips from scene files. play() picks
 * a state and resets the clock, update() advances it and samples the clip, and both hand the pose
 * to apply(), which alone adds clip offsets to the transform. applied_ holds the offsets now in
 * the transform and must match it, as the next pose is added relative to it. The codecs below turn
 * scene tables into clips and names, which declareFields() passes to addState() and
 * addBoolState().
 */
#include "engine/media/render/Animator.h"
#include "engine/scenefile/FieldTable.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/platform/Log.h"

namespace engine {

void Animator::addState(std::string name, AnimationClip clip) {
    // Copied before the move below empties the name. Adding a state under a used name replaces its
    // clip but leaves the first name as it was.
    if (first_.empty()) first_ = name;
    states_[std::move(name)] = std::move(clip);
}

void Animator::addBoolState(std::string param, std::string whenTrue, std::string whenFalse) {
    params_[std::move(param)] = {std::move(whenTrue), std::move(whenFalse), false};
}

Object& Animator::target() const {
    if (Object* v = object().findChild("visual")) return *v;
    return object();
}

void Animator::capture() {
    // Taken once, before any offset is added; a later capture would take a pose with clip offsets
    // in it as the rest pose.
    if (captured_) return;
    const Transform& t = target().transform();
    restPosition_ = t.localPosition();
    restRotation_ = t.localRotation();
    restScale_ = t.localScale();
    captured_ = true;
}

void Animator::start() {
    capture();
    // A state played before start() is kept rather than replaced by the default.
    if (current_.empty()) {
        const std::string& d = default_.empty() ? first_ : default_;
        if (!d.empty()) play(d);
    }
}

void Animator::play(const std::string& state) {
    if (!states_.contains(state)) {
        Log::error("animator on '" + object().name() + "': no state '" + state + "'");
        return;
    }
    // play() may run before start(), so the rest pose has to be secured here too.
    capture();
    current_ = state;
    time_ = 0;
    // Shows the new state at once instead of waiting for update(), and replaces the last state's
    // offsets in the same step.
    apply(states_[state].sample(0));
}

void Animator::setBool(const std::string& param, bool value) {
    auto it = params_.find(param);
    if (it == params_.end()) {
        Log::error("animator on '" + object().name() + "': no parameter '" + param + "'");
        return;
    }
    // Repeating a value does not restart its clip, so this may be called every frame. With nothing
    // playing it goes on, so a first setBool(param, false) still starts whenFalse although false
    // is the initial value.
    if (it->second.value == value && !current_.empty()) return;
    it->second.value = value;
    play(value ? it->second.whenTrue : it->second.whenFalse);
}

bool Animator::getBool(const std::string& param) const {
    auto it = params_.find(param);
    // An unknown parameter reads as false and, unlike in setBool(), is not logged.
    return it != params_.end() && it->second.value;
}

void Animator::apply(const AnimationPose& pose) {
    Object& obj = target();
    Transform& t = obj.transform();
    // Only the change is added: going from an offset of 0.02 to 0.05 moves the object by 0.03, and
    // whatever a tween did in between stays.
    t.setLocalPosition(t.localPosition() + (pose.position - applied_.position));
    t.setLocalRotation(t.localRotation() + (pose.rotation - applied_.rotation));
    if (applied_.scale != 0) {
        // Scale changes by ratio, the counterpart of the differences above: from 1.04 to 1.08
        // multiplies x and y by about 1.038. The z scale is left alone.
        const float k = pose.scale / applied_.scale;
        const Vec3 s = t.localScale();
        t.setLocalScale(Vec3{s.x * k, s.y * k, s.z});
    }
    // A sprite first, as an object may carry a UI graphic beside it.
    AnimationTarget* drawn = obj.getComponent<SpriteRenderer>();
    if (!drawn) drawn = obj.getComponent<AnimationTarget>();
    if (drawn) {
        // Tint and sprite are handed over whole each time, not as changes.
        drawn->setAnimationTint(pose.tint);
        drawn->setAnimationSprite(pose.sprite);
    }
    // Stored last, since the steps above need the previous pose.
    applied_ = pose;
}

void Animator::update() {
    auto it = states_.find(current_);
    if (it == states_.end()) return;
    time_ += Time::deltaTime();
    const AnimationClip& clip = it->second;
    if (!clip.loop && time_ >= clip.duration) {
        // A clip played once hands back to the default state.
        const std::string& d = default_.empty() ? first_ : default_;
        if (!d.empty() && d != current_) {
            apply(AnimationPose{});
            play(d);
        } else {
            // The finished clip is the default itself, or there is no default. It is not replayed:
            // its offsets come off and no state is current, so update() does nothing until the
            // next play().
            apply(AnimationPose{});
            current_.clear();
        }
        return;
    }
    apply(clip.sample(time_));
}

bool Animator::animating() const {
    auto it = states_.find(current_);
    // A held clip of duration 0 answers false here, though loopsForever() answers true for it.
    return it != states_.end() && it->second.duration > 0 && Time::timeScale() > 0;
}

bool Animator::loopsForever() const {
    auto it = states_.find(current_);
    return it != states_.end() && it->second.loop;
}

void Animator::onDisable() {
    // Takes the offsets out of the transform but keeps the state and its time, so a later update()
    // carries on from there.
    apply(AnimationPose{});
}

void Animator::resetPose() {
    capture();
    // Forgotten before the rest pose is written back. Otherwise the next apply() would subtract
    // offsets that the transform no longer holds.
    applied_ = AnimationPose{};
    Transform& t = target().transform();
    t.setLocalPosition(restPosition_);
    t.setLocalRotation(restRotation_);
    t.setLocalScale(restScale_);
    // Moves nothing, as both poses are neutral; it is here to clear the tint and sprite.
    apply(AnimationPose{});
    current_.clear();
    time_ = 0;
    const std::string& d = default_.empty() ? first_ : default_;
    // An animator that is not active and enabled is left without a current state.
    if (!d.empty() && isActiveAndEnabled()) play(d);
}

namespace {

// One state of an animator as a scene writes it: { name = "Hint",
// clip = "pulse", amount = 0.06, hz = 1.2 }, with more clips to play at the
// same time in `with = [ {...} ]`.
struct AnimatorState {
    std::string name;
    AnimationClip clip;
};

// Reads one clip table, then calls itself for each entry of "with", so nested entries may carry
// their own. Problems go to ctx; an empty result means there is no usable clip.
std::optional<AnimationClip> readClip(const FieldValue& v, FieldContext& ctx) {
    auto kind = v.member("clip");
    auto text = kind ? kind->text() : std::nullopt;
    if (!text) {
        ctx.fail(v,
                 "a state wants clip = \"pulse\", \"bob\", \"wobble\", \"spin\", "
                 "\"flash\", \"blink\", \"fade\", \"frames\" or \"idle\"");
        return std::nullopt;
    }
    // A missing or unreadable number takes the fallback. Apart from those for fade, the fallbacks
    // repeat the default arguments in AnimationClip.h, so change both together.
    auto number = [&](const char* key, float fallback) {
        auto m = v.member(key);
        if (!m) return fallback;
        return FieldCodec<float>::read(*m, ctx).value_or(fallback);
    };
    std::optional<AnimationClip> clip;
    if (*text == "pulse") {
        clip = AnimationClip::pulse(number("amount", 0.08f), number("hz", 1.2f));
    } else if (*text == "bob") {
        clip = AnimationClip::bob(number("amount", 0.06f), number("hz", 3.0f));
        if (auto d = v.member("direction")) {
            // front() exists because bob() makes exactly one track.
            if (auto dir = FieldCodec<Vec3>::read(*d, ctx)) clip->tracks.front().direction = *dir;
        }
    } else if (*text == "wobble") {
        clip = AnimationClip::wobble(number("amount", 6.0f), number("hz", 1.5f));
    } else if (*text == "spin") {
        clip = AnimationClip::spin(number("amount", 360.0f));
    } else if (*text == "flash") {
        Color c(1, 1, 1, 1);
        if (auto m = v.member("color")) c = FieldCodec<Color>::read(*m, ctx).value_or(c);
        clip = AnimationClip::flash(c, number("hz", 4.0f), number("duration", 1.0f));
    } else if (*text == "blink") {
        clip = AnimationClip::blink(number("hz", 2.0f), number("minAlpha", 0.0f));
    } else if (*text == "fade") {
        clip =
            AnimationClip::fade(number("from", 1.0f), number("to", 0.0f), number("duration", 0.5f));
    } else if (*text == "frames") {
        auto m = v.member("frames");
        auto names = m ? FieldCodec<std::vector<SpriteName>>::read(*m, ctx) : std::nullopt;
        if (!names) {
            if (!m) ctx.fail(v, "a frames clip wants frames = [\"picture\", ...]");
            return std::nullopt;
        }
        std::vector<std::string> frames;
        for (auto& n : *names) frames.push_back(n.name);
        clip = AnimationClip::frames(std::move(frames), number("fps", 8.0f));
    } else if (*text == "idle") {
        clip = AnimationClip::idle();
    } else {
        ctx.fail(*kind, "\"" + *text + "\" is not a clip this engine knows");
        return std::nullopt;
    }
    if (auto with = v.member("with")) {
        auto more = with->list();
        if (!more) {
            ctx.fail(*with, "with wants a list of clips");
            return std::nullopt;
        }
        for (const FieldValue& m : *more) {
            // An entry that cannot be read is left out and the rest still join, whereas a "with"
            // that is no list rejects the whole clip.
            if (auto other = readClip(m, ctx)) clip = clip->with(*other);
        }
    }
    return clip;
}

}  // namespace

// Reads the name here and leaves the clip keys of the same table to readClip(). A state lacking
// either one is dropped whole.
template <>
struct FieldCodec<AnimatorState> {
    static constexpr const char* kind = "{ name = \"State\", clip = \"pulse\", ... }";
    static constexpr bool deferred = false;
    static std::optional<AnimatorState> read(const FieldValue& v, FieldContext& ctx) {
        auto name = v.member("name");
        auto text = name ? name->text() : std::nullopt;
        if (!v.isTable() || !text) {
            ctx.fail(v, "a state is written { name = \"State\", clip = \"pulse\", ... }");
            return std::nullopt;
        }
        auto clip = readClip(v, ctx);
        if (!clip) return std::nullopt;
        return AnimatorState{*text, std::move(*clip)};
    }
};

// A state chosen by a bool parameter: { param = "RotateBall", whenTrue =
// "Roll", whenFalse = "Still" }.
struct AnimatorBoolState {
    std::string param, whenTrue, whenFalse;
};

// Needs all three strings. The state names are not checked against the known states here; play()
// does that when the parameter is set.
template <>
struct FieldCodec<AnimatorBoolState> {
    static constexpr const char* kind =
        "{ param = \"Name\", whenTrue = \"State\", whenFalse = \"State\" }";
    static constexpr bool deferred = false;
    static std::optional<AnimatorBoolState> read(const FieldValue& v, FieldContext& ctx) {
        auto text = [&](const char* key) -> std::optional<std::string> {
            auto m = v.member(key);
            return m ? m->text() : std::nullopt;
        };
        auto param = v.isTable() ? text("param") : std::nullopt;
        auto on = v.isTable() ? text("whenTrue") : std::nullopt;
        auto off = v.isTable() ? text("whenFalse") : std::nullopt;
        if (!param || !on || !off) {
            ctx.fail(v, std::string("a bool state is written ") + kind);
            return std::nullopt;
        }
        return AnimatorBoolState{*param, *on, *off};
    }
};

// States are added in the order listed, so the first one in the scene becomes the default when
// defaultState is not given.
void Animator::declareFields(FieldTable<Animator>& t) {
    t.custom<std::vector<AnimatorState>>("states", [](Animator& a, std::vector<AnimatorState> s) {
        for (auto& x : s) a.addState(std::move(x.name), std::move(x.clip));
    });
    t.custom<std::vector<AnimatorBoolState>>(
        "boolStates", [](Animator& a, std::vector<AnimatorBoolState> s) {
            for (auto& x : s) a.addBoolState(x.param, x.whenTrue, x.whenFalse);
        });
    t.field("defaultState", &Animator::setDefaultState);
}

}  // namespace engine
