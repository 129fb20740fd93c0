// Setting one field of a component in play from its scene-file form, as a
// script's `set` does: plain values land, and every mistake is named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/FieldEdit.h"
#include "engine/scenefile/FieldTable.h"

namespace {

// A component with a field of each kind the tests try to set, including a handle, which setField
// refuses.
class Tuned : public engine::Component {
public:
    // The starting values of 1 are what the test of mistakes expects to find unchanged.
    float speed = 1;
    int minutes = 1;
    bool on = false;
    std::string caption;
    std::vector<float> delays;
    engine::Handle<engine::Object> target;

    // The names given here are what follows the dot in a target such as "Tuned.speed".
    static void declareFields(engine::FieldTable<Tuned>& t) {
        t.field("speed", &Tuned::speed)
            .field("minutes", &Tuned::minutes)
            .field("on", &Tuned::on)
            .field("caption", &Tuned::caption)
            .field("delays", &Tuned::delays)
            .field("target", &Tuned::target);
    }
};

class FieldEditTest : public ::testing::Test {
protected:
    // The name given to add is the part before the dot in a target. The object and the component
    // belong to the scene, so the fixture keeps plain pointers and deletes neither.
    FieldEditTest() {
        registry.add<Tuned>("Tuned");
        object = &engine.scene().create("Game");
        tuned = &object->addComponent<Tuned>();
    }

    // Shares its name with the namespace. engine::setField in the tests still compiles, because a
    // name in front of :: is not looked up as a variable.
    engine::Engine engine;
    engine::ComponentRegistry registry;
    engine::Object* object = nullptr;
    Tuned* tuned = nullptr;
};

TEST_F(FieldEditTest, PlainValuesAreSetAsAFileWritesThem) {
    // An empty result means the value was set; otherwise the result is the message that explains
    // the mistake.
    EXPECT_EQ(engine::setField(*object, "Tuned.speed", "0.05", registry), "");
    EXPECT_FLOAT_EQ(tuned->speed, 0.05f);
    EXPECT_EQ(engine::setField(*object, "Tuned.minutes", "3", registry), "");
    EXPECT_EQ(tuned->minutes, 3);
    EXPECT_EQ(engine::setField(*object, "Tuned.on", "true", registry), "");
    EXPECT_TRUE(tuned->on);
    EXPECT_EQ(engine::setField(*object, "Tuned.delays", "[1,2.5]", registry), "");
    EXPECT_EQ(tuned->delays, (std::vector<float>{1, 2.5f}));
    // Words that are no value are text, quoted or not.
    EXPECT_EQ(engine::setField(*object, "Tuned.caption", "Go on", registry), "");
    EXPECT_EQ(tuned->caption, "Go on");
    // The quotes mark 12 as text and are not stored.
    EXPECT_EQ(engine::setField(*object, "Tuned.caption", "\"12\"", registry), "");
    EXPECT_EQ(tuned->caption, "12");
}

TEST_F(FieldEditTest, MistakesAreNamedAndChangeNothing) {
    // Each entry holds one mistake and a part of the message it must give. "Tuned." has its dot
    // but no field name, so it counts as malformed and not as an unknown field.
    struct Case {
        const char* target;
        const char* value;
        const char* says;
    } cases[] = {
        {"speed", "1", "is not Kind.field"},
        {"Tuned.", "1", "is not Kind.field"},
        {"Other.speed", "1", "no component kind \"Other\""},
        {"Tuned.sped", "1", "no field \"sped\""},
        {"Tuned.target", "\"Game\"", "is a reference or an event"},
        {"Tuned.speed", "fast", "number"},
        {"Tuned.minutes", "[1]", "number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + c.value);
        const std::string why = engine::setField(*object, c.target, c.value, registry);
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
    }
    // Both fields were the target of a value of the wrong type, so finding 1 shows that a refused
    // value leaves the old one in place.
    EXPECT_FLOAT_EQ(tuned->speed, 1);
    EXPECT_EQ(tuned->minutes, 1);

    // The kind is registered and only this object lacks it, so the message names the object
    // instead of calling the kind unknown.
    engine::Object& bare = engine.scene().create("Bare");
    EXPECT_EQ(engine::setField(bare, "Tuned.speed", "2", registry), "Bare has no Tuned");
}

}  // namespace
