/*
 * Leaves the main menu untouched until the engine rests, then taps the character to wake it. The
 * Play button's x scale is the probe: it must hold exactly while resting, stay within 0.02 of that
 * just after the tap, and have moved on half a second later.
 */
#include "tests/shell/MenusFixture.h"

namespace {

struct MenuRest : MenusFixture {
    // The Play button pulses for ever once the intro is over.
    float pulse() { return object("PlayButton").transform().localScale().x; }
};

TEST_F(MenuRest, AMenuLeftAloneRestsStillAndATapWakesItWhereItStood) {
    menuReady();
    engine.setRestAfter(20);
    tapWorld({0, 4.5f, 0});  // the sky: the wait starts afresh
    stepFor(19);
    EXPECT_FALSE(engine.resting());
    stepFor(2);
    ASSERT_TRUE(engine.resting()) << "the menu's pulse, bob and clouds all loop for ever";
    EXPECT_FALSE(engine.nextWake().now) << "nothing left to draw";
    const float rested = pulse();
    int drawn = 0;
    // 300 steps of 1/60 s make five seconds, so fewer than 10 stirred frames is under two a
    // second.
    for (int i = 0; i < 300; ++i) {
        engine.step(1.0 / 60.0);
        if (engine.stirred()) ++drawn;
    }
    EXPECT_TRUE(engine.resting());
    EXPECT_EQ(pulse(), rested);
    EXPECT_LT(drawn, 10) << "only the frames in which a timer runs are drawn: under 2 a second";

    tapWorld(menu().character->transform().position());
    EXPECT_FALSE(engine.resting());
    EXPECT_NEAR(pulse(), rested, 0.02f) << "the pulse carries on from where it stood";
    stepFor(0.5);
    EXPECT_NE(pulse(), rested);
    EXPECT_EQ(engine.sceneName(), kMenu);
}

}  // namespace
