/*
 * Drives the UI with a made-up pointer and checks what buttons, sliders and scroll views do, then
 * draws text without a window and looks at the pixels. The Ui fixture builds an engine with an
 * event system and a canvas, and its buttons write their events to a shared log that the tests
 * compare in order. Pointer positions are in pixels with y growing upwards, and an element's
 * position is relative to its parent's centre, the canvas centre being (640, 360). The text tests
 * use DrawnCanvas instead, stepping the engine before they read a changed picture.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/media/render/Display.h"
#include "engine/media/render/MediaTweens.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Canvas.h"
#include "engine/media/ui/Image.h"
#include "engine/media/ui/ScrollView.h"
#include "engine/media/ui/Slider.h"
#include "engine/media/ui/Text.h"
#include "engine/media/ui/UIEventSystem.h"
#include "engine/media/ui/UIRect.h"

using namespace engine;

namespace {

// A canvas with a button at screen (640 + 100, 360) of 200 x 100 px. The
// pointer is fed to the event system frame by frame, as Input would.
struct Ui : ::testing::Test {
    Engine engine;
    UIEventSystem* events = nullptr;
    Object* canvas = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        auto e = std::make_unique<UIEventSystem>();
        // The raw pointer is taken before the move, which hands the module to the engine without
        // changing its address. It is valid as long as the engine keeps the module.
        events = e.get();
        // Leaves the frames passed to process() as the only pointer input, so a real mouse cannot
        // disturb a test.
        events->setReadsInput(false);
        engine.addModule(std::move(e));
        canvas = &engine.scene().create("Canvas");
        canvas->addComponent<Canvas>();
    }
    // A null parent means the canvas. The position is local to the parent, while the size goes to
    // the UIRect.
    Object& element(const char* name, Object* parent, Vec2 at, Vec2 size) {
        Object& o = engine.scene().create(name, parent ? parent : canvas);
        o.transform().setLocalPosition({at.x, at.y, 0});
        o.addComponent<UIRect>(size);
        o.addComponent<Image>();
        return o;
    }
    Button& button(const char* name, Vec2 at) {
        Button& b = element(name, nullptr, at, {200, 100}).addComponent<Button>();
        // The callbacks keep the name as a bare pointer, so it must outlive the button; the string
        // literals used here do.
        b.onPress.bind([this, name] { log.push_back(std::string(name) + ":press"); });
        b.onRelease.bind([this, name] { log.push_back(std::string(name) + ":release"); });
        b.onClick.bind([this, name] { log.push_back(std::string(name) + ":click"); });
        return b;
    }
    // One frame each for press, hold and release. The three flags are went down, is held and went
    // up, so the press frame sets the first two together.
    void tap(Vec2 p) {
        events->process(true, true, false, p);
        events->process(false, true, false, p);
        events->process(false, false, true, p);
    }
};

TEST_F(Ui, TapOnAButtonPressesReleasesAndClicks) {
    button("b", {100, 0});
    tap({740, 360});
    EXPECT_EQ(log, (std::vector<std::string>{"b:press", "b:release", "b:click"}));
    log.clear();
    // The button spans x 640 to 840, so 500 lies well to its left.
    tap({500, 360});
    EXPECT_TRUE(log.empty()) << "a tap beside the button";
}

TEST_F(Ui, ReleasingAwayFromTheButtonIsNoClick) {
    button("b", {100, 0});
    events->process(true, true, false, {740, 360});
    EXPECT_TRUE(UIEventSystem::isUISelected());
    events->process(false, true, false, {300, 100});
    // The button that took the press also hears the release, wherever the pointer is by then. A
    // click needs the release to land on the button as well.
    events->process(false, false, true, {300, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"b:press", "b:release"}));
}

TEST_F(Ui, HitTestsRespectInteractableActiveAndEnabled) {
    // Both buttons cover exactly the same area, so whichever event shows up in the log tells which
    // one took the hit.
    Button& under = button("under", {100, 0});
    Button& top = button("top", {100, 0});  // drawn later, on top

    struct Case {
        const char* what;
        std::function<void()> set;
        std::vector<std::string> expected;
        bool overUI;
    };
    // The cases run in order on the same two buttons and build on each other, so a step often
    // first undoes the one before. Reordering them changes what they test.
    const std::vector<Case> cases = {
        {"topmost wins", [] {}, {"top:press", "top:release", "top:click"}, true},
        {"non-interactable still blocks", [&] { top.setInteractable(false); }, {}, true},
        {"inactive takes no hits",
         [&] { top.setInteractable(true), top.object().setActive(false); },
         {"under:press", "under:release", "under:click"},
         true},
        {"disabled image takes no hits",
         [&] {
             top.object().setActive(true);
             top.object().getComponent<Image>()->setEnabled(false);
         },
         {"under:press", "under:release", "under:click"},
         true},
        {"faded out takes no hits, even interactable",
         [&] {
             top.object().getComponent<Image>()->setEnabled(true);
             top.object().getComponent<Image>()->setAlpha(0);
         },
         {"under:press", "under:release", "under:click"},
         true},
        {"a face faded out takes no press through its icon",
         [&] {
             top.object().getComponent<Image>()->setAlpha(1);
             top.object().getComponent<Image>()->setRaycastTarget(false);
             // The icon covers the whole face and takes the hit in its place. The press then goes
             // nowhere: the button refuses it because its face is invisible, and the button
             // underneath is still blocked, which is why the pointer counts as over UI.
             element("icon", &top.object(), {0, 0}, {200, 100});
             top.object().getComponent<Image>()->setAlpha(0);
         },
         {},
         true},
        {"raycast target off lets the pointer through",
         [&] {
             // Child 0 is the icon from the previous case. With it gone and both faces out of hit
             // testing, nothing is left under the pointer; the canvas alone does not count as UI.
             top.object().child(0)->setActive(false);
             top.object().getComponent<Image>()->setAlpha(1);
             top.object().getComponent<Image>()->setRaycastTarget(false);
             under.object().getComponent<Image>()->setRaycastTarget(false);
         },
         {},
         false},
    };
    for (const Case& c : cases) {
        log.clear();
        c.set();
        tap({740, 360});
        EXPECT_EQ(log, c.expected) << c.what;
        EXPECT_EQ(UIEventSystem::isPointerOverUI(), c.overUI) << c.what;
    }
}

TEST_F(Ui, PressedButtonSinksAndDarkensThenComesBack) {
    Button& b = button("b", {100, 0});
    Object& icon = element("icon", &b.object(), {0, 10}, {50, 50});
    Image* face = b.object().getComponent<Image>();
    events->process(true, true, false, {740, 360});
    // The press moves the icon down by 4, from 10 to 6, and the release must bring back exactly
    // 10. No engine step runs in between, so the look changes within process() itself.
    EXPECT_EQ(icon.transform().localPosition().y, 6);
    EXPECT_LT(face->drawnColor().r, 1.0f);
    events->process(false, false, true, {740, 360});
    EXPECT_EQ(icon.transform().localPosition().y, 10);
    EXPECT_EQ(face->drawnColor(), Color::white());
    b.setInteractable(false);
    EXPECT_LT(face->drawnColor().a, 1.0f) << "disabled look";
    face->setColor(Color(1, 0, 0));  // the colour a scene sets still shows
    EXPECT_GT(face->drawnColor().r, 0.5f);
    // Green staying at exactly 0 shows that the disabled look scales the scene's colour; blending
    // towards grey would raise it.
    EXPECT_EQ(face->drawnColor().g, 0.0f);
}

TEST_F(Ui, SliderFollowsTheDragAndClampsItsValue) {
    Object& track = element("track", nullptr, {0, 0}, {400, 40});  // x 440..840
    Slider& s = track.addComponent<Slider>();
    Object& fillObj = element("fill", &track, {0, 0}, {400, 40});
    s.setFill(*fillObj.getComponent<Image>());
    std::vector<float> seen;
    s.onValueChanged.bind([&](float v) { seen.push_back(v); });
    events->process(true, true, false, {540, 360});
    // The track starts at x 440 and is 400 wide: (540 - 440) / 400 = 0.25.
    EXPECT_FLOAT_EQ(s.value(), 0.25f);
    // Far outside the track the drag still belongs to the slider, and the value stops at the end
    // of its range.
    events->process(false, true, false, {2000, 360});
    EXPECT_FLOAT_EQ(s.value(), 1.0f);
    events->process(false, false, true, {2000, 360});
    // Two entries only: the release at the same place changes nothing and so reports nothing.
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.0f}));
    EXPECT_FLOAT_EQ(fillObj.getComponent<Image>()->fillAmount(), 1.0f);
    s.setRange(0, 10);
    s.setWholeNumbers(true);
    s.setValue(3.4f);
    EXPECT_FLOAT_EQ(s.value(), 3.0f);
    s.setValue(std::numeric_limits<float>::quiet_NaN());
    // NaN compares false with everything and can slip through a plain clamp; here it must become
    // 0, the low end of the range.
    EXPECT_FLOAT_EQ(s.value(), 0.0f);
}

TEST_F(Ui, ScrollViewDragsClampsCoastsAndTakesOverButtonPresses) {
    Object& view = element("view", nullptr, {0, 0}, {300, 200});  // y 260..460
    ScrollView& sv = view.addComponent<ScrollView>();
    Object& content = engine.scene().create("content", &view);
    content.addComponent<UIRect>(Vec2{300, 600});
    sv.setContent(content);
    Object& itemObj = element("item", &content, {0, 250}, {200, 80});
    Button& item = itemObj.addComponent<Button>();
    int clicks = 0;
    item.onClick.bind([&] { ++clicks; });
    std::vector<float> values;
    sv.onValueChanged.bind([&](float v) { values.push_back(v); });

    // The value is 1 at the top and 0 at the bottom. Content of 600 in a view of 200 leaves 400 px
    // to travel, and with the top edges level its centre sits 200 below the view's.
    EXPECT_FLOAT_EQ(sv.verticalValue(), 1.0f);
    EXPECT_FLOAT_EQ(content.transform().localPosition().y, -200.0f) << "top edges meet";
    // The item lies 250 above the content's centre, so at the top it covers y 370 to 450 on
    // screen, and this tap is right on its upper edge.
    tap({640, 450});
    EXPECT_EQ(clicks, 1) << "a still tap reaches the list item";

    // This press is below the item, so the scroll view has it from the start. 100 px of the 400 px
    // travel takes the value from 1 to 0.75.
    events->process(true, true, false, {640, 300});
    events->process(false, true, false, {640, 400});  // drags the content up by 100 px
    EXPECT_FLOAT_EQ(sv.verticalValue(), 0.75f);
    events->process(false, true, false, {640, 2000});
    EXPECT_FLOAT_EQ(sv.verticalValue(), 0.0f) << "clamped at the bottom";
    events->process(false, false, true, {640, 2000});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(values.empty());

    // A press on the item that starts travelling turns into a scroll.
    sv.setVerticalValue(1);
    events->process(true, true, false, {640, 450});
    EXPECT_TRUE(item.pressed());
    // Moving 20 px is enough for the scroll view to take the press away from the item, so the
    // release that follows must not count as a click.
    events->process(false, true, false, {640, 470});
    EXPECT_FALSE(item.pressed());
    events->process(false, false, true, {640, 470});
    EXPECT_EQ(clicks, 1);
    EXPECT_LT(sv.verticalValue(), 1.0f);

    // A fling keeps moving a little after the finger lifts.
    sv.setVerticalValue(1);
    // The steps between pointer frames let time pass, giving the drag a speed: 20 px in 0.02 s.
    // The value is noted right after the lift, so any later drop comes from coasting.
    engine.step(0.02);
    events->process(true, true, false, {640, 300});
    engine.step(0.02);
    events->process(false, true, false, {640, 320});
    engine.step(0.02);
    events->process(false, false, true, {640, 340});
    const float afterLift = sv.verticalValue();
    engine.stepFrames(5, 0.02);
    EXPECT_LT(sv.verticalValue(), afterLift);

    // A greyed item takes no tap, but a finger pressed on it still moves the list.
    sv.setVerticalValue(1);
    item.setInteractable(false);
    events->process(true, true, false, {640, 450});
    events->process(false, true, false, {640, 470});
    events->process(false, false, true, {640, 470});
    EXPECT_EQ(clicks, 1);
    EXPECT_LT(sv.verticalValue(), 1.0f);
    // After the 20 px scroll the item still covers y 450, so the missing click is due to the item
    // being disabled and not to a miss.
    tap({640, 450});
    EXPECT_EQ(clicks, 1);
    item.setInteractable(true);

    sv.setVerticalScroll(false);
    const float still = sv.verticalValue();
    events->process(true, true, false, {640, 300});
    // The same drag moved the value by 0.25 earlier; with vertical scrolling off it must not move
    // it at all.
    events->process(false, true, false, {640, 400});
    events->process(false, false, true, {640, 400});
    EXPECT_FLOAT_EQ(sv.verticalValue(), still);
}

TEST_F(Ui, ImageFillClampsAndFadesTween) {
    Image& img = *element("img", nullptr, {0, 0}, {10, 10}).getComponent<Image>();
    img.setFillAmount(1.5f);
    EXPECT_EQ(img.fillAmount(), 1.0f);
    img.setFillAmount(-1);
    EXPECT_EQ(img.fillAmount(), 0.0f);
    MediaTweens::fade(img, 0.0f, 0.2f);
    // The fade takes 0.2 s and the run lasts 0.3 s, so the tween has finished and must have landed
    // on exactly 0.
    engine.stepFor(0.3, 0.02);
    EXPECT_EQ(img.color().a, 0.0f);
}

// A headless display drawing one canvas.
struct DrawnCanvas {
    Engine engine;
    Display* display = nullptr;
    Object* canvas = nullptr;
    DrawnCanvas() {
        auto d = std::make_unique<Display>(Display::Options{});
        // Keep the pointer before the engine takes over the display; the tests read pixels through
        // it.
        display = d.get();
        engine.addModule(std::move(d));
        canvas = &engine.scene().create("Canvas");
        canvas->addComponent<Canvas>();
    }
};

TEST(UiText, GlyphsAreRenderedOnceAndAgainOnlyWhenTheWordsChange) {
    DrawnCanvas drawn;
    Engine& engine = drawn.engine;
    Display& display = *drawn.display;
    Object& c = *drawn.canvas;
    Object& o = engine.scene().create("label", &c);
    o.addComponent<UIRect>(Vec2{600, 200});
    Text& t = o.addComponent<Text>("Hello", 60);
    t.setColor(Color(1, 0, 0));
    // Headless frames are drawn when read, so each read stands for a frame shown.
    engine.stepFrames(3, 1.0 / 60);
    display.readPixels();
    display.readPixels();
    EXPECT_EQ(t.renderCount(), 1);
    t.setColor(Color(0, 0, 1));
    engine.stepFrames(2, 1.0 / 60);
    display.readPixels();
    EXPECT_EQ(t.renderCount(), 1) << "a colour change only tints";
    // New words need new glyphs, but the render count goes up only when the next frame is drawn,
    // hence the step and the read before the check.
    t.setText("Hello again");
    engine.step(1.0 / 60);
    display.readPixels();
    EXPECT_EQ(t.renderCount(), 2);

    // Blue glyph pixels appear in the label's rect.
    const RgbImage img = display.readPixels();
    int blue = 0;
    // The scanned box is centred on the label and lies within its 600 x 200 rect. The colour
    // limits leave out the background and the faint edges of the glyphs.
    for (int y = 330; y < 390; ++y) {
        for (int x = 400; x < 880; ++x) {
            const Color p = img.pixel(x, y);
            if (p.b > 0.8f && p.r < 0.2f) ++blue;
        }
    }
    EXPECT_GT(blue, 200);
    EXPECT_GT(t.preferredSize().x, 100);
}

// Words on a popup that grows in grow with it.
TEST(UiText, WordsShrinkAndGrowWithWhatTheyLieOn) {
    DrawnCanvas drawn;
    Engine& engine = drawn.engine;
    Display& display = *drawn.display;
    Object& c = *drawn.canvas;
    Object& panel = engine.scene().create("panel", &c);
    panel.addComponent<UIRect>(Vec2{600, 200});
    Object& o = engine.scene().create("label", &panel);
    o.addComponent<UIRect>(Vec2{600, 200});
    o.addComponent<Text>("Hello", 60).setColor(Color(0, 0, 1));
    // Measures the distance from the leftmost to the rightmost strongly blue pixel. The step comes
    // first so that a scale set just before is in the picture. With no such pixel the result is -1
    // - 1280 = -1281, which the check on the full width catches.
    auto inkWidth = [&] {
        engine.step(1.0 / 60);
        const RgbImage img = display.readPixels();
        int lo = 1280, hi = -1;
        for (int y = 260; y < 460; ++y) {
            for (int x = 0; x < 1280; ++x) {
                const Color p = img.pixel(x, y);
                if (p.b > 0.8f && p.r < 0.2f) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
            }
        }
        return hi - lo;
    };
    const int full = inkWidth();
    ASSERT_GT(full, 60);
    // Only the panel is scaled, so the label can shrink only by following its parent.
    panel.transform().setLocalScale(0.5f);
    const int half = inkWidth();
    // The tolerance is a tenth of the full width because glyph edges fall on whole pixels. The
    // width of more than 60 required above keeps it at 6 px or more.
    EXPECT_NEAR(half, full / 2, full / 10) << "at full size " << full;
}

}  // namespace
