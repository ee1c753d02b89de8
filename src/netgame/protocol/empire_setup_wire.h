#pragma once
// An empire set-up as the network carries it, in the lobby's slots, the
// player's own empire and the host's added computer empires: its texts, the
// optional custom race, designs and strategies in the game-state layout, and
// the optional settings.

#include "game/codec/byte_reader.h"
#include "game/codec/byte_writer.h"
#include "game/galaxy/game_setup.h"

namespace vastrel::net {

void writeEmpireSetup(game::ByteWriter& out, game::EmpireSetup const& setup);
void readEmpireSetup(game::ByteReader& in, game::EmpireSetup& setup);

}  // namespace vastrel::net
