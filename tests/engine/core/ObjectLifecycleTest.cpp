/*
 * Checks when component hooks run, when destruction and scene changes take effect, and what
 * handles, lookups, clones and transforms give back. The fixture's tests register a scene builder
 * by name, load it at once with loadSceneNow, then move time by hand with step. Probes write their
 * hooks to one shared log, which the tests compare or search. Scene::destroy and loadScene only
 * queue their work, so a check made before the next step still sees the old state.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Members are destroyed in reverse order of declaration, so log must stay above engine for the
// probes to write to it during teardown.
struct Lifecycle : ::testing::Test {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;

    void addScene(const std::string& name, std::function<void(Scene&)> build) {
        engine.registry().add(name, std::move(build));
    }
};

TEST_F(Lifecycle, HooksRunInTheirDefinedOrder) {
    addScene("A", [this](Scene& s) { s.create("one").addComponent<Probe>(&log, "p"); });
    engine.loadSceneNow("A");
    EXPECT_EQ(log, (std::vector<std::string>{"p:awake", "p:enable", "p:loaded"}));
    log.clear();
    engine.step(0.02);  // exactly one physics step
    EXPECT_EQ(log, (std::vector<std::string>{"p:start", "p:fixed", "p:update", "p:late"}));
    log.clear();
    engine.step(0.01);  // not enough game time for a physics step
    EXPECT_EQ(log, (std::vector<std::string>{"p:update", "p:late"}));
    log.clear();
    // The 0.01 left over from the step above joins this 0.05. That makes 0.06, or three physics
    // steps of 0.02, so p:fixed is logged three times.
    engine.step(0.05);  // two and a half steps owed: two now, the half kept
    EXPECT_EQ(std::count(log.begin(), log.end(), "p:fixed"), 3);
    log.clear();
    engine.scene().destroy(*engine.scene().find("one"));
    EXPECT_TRUE(log.empty()) << "destruction waits for the end of the frame";
    engine.step(0.001);
    // The frame may log other hooks first, so only the last two entries are checked: disable, then
    // destroy.
    EXPECT_EQ(log.back(), "p:destroy");
    EXPECT_EQ(log[log.size() - 2], "p:disable");
}

// A child of an inactive parent is held back even from awake. Switching the parent on runs awake
// and enable inside the setActive call, while start waits for the next step.
TEST_F(Lifecycle, AnInactiveObjectGetsNoHooksUntilItIsSwitchedOn) {
    addScene("A", [this](Scene& s) {
        Object& parent = s.create("parent");
        parent.setActive(false);
        s.create("child", &parent).addComponent<Probe>(&log, "c");
    });
    engine.loadSceneNow("A");
    engine.stepFrames(3, 0.02);
    EXPECT_TRUE(log.empty());

    // The parent is reached through roots because find by name skips inactive objects.
    engine.scene().roots().front()->setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c:awake", "c:enable"}));
    engine.step(0.02);
    EXPECT_EQ(log[2], "c:start");

    log.clear();
    engine.scene().roots().front()->setActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"c:disable"}));
    engine.step(0.02);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(Lifecycle, HandlesReadEmptyOnceTheirTargetIsDestroyed) {
    addScene("A", [this](Scene& s) {
        Object& o = s.create("box");
        o.addComponent<Probe>(&log, "p");
        s.create("inner", &o);
    });
    engine.loadSceneNow("A");
    Object* box = engine.scene().find("box");
    Handle<Object> boxH(box);
    Handle<Object> innerH(box->findChild("inner"));
    Handle<Probe> probeH(box->getComponent<Probe>());

    engine.scene().destroy(*box);
    EXPECT_TRUE(boxH && innerH && probeH) << "still there until the frame ends";
    engine.step(0.016);
    EXPECT_FALSE(boxH);
    EXPECT_FALSE(innerH) << "children go with their parent";
    EXPECT_FALSE(probeH);
    EXPECT_EQ(boxH.get(), nullptr);

    // A new object may reuse the slot; the old handle must not see it.
    engine.scene().create("newcomer");
    EXPECT_FALSE(boxH);
}

TEST_F(Lifecycle, SceneLoadReplacesAllButKeptObjects) {
    addScene("A", [this](Scene& s) {
        s.create("music").addComponent<Probe>(&log, "m");
        s.create("menu").addComponent<Probe>(&log, "a");
    });
    addScene("B", [this](Scene& s) { s.create("game").addComponent<Probe>(&log, "b"); });
    engine.loadSceneNow("A");
    engine.scene().keepAcrossLoads(*engine.scene().find("music"));
    engine.step(0.016);
    // With the log emptied here, a later m:loaded can only come from the load of B.
    log.clear();

    engine.loadScene("B");
    EXPECT_EQ(engine.sceneName(), "A") << "the change waits for the end of the frame";
    engine.step(0.016);
    EXPECT_EQ(engine.sceneName(), "B");
    EXPECT_NE(engine.scene().find("music"), nullptr);
    EXPECT_EQ(engine.scene().find("menu"), nullptr);
    EXPECT_NE(std::find(log.begin(), log.end(), "a:destroy"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "m:loaded"), log.end())
        << "kept objects hear of the new scene too";

    // loadScene takes an unknown name without complaint, but nothing changes: B is still the
    // current scene after the step.
    engine.loadScene("no such scene");
    engine.step(0.016);
    EXPECT_EQ(engine.sceneName(), "B");
}

TEST_F(Lifecycle, ANewSceneStartsUnpausedWhateverTheLastOneLeft) {
    addScene("A", [](Scene&) {});
    addScene("B", [](Scene&) {});
    engine.loadSceneNow("A");
    engine.step(0.016);
    for (const float left : {0.0f, 0.5f, 3.0f}) {
        Time::setTimeScale(left);
        engine.loadScene("B");
        engine.step(0.016);
        EXPECT_EQ(Time::timeScale(), 1.0f) << "left at " << left;
        // With a scale of 3 still in force this delta would be 1.5, and with 0 it would be 0.
        engine.step(0.5);
        EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f) << "left at " << left;
    }
}

TEST_F(Lifecycle, FindByNameAndTagSeeOnlyActiveObjectsDepthFirst) {
    addScene("A", [](Scene& s) {
        Object& a = s.create("a");
        s.create("target", &a).setTag("x");
        Object& hidden = s.create("target");
        hidden.setActive(false);
        s.create("target").setTag("x");
    });
    engine.loadSceneNow("A");
    Scene& s = engine.scene();
    // The child of a comes first, because the search goes down into a before it looks at the next
    // root.
    EXPECT_EQ(s.find("target"), s.find("a")->child(0));
    EXPECT_EQ(s.findAll("target").size(), 2u);
    EXPECT_EQ(s.findAllWithTag("x").size(), 2u);
    EXPECT_EQ(s.findObjectsOfType<Probe>().size(), 0u);
}

// Gives the clone test one handle into the copied subtree and one out of it. Both go through the
// map: part is turned to the copied wheel, while outside keeps its target. A handle left out of
// remapHandles would not be redirected.
class Holder : public Component {
public:
    Handle<Object> part;
    Handle<Object> outside;

protected:
    void remapHandles(const HandleRemap& map) override {
        part.remap(map);
        outside.remap(map);
    }
};

TEST_F(Lifecycle, CloneCopiesTheSubtreeAndFollowsHandlesInsideIt) {
    addScene("A", [](Scene& s) {
        Object& elsewhere = s.create("elsewhere");
        Object& car = s.create("car");
        car.transform().setPosition({2, 1, 0});
        Object& wheel = s.create("wheel", &car);
        wheel.transform().setLocalPosition({0.5f, -0.5f, 0});
        Holder& h = car.addComponent<Holder>();
        h.part = Handle<Object>(wheel);
        h.outside = Handle<Object>(elsewhere);
    });
    engine.loadSceneNow("A");
    Object& original = *engine.scene().find("car");
    Object& copy = engine.scene().instantiate(original);
    ASSERT_EQ(copy.childCount(), 1);
    EXPECT_EQ(copy.transform().position(), (Vec3{2, 1, 0}));
    auto* holder = copy.getComponent<Holder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->part.get(), copy.child(0)) << "points into the copy";
    EXPECT_EQ(holder->outside.get(), engine.scene().find("elsewhere")) << "outside stays";
}

TEST(Transform, WorldValuesFollowTheParentChainAndReparentingKeepsThem) {
    Engine engine;
    Object& parent = engine.scene().create("p");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setLocalRotation(90);
    parent.transform().setLocalScale(2);
    Object& child = engine.scene().create("c", &parent);
    child.transform().setLocalPosition({1, 0, 0});
    // The local (1, 0, 0) is scaled by 2 to (2, 0, 0), turned by 90 degrees to (0, 2, 0), then
    // moved by the parent to (10, 2, 0).
    const Vec3 w = child.transform().position();
    EXPECT_NEAR(w.x, 10, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    EXPECT_NEAR(child.transform().rotation(), 90, 1e-5);

    // Passing true keeps the world values, so with no parent they become the local ones: position
    // (10, 2, 0), rotation 90, scale 2.
    child.setParent(nullptr, true);
    EXPECT_NEAR(child.transform().position().y, 2, 1e-5);
    EXPECT_NEAR(child.transform().localScale().x, 2, 1e-5);

    // Passing false keeps the local values, so the parent's transform applies once more and the
    // world rotation becomes 90 + 90 = 180.
    child.setParent(&parent, false);
    EXPECT_NEAR(child.transform().localPosition().y, 2, 1e-5) << "local values kept as they were";
    EXPECT_NEAR(child.transform().rotationQuat().zDegrees(), 180, 1e-3);
}

}  // namespace
