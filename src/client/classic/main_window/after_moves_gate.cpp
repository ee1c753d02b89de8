#include "client/classic/main_window/after_moves_gate.h"

namespace vastrel::client::classic {

AfterMovesFlags afterMovesGate(AfterMovesFlags const& in) noexcept {
    AfterMovesFlags out{};
    if (in[0]) {
        out[0] = in[1] || in[2] || in[3] || in[5];
        out[5] = true;
        return out;
    }
    out[1] = true;
    // An unsettled battle holds back everything after the moves but the
    // battles themselves.
    if (in[2]) return out;
    out[2] = !in[3];
    out[3] = !in[3] && !in[4];
    out[4] = !in[3] && !in[4] && !in[5];
    return out;
}

}  // namespace vastrel::client::classic
