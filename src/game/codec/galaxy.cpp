/*
 * Plain entry points for the galaxy, a single system or a single object; each forwards to the
 * shared record templates, and the ids read are not checked here.
 */
#include "game/codec/galaxy.h"

namespace vastrel::game {

void writeGalaxy(ByteWriter& out, Galaxy const& galaxy) { writeRecord(out, galaxy); }
void writeSystem(ByteWriter& out, System const& system) { writeRecord(out, system); }
void writeObject(ByteWriter& out, Object const& object) { writeRecord(out, object); }
void readGalaxy(ByteReader& in, Galaxy& galaxy) { readRecord(in, galaxy); }
void readSystem(ByteReader& in, System& system) { readRecord(in, system); }
void readObject(ByteReader& in, Object& object) { readRecord(in, object); }

}  // namespace vastrel::game
