/*
 * Runs the header's layouts for callers that hold a plain ByteWriter or ByteReader, as single
 * records or as counted lists.
 */
#include "game/codec/player_turn.h"

namespace vastrel::game {

void writePlayerTurn(ByteWriter& out, PlayerTurn const& turn) { writeRecord(out, turn); }
void readPlayerTurn(ByteReader& in, PlayerTurn& turn) { readRecord(in, turn); }

void writeModRefs(ByteWriter& out, std::vector<mods::ModRef> const& mods) {
    WriteIo<ByteWriter> io(out);
    // The cast only satisfies list()'s non-const parameter; WriteIo leaves the elements unchanged.
    io.list(const_cast<std::vector<mods::ModRef>&>(mods));
}

void readModRefs(ByteReader& in, std::vector<mods::ModRef>& mods) {
    ReadIo io(in);
    io.list(mods);
}

void readRulesModTurns(ByteReader& in, std::vector<ModDataField>& turns) {
    ReadIo io(in);
    io.list(turns);
}

}  // namespace vastrel::game
