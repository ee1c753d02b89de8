#pragma once
// The hit-test callback the App gives the windowing library while the
// window has no title bar: the installed regions' answer as the library's
// result. Called while the library handles the window's messages.

#include <SDL3/SDL_video.h>

namespace vastrel::client {

SDL_HitTestResult SDLCALL windowHitTest(SDL_Window* window, SDL_Point const* point, void* data);

}  // namespace vastrel::client
