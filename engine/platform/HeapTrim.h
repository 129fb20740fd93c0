#pragma once

namespace engine {

// The allocator's side of keeping only the current scene in memory. glibc
// keeps freed memory for later requests, and by default it serves a big
// request from its heap once a big block has been freed, where a hole
// stays resident until something above it is freed too: a scene's pictures
// and the renderer's copies of them would then stay for the whole run.
class HeapTrim {
public:
    // Once the renderer is known, where a driver keeps the pictures: big
    // blocks come straight from the system and go back to it when they are
    // freed.
    static void configure();
    // Before any thread starts: the driver's workers and the sound maker
    // share one heap beside the main thread's, where each would keep its
    // own, with its own free pages that no other thread can use.
    static void shareArenas();
    // After a scene change has let its pictures go: hands back the free
    // pages that small blocks left behind.
    static void giveBack();
};

}  // namespace engine
