// The scene loader against small scene files written for each case: pieces
// with overrides, references by path, lists, events, and every kind of
// mistake reported with its file, line and field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/media/EngineComponents.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Text.h"
#include "engine/media/ui/UIRect.h"
#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/FieldTable.h"
#include "engine/scenefile/SceneFiles.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"

namespace {

using engine::Object;

// A controller with the kinds of fields a game's controller has.
class Keeper : public engine::Component {
public:
    // Written in a scene file as paths. A handle to an object takes the object at the path, while
    // a handle to a component takes the component of that kind on it.
    engine::Handle<Object> target;
    engine::Handle<engine::Text> label;
    std::vector<engine::Handle<Object>> bags;
    std::vector<float> times;
    int calls = 0;
    int lastScene = -1;
    std::string sound;

    // The three methods cover the forms an event entry can take in these tests: no argument, a
    // number, and a path that becomes an object.
    void Count() { ++calls; }
    void Go(int scene) { lastScene = scene; }
    std::string pressed;
    void Press(const Object& o) { pressed = o.name(); }

    // A method must be named here for an event to reach it; "Fly" in the table of mistakes is not,
    // and is reported.
    static void declareFields(engine::FieldTable<Keeper>& t) {
        t.field("target", &Keeper::target).field("label", &Keeper::label);
        t.field("bags", &Keeper::bags).field("times", &Keeper::times);
        // Taking a SoundName and not a plain string is what makes the loader check the name, so an
        // unknown sound becomes an error at its line.
        t.custom<engine::SoundName>("sound",
                                    [](Keeper& k, engine::SoundName n) { k.sound = n.name; });
        t.method("Count", &Keeper::Count).method("Go", &Keeper::Go).method("Press", &Keeper::Press);
    }
};

class SceneLoaderTest : public ::testing::Test {
protected:
    // Uses a registry of its own, so the kinds known to load are exactly those added here. The
    // pieces folder lies beside scene.toml, where prefab and include names are looked up as
    // name.toml. The asset checks accept a name by its prefix alone, pic_ or snd_, so no real
    // pictures or sounds are needed.
    SceneLoaderTest() {
        engine::registerEngineComponents(registry);
        registry.add<Keeper>("Keeper");
        std::filesystem::create_directories(dir.file("pieces"));
        engine::SceneFiles::setAssetChecks(
            [](const std::string& n) { return n.rfind("pic_", 0) == 0; },
            [](const std::string& n) { return n.rfind("snd_", 0) == 0; });
    }
    // The checks are static and would otherwise stay in force for later tests in the process.
    ~SceneLoaderTest() override { engine::SceneFiles::setAssetChecks(nullptr, nullptr); }

    // Has to run before the load that uses the piece, since the piece is read from disk during it.
    void piece(const std::string& name, const std::string& text) {
        ScratchDir::write(dir.file("pieces/" + name + ".toml"), text);
    }
    // Loads `text` as a scene file; the errors it gave.
    std::vector<engine::SceneError> load(const std::string& text) {
        ScratchDir::write(dir.file("scene.toml"), text);
        std::vector<engine::SceneError> errors;
        engine::SceneFiles::load(engine.scene(), dir.file("scene.toml"), errors, registry);
        return errors;
    }
    // Takes a bare name and finds nested objects too, such as Bag1 under Car. The result is null
    // if there is none.
    Object* find(const std::string& name) { return engine.scene().find(name); }

    // Declared first and so destroyed last: the folder outlives the engine and the registry.
    ScratchDir dir;
    engine::Engine engine;
    engine::ComponentRegistry registry;
};

// The first object is the root of the piece. Icon names no parent and still becomes a child of
// that root, which the tests rely on when they call findChild. The width 130 and the offset 4 are
// looked for later to tell what an override has left alone.
const char* kButtonPiece = R"(
# A button: a face and an icon child.
[[object]]
name = "Button"
[object.UIRect]
size = [130, 138]
[object.Button]
pressOffset = 6

[[object]]
name = "Icon"
position = [0, 4]
[object.UIRect]
size = [76, 76]
)";

