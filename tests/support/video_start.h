#pragma once
// The start of the windowing library's video for tests on the virtual
// screen. Under a loaded machine the X server now and then refuses a
// connection ("x11 not available") although it is up and answers the next
// one; a test that wants a window tries a few times before it fails, so that
// such a refusal does not read as a fault of the code under test.
#include <SDL3/SDL.h>

namespace vastrel::test {

inline bool startTestVideo() {
    for (int attempt = 1;; ++attempt) {
        if (SDL_Init(SDL_INIT_VIDEO)) return true;
        if (attempt == 5) return false;
        SDL_Delay(200);
    }
}

}  // namespace vastrel::test
