// Linked into every test program: headless SDL drivers and the paths of the
// built assets and game binary, unless the caller set them already.
#include <cstdlib>

namespace {

struct TestEnvironment {
    TestEnvironment() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("TT_ASSET_DIR", TT_TEST_ASSET_DIR, 0);
        setenv("TT_BINARY", TT_TEST_BINARY, 0);
    }
};

const TestEnvironment environment;

}  // namespace
