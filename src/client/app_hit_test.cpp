#include "client/app.h"

namespace vastrel::client {

void App::updateHitTest(std::int32_t, std::int32_t) {
    // The window keeps the system's title bar, so no region of its own moves
    // or resizes it yet.
}

}  // namespace vastrel::client
