/*
 * Offers the empire layouts as plain functions, for one record or the whole section.
 */
#include "game/codec/empires.h"

namespace vastrel::game {

namespace {

// A function template cannot be passed as an argument by itself; this generic lambda can.
auto const kEmpireList = [](auto& io, std::vector<Empire>& empires) { empireList(io, empires); };

}  // namespace

void writeEmpire(ByteWriter& out, Empire const& empire) { writeRecord(out, empire); }
void readEmpire(ByteReader& in, Empire& empire) { readRecord(in, empire); }
void writeEmpires(ByteWriter& out, std::vector<Empire> const& empires) { writeWith(out, empires, kEmpireList); }
void readEmpires(ByteReader& in, std::vector<Empire>& empires) { readWith(in, empires, kEmpireList); }

}  // namespace vastrel::game
