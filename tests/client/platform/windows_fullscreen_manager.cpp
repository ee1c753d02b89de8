#include "client/fullscreen_manager.h"

namespace vastrel::test {

// The Windows window system covers the screen with a fullscreen window
// itself, and Wine does it on the virtual screen: nothing is left to manage.
FullscreenManager::FullscreenManager() = default;

FullscreenManager::~FullscreenManager() = default;

}  // namespace vastrel::test
