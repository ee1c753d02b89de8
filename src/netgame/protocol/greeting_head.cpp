/*
 * Reads just the opening fields of a greeting and ignores whatever follows, since it asks ok() and
 * never finish().
 */
#include "netgame/protocol/greeting_head.h"

#include "game/codec/byte_reader.h"
#include "netgame/protocol/message_type.h"

namespace vastrel::net {

bool readGreetingHead(ByteView payload, GreetingHead& head) {
    game::ByteReader in(payload, kMessageFormat);
    head.magic = in.readU32();
    head.protocol = in.readU32();
    in.readString(head.version);
    return in.ok();
}

}  // namespace vastrel::net