// Play overrides parts of the piece and Back nothing. Back is built after Play, so an override
// that leaked into the piece itself would show there as a width of 200 where 130 is expected.
TEST_F(SceneLoaderTest, APieceTakesOverridesOnItsRootAndChildrenAndKeepsTheRest) {
    piece("RoundButton", kButtonPiece);
    const auto errors = load(R"(
scene = "Test"
[[object]]
name = "Canvas"

[[object]]
name = "Play"
parent = "Canvas"
prefab = "RoundButton"
position = [10, 20]
[object.UIRect]
size = [200, 210]
[object.Text]
text = "Go"
[object.child.Icon]
active = false
[object.child.Icon.UIRect]
size = [50, 60]

[[object]]
name = "Back"
parent = "Canvas"
prefab = "RoundButton"
)");
    // The message after << is evaluated only when the assertion fails, so front() is not called on
    // an empty list.
    ASSERT_TRUE(errors.empty()) << errors.front().text();
    Object* play = find("Play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->parent(), find("Canvas"));
    EXPECT_EQ(play->transform().localPosition().x, 10);
    EXPECT_EQ(play->getComponent<engine::UIRect>()->size().x, 200);
    ASSERT_NE(play->getComponent<engine::Text>(), nullptr);  // added by the instance
    EXPECT_EQ(play->getComponent<engine::Text>()->text(), "Go");
    Object* icon = play->findChild("Icon");
    ASSERT_NE(icon, nullptr);
    // The override names Icon alone, so the flag has to land on the child and not on Play.
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_EQ(icon->getComponent<engine::UIRect>()->size().y, 60);
    EXPECT_EQ(icon->transform().localPosition().y, 4);  // from the piece
    // The second instance is the piece as written.
    Object* back = find("Back");
    EXPECT_EQ(back->getComponent<engine::UIRect>()->size().x, 130);
    EXPECT_TRUE(back->findChild("Icon")->activeSelf());
    EXPECT_EQ(back->getComponent<engine::Text>(), nullptr);
}

// Covers paths in both places where they occur, inside a piece and in the scene, and then fires
// the button to see that its event entries lead to the right methods.
TEST_F(SceneLoaderTest, ReferencesListsAndEventsResolveByPath) {
    // Inside a piece "." is the instance's own root; the scene's paths
    // start at its top.
    piece("Counter", R"(
[[object]]
name = "Counter"
[object.Keeper]
target = "."
label = "Words"
[[object]]
name = "Words"
[object.UIRect]
[object.Text]
)");
    const auto errors = load(R"(
scene = "Test"
[[object]]
name = "Car"
[[object]]
name = "Bag0"
parent = "Car"
[[object]]
name = "Bag1"
parent = "Car"
[[object]]
name = "Story"
[object.Keeper]
target = "Car"
bags = ["Car/Bag1", "Car/Bag0"]
times = [0.5, 2]
[[object]]
name = "Next"
[object.Button]
onClick = [{ target = "Story", method = "Count" }, { target = "Story", method = "Go", arg = 4 },
           { target = "Story", method = "Press", arg = "Car/Bag1" }]
[[object]]
name = "Wallet"
prefab = "Counter"
)");
    ASSERT_TRUE(errors.empty()) << errors.front().text();
    auto* story = find("Story")->getComponent<Keeper>();
    EXPECT_EQ(story->target.get(), find("Car"));
    ASSERT_EQ(story->bags.size(), 2u);
    // The file lists Bag1 before Bag0, the reverse of their order under Car, so this shows that
    // the list keeps the order written.
    EXPECT_EQ(story->bags[0].get(), find("Bag1"));
    EXPECT_EQ(story->bags[1].get(), find("Bag0"));
    EXPECT_EQ(story->times, (std::vector<float>{0.5f, 2.0f}));
    // One emit runs all three entries: Count raises calls to 1, Go receives 4, and Press receives
    // the object at "Car/Bag1" and stores its name.
    find("Next")->getComponent<engine::Button>()->onClick.emit();
    EXPECT_EQ(story->calls, 1);
    EXPECT_EQ(story->lastScene, 4);
    EXPECT_EQ(story->pressed, "Bag1");
    // An object argument that is gone skips the call.
    story->pressed.clear();
    engine.scene().destroy(*find("Bag1"));
    // A step runs before the next emit, so the event meets an object that is fully gone and not
    // one still waiting for removal.
    engine.step(0);
    find("Next")->getComponent<engine::Button>()->onClick.emit();
    // Cleared above, so an empty string means Press was not called at all.
    EXPECT_EQ(story->pressed, "");
    auto* wallet = find("Wallet")->getComponent<Keeper>();
    // The instance renames the root from Counter to Wallet, and "." still finds it. "Words" is
    // likewise looked up below that root, not from the top of the scene.
    EXPECT_EQ(wallet->target.get(), find("Wallet"));
    EXPECT_EQ(wallet->label.get(), find("Words")->getComponent<engine::Text>());
}

TEST_F(SceneLoaderTest, AnIncludeBringsObjectsAndChangesThatTheSceneCanOverride) {
    // A frame of several objects under the scene's canvas, wired to the
    // controller the scene puts on its first object.
    piece("RoundButton", kButtonPiece);
    // Base creates Cam and Canvas, which Frame uses as a parent and in its change, so the include
    // list below names Base first: a parent must already exist above the object that names it.
    piece("Base", "[[object]]\nname = \"Cam\"\n[[object]]\nname = \"Canvas\"\n");
    piece("Frame", R"(
[[object]]
name = "Back"
parent = "Canvas"
prefab = "RoundButton"
[object.Text]
text = "Back"
[[object]]
name = "Popup"
parent = "Canvas"
prefab = "RoundButton"
[object.Button]
onClick = { target = "Cam", method = "Count" }
[[change]]
path = "Cam"
[change.Keeper]
target = "Canvas/Popup"
)");
    // Three files meet on Cam: Base creates it bare, Frame's change gives it a Keeper with a
    // target, and the scene's own change adds times.
    const auto errors = load(R"(
scene = "Test"
include = ["Base", "Frame"]
[[change]]
path = "Cam"
[change.Keeper]
times = [1]
[[change]]
path = "Canvas/Popup"
[change.child.Icon]
active = false
[[change]]
path = "Canvas/Back"
[change.Text]
text = "Home"
[[object]]
name = "Timer"
parent = "Canvas"
before = "Back"
[[object]]
name = "Clock"
parent = "Canvas"
before = "Back"
[[object]]
name = "Picture"
parent = "Canvas/Popup"
)");
    ASSERT_TRUE(errors.empty()) << errors.front().text();
    auto* cam = find("Cam")->getComponent<Keeper>();
    ASSERT_NE(cam, nullptr);  // added by the include's change
    // The target from Frame and the times from the scene sit on one Keeper, so the later change
    // was merged into the component and did not replace it.
    EXPECT_EQ(cam->target.get(), find("Popup"));
    EXPECT_EQ(cam->times, std::vector<float>{1});
    EXPECT_FALSE(find("Popup")->findChild("Icon")->activeSelf());
    // Three layers again: the piece has no Text, Frame adds one saying "Back", and the scene,
    // applied last, wins with "Home".
    EXPECT_EQ(find("Back")->getComponent<engine::Text>()->text(), "Home");
    EXPECT_EQ(find("Picture")->parent(), find("Popup"));
    // Drawn in this order: the scene's two before the frame's.
    std::vector<std::string> order;
    // Lists direct children only, so Picture, which the scene puts under Popup, is not among them.
    for (Object* c : find("Canvas")->children()) order.push_back(c->name());
    // Both scene objects ask to stand before Back. Timer is placed first and Clock then goes right
    // in front of Back, behind Timer, so objects with the same before keep their order in the
    // file.
    EXPECT_EQ(order, (std::vector<std::string>{"Timer", "Clock", "Back", "Popup"}));
    // Frame wires this button above the change that gives Cam its Keeper, so the method can be
    // found only if events are resolved after the changes have been applied.
    find("Popup")->getComponent<engine::Button>()->onClick.emit();
    EXPECT_EQ(cam->calls, 1);
}

// One faulty scene and the first error it must give. The text in what only labels the case in a
// failure message.
struct BadCase {
    const char* what;
    const char* scene;
    // Counted from 1 within the scene text.
    int line;
    // A part of the message, not the whole. An empty string is found in any text, so such a case
    // checks only the file and the line.
    const char* says;
};

TEST_F(SceneLoaderTest, EveryMistakeNamesItsFileLineAndField) {
    // Plain has a root and no children, which the case that overrides the child Icon depends on.
    piece("Plain", "[[object]]\nname = \"Plain\"\n[object.UIRect]\n");
    const BadCase cases[] = {
        {"unknown component", "scene = \"T\"\n[[object]]\nname = \"A\"\n[object.Wobbler]\n", 4,
         "\"Wobbler\" is neither a component"},
        {"unknown field", "scene = \"T\"\n[[object]]\nname = \"A\"\n[object.UIRect]\nsise = 1\n", 5,
         "A, UIRect: no field \"sise\""},
        {"wrong type",
         "scene = \"T\"\n[[object]]\nname = \"A\"\n[object.Text]\nfontSize = \"big\"\n", 5,
         "A, Text.fontSize: wants a whole number, not text"},
        {"bad vector", "scene = \"T\"\n[[object]]\nname = \"A\"\nposition = [1]\n", 4,
         "wants [x, y] or [x, y, z], not 1 numbers"},
        {"unresolved reference",
         "scene = \"T\"\n[[object]]\nname = \"A\"\n[object.Keeper]\ntarget = \"Nope/B\"\n", 5,
         "A, Keeper.target: no object at \"Nope/B\""},
        {"reference without the component",
         "scene = \"T\"\n[[object]]\nname = \"A\"\n[object.Keeper]\nlabel = \"A\"\n", 5,
         "has no component of the kind"},
        {"missing picture",
         "scene = \"T\"\n[[object]]\nname = \"A\"\n[object.SpriteRenderer]\nsprite = \"gone\"\n", 5,
         "no picture is called \"gone\""},
        {"missing sound",
         "scene = \"T\"\n[[object]]\nname = \"A\"\n[object.Keeper]\nsound = \"x\"\n", 5,
         "no sound is called \"x\""},
        {"missing frame of an animation",
         "scene = \"T\"\n[[object]]\nname = \"A\"\n[object.Animator]\n"
         "states = [{ name = \"S\", clip = \"frames\", frames = [\"x\"] }]\n",
         5, "no picture is called \"x\""},
        {"duplicate name", "scene = \"T\"\n[[object]]\nname = \"A\"\n[[object]]\nname = \"A\"\n", 4,
         "a second object called \"A\""},
        {"unknown parent", "scene = \"T\"\n[[object]]\nname = \"A\"\nparent = \"B\"\n", 2,
         "parent \"B\" is not an object above"},
        {"before an object that is not a sibling",
         "scene = \"T\"\n[[object]]\nname = \"A\"\n[[object]]\nname = \"C\"\nparent = \"A\"\n"
         "[[object]]\nname = \"B\"\nbefore = \"C\"\n",
         7, "before \"C\" is not an object above under the same parent"},
        {"unknown piece", "scene = \"T\"\n[[object]]\nname = \"A\"\nprefab = \"Nothing\"\n", 4,
         "there is no file"},
        {"override of a child the piece lacks",
         "scene = \"T\"\n[[object]]\nname = \"A\"\nprefab = \"Plain\"\n[object.child.Icon]\n"
         "active = false\n",
         5, "child \"Icon\" is not in the piece Plain"},
        {"unknown enumeration value",
         "scene = \"T\"\n[[object]]\nname = \"A\"\n[object.Image]\ndrawMode = \"Stretched\"\n", 5,
         "\"Stretched\" is not one of \"Simple\" \"Sliced\" \"Tiled\""},
        {"unknown method",
         "scene = \"T\"\n[[object]]\nname = \"A\"\n[object.Keeper]\n[object.Button]\n"
         "onClick = { target = \"A\", method = \"Fly\" }\n",
         6, "no component on \"A\" has a method Fly"},
        {"method missing its argument",
         "scene = \"T\"\n[[object]]\nname = \"A\"\n[object.Keeper]\n[object.Button]\n"
         "onClick = { target = \"A\", method = \"Go\" }\n",
         6, "Go wants arg"},
        {"method argument that leads nowhere",
         "scene = \"T\"\n[[object]]\nname = \"A\"\n[object.Keeper]\n[object.Button]\n"
         "onClick = { target = \"A\", method = \"Press\", arg = \"B\" }\n",
         6, "no object at \"B\""},
        {"syntax", "scene = \"T\"\n[[object]]\nname = \"A\nposition = 1\n", 3, ""},
        {"no scene name", "[[object]]\nname = \"A\"\n", 1, "starts with scene ="},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto errors = load(c.scene);
        ASSERT_FALSE(errors.empty());
        // Only the first error is compared, so a mistake may cause further ones without failing
        // the case.
        const engine::SceneError& e = errors.front();
        EXPECT_NE(e.file.find(".toml"), std::string::npos);
        EXPECT_EQ(e.line, c.line) << e.text();
        EXPECT_NE(e.text().find(c.says), std::string::npos) << e.text();
        // Walks a copy of the root list, because destroying objects may change the scene's own
        // list during the loop. What a failed load has left must go before the next case uses the
        // name A again.
        for (Object* r : std::vector<Object*>(engine.scene().roots())) engine.scene().destroy(*r);
        engine.step(0);
    }
}

TEST_F(SceneLoaderTest, APieceInsideItselfIsAnErrorNotAnEndlessLoad) {
    // The child Again instances the piece it is part of, so expanding it would go on without end
    // unless the loader notices that Loop is already being expanded.
    piece("Loop", "[[object]]\nname = \"Loop\"\n[[object]]\nname = \"Again\"\nprefab = \"Loop\"\n");
    const auto errors = load("scene = \"T\"\n[[object]]\nname = \"A\"\nprefab = \"Loop\"\n");
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().text().find("instances itself"), std::string::npos);
}

