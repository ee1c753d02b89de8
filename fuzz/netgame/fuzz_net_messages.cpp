// Any bytes decoded as one of the network messages (the first byte picks
// which) give a clear error or a record that encodes to a payload decoding
// to the same record.
#include "netgame/protocol/client_messages.h"
#include "netgame/protocol/host_messages.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

namespace {

using namespace vastrel::net;

// Decodes the payload as an M, encodes the record and decodes the result; both records must be
// equal. The bytes themselves are not compared, so a payload may decode without being exactly what
// encodeMessage writes.
template <class M>
void check(ByteView payload) {
    M message;
    std::string error;
    if (!decodeMessage(payload, message, error)) {
        // A refusal must carry a reason: false with an empty error counts as a failure.
        if (error.empty()) std::abort();
        return;
    }
    Payload again;
    encodeMessage(message, again);
    M back;
    // This also catches a record that was accepted but whose own encoding is then refused.
    if (!decodeMessage(again, back, error) || !(back == message)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Without a first byte there is nothing to pick a message by, and data may be null.
    if (size == 0) return 0;
    ByteView const payload(data + 1, size - 1);
    // The remainder selects the type: byte 24 leaves 1, Login, and byte 45 leaves 22, which has no
    // case and falls to Goodbye. A new message needs a larger divisor and its own case; either
    // change alters which type a saved input reaches.
    switch (data[0] % 23) {
        case 0:
            check<Greeting>(payload);
            break;
        case 1:
            check<Login>(payload);
            break;
        case 2:
            check<SetEmpire>(payload);
            break;
        case 3:
            check<Ready>(payload);
            break;
        case 4:
            check<Orders>(payload);
            break;
        case 5:
            check<Chat>(payload);
            break;
        case 6:
            check<HostAction>(payload);
            break;
        case 7:
            check<LiveCommands>(payload);
            break;
        case 8:
            check<EndTurn>(payload);
            break;
        case 9:
            check<HostGreeting>(payload);
            break;
        case 10:
            check<Welcome>(payload);
            break;
        case 11:
            check<Refusal>(payload);
            break;
        case 12:
            check<Lobby>(payload);
            break;
        case 13:
            check<State>(payload);
            break;
        case 14:
            check<TurnStatus>(payload);
            break;
        case 15:
            check<OrdersAnswer>(payload);
            break;
        case 16:
            check<ChatLine>(payload);
            break;
        case 17:
            check<Notice>(payload);
            break;
        case 18:
            check<CommandsAnswer>(payload);
            break;
        case 19:
            check<DesyncReport>(payload);
            break;
        case 20:
            check<Ping>(payload);
            break;
        case 21:
            check<Pong>(payload);
            break;
        default:
            check<Goodbye>(payload);
            break;
    }
    return 0;
}
