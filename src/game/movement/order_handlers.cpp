// The handlers of the order kinds that are built. Each one lands here with a
// line of its own; the others stay unset and their orders wait.

#include "game/movement/order_handlers.h"

namespace vastrel::game::movement {

OrderHandlers defaultOrderHandlers() {
    OrderHandlers handlers;
    return handlers;
}

}  // namespace vastrel::game::movement
