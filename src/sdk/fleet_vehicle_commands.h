#pragma once
// The command maps of fleets, vehicles, ministers, queues and colonies: the
// keys that follow "kind", in each kind's fixed order. Included by the
// command codec's kind tables only.

#include "game/commands/records/command.h"
#include "sdk/shared_records.h"
#include "sdk/value_forms.h"

namespace vastrel::sdk {

template <typename Io>
void describe(Io& io, game::cmd::JoinFleet& command) {
    io.field("fleet", command.fleet);
    io.field("vehicle", command.vehicle);
}

}  // namespace vastrel::sdk
