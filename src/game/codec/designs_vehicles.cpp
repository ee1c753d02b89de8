/*
 * Gives designs, vehicles and fleets plain functions over the shared record templates; the byte
 * layouts stay in the header's describe functions, so a layout change is made there.
 */
#include "game/codec/designs_vehicles.h"

namespace vastrel::game {

void writeDesign(ByteWriter& out, Design const& design) { writeRecord(out, design); }
void readDesign(ByteReader& in, Design& design) { readRecord(in, design); }
void writeVehicle(ByteWriter& out, Vehicle const& vehicle) { writeRecord(out, vehicle); }
void readVehicle(ByteReader& in, Vehicle& vehicle) { readRecord(in, vehicle); }
void writeFleet(ByteWriter& out, Fleet const& fleet) { writeRecord(out, fleet); }
void readFleet(ByteReader& in, Fleet& fleet) { readRecord(in, fleet); }

}  // namespace vastrel::game