// Goes through the engine and its scene registry, not through the load helper, to see what happens
// when a scene fails during a real change of scene.
TEST_F(SceneLoaderTest, ASceneThatFailsGoesToTheFallbackWithNothingOfItLeft) {
    // loadSceneNow is given no list for errors, so the log is where the report on the broken scene
    // is looked for.
    LogCapture log;
    ScratchDir::write(dir.file("broken.toml"),
                      "scene = \"Broken\"\n[[object]]\nname = \"Half\"\n[object.Keeper]\n"
                      "target = \"Missing\"\n");
    ScratchDir::write(dir.file("menu.toml"), "scene = \"Menu\"\n[[object]]\nname = \"Title\"\n");
    std::vector<engine::SceneError> errors;
    // The folder is read with the global registry, which the engine's
    // components join here.
    engine::registerEngineComponents(engine::ComponentRegistry::global());
    engine::ComponentRegistry::global().add<Keeper>("Keeper");
    engine::SceneFiles::registerFolder(engine.registry(), dir.path(), errors);
    // Broken gets through registration although its target leads nowhere: the reference is
    // reported when the scene is loaded. Scenes are known by their scene = line, so broken.toml is
    // "Broken" below.
    ASSERT_TRUE(errors.empty());
    engine.registry().setFallback("Menu");
    engine.loadSceneNow("Broken");
    EXPECT_EQ(engine.sceneName(), "Menu");
    EXPECT_NE(find("Title"), nullptr);
    EXPECT_EQ(engine.scene().find("Half"), nullptr);
    EXPECT_TRUE(log.mentions("broken.toml:5: Half, Keeper.target: no object at \"Missing\""));
}

}  // namespace

namespace {

// A piece that is a folder, or a file far too large to be a scene, is named
// in a clear error instead of hanging or crashing the load.
TEST_F(SceneLoaderTest, APieceThatIsNotAPlainSmallFileIsRefused) {
    // The path exists and ends as a piece should, so a check for existence alone would accept this
    // folder.
    std::filesystem::create_directories(dir.file("pieces/Folder.toml"));
    // 2 << 20 is 2097152 bytes. A run of # is a valid comment in this format, so the size is the
    // reason for refusal and not the syntax.
    ScratchDir::write(dir.file("pieces/Huge.toml"), std::string(2 << 20, '#'));
    for (const char* name : {"Folder", "Huge"}) {
        const auto errors = load(
            std::string("scene = \"T\"\n[[object]]\nname = \"A\"\nprefab = \"") + name + "\"\n");
        ASSERT_FALSE(errors.empty()) << name;
        EXPECT_NE(errors.front().text().find(std::string(name) + ".toml"), std::string::npos)
            << errors.front().text();
        // A comes before its piece in the file's logic, yet the refused piece must stop the load
        // without leaving even the bare object.
        EXPECT_EQ(find("A"), nullptr) << "nothing of the scene is built";
    }
}

}  // namespace
