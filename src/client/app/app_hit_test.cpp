// The regions that move and resize the window while it has no title bar,
// built once a frame, and the callback through which the windowing library
// asks them.
#include "client/app/app.h"
#include "client/app/window_hit_test.h"
#include "client/input/hit_test.h"
#include "client/settings/settings.h"

#include <SDL3/SDL.h>

namespace vastrel::client {

SDL_HitTestResult SDLCALL windowHitTest(SDL_Window*, SDL_Point const* point, void*) {
    if (point == nullptr) return SDL_HITTEST_NORMAL;
    switch (hitTest(static_cast<float>(point->x), static_cast<float>(point->y))) {
    case HitTestResult::Drag: return SDL_HITTEST_DRAGGABLE;
    case HitTestResult::ResizeTopLeft: return SDL_HITTEST_RESIZE_TOPLEFT;
    case HitTestResult::ResizeTop: return SDL_HITTEST_RESIZE_TOP;
    case HitTestResult::ResizeTopRight: return SDL_HITTEST_RESIZE_TOPRIGHT;
    case HitTestResult::ResizeRight: return SDL_HITTEST_RESIZE_RIGHT;
    case HitTestResult::ResizeBottomRight: return SDL_HITTEST_RESIZE_BOTTOMRIGHT;
    case HitTestResult::ResizeBottom: return SDL_HITTEST_RESIZE_BOTTOM;
    case HitTestResult::ResizeBottomLeft: return SDL_HITTEST_RESIZE_BOTTOMLEFT;
    case HitTestResult::ResizeLeft: return SDL_HITTEST_RESIZE_LEFT;
    case HitTestResult::Normal: break;
    }
    return SDL_HITTEST_NORMAL;
}

void App::updateHitTest(std::int32_t width, std::int32_t height) {
    SDL_WindowFlags const flags = windowFlags();
    bool const resizable = (flags & SDL_WINDOW_RESIZABLE) != 0 && (flags & SDL_WINDOW_MAXIMIZED) == 0;
    float const border = resizable ? hitTestBorder(uiScale_) : 0.0f;
    // While fullscreen the record is empty, so the callback answers normal
    // everywhere even though it stays installed.
    bool const enabled = settings().hide_title_bar && (flags & SDL_WINDOW_FULLSCREEN) == 0;
    installHitTestRegions(buildHitTestRegions(static_cast<float>(width), static_cast<float>(height), border,
                                              hitTestCorner(uiScale_), enabled));
}

}  // namespace vastrel::client
