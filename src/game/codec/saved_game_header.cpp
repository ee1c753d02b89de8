/*
 * Runs the header's single layout through the record writer and reader; reading leaves format
 * unset.
 */
#include "game/codec/saved_game_header.h"

namespace vastrel::game {

void writeSavedGameHeader(ByteWriter& out, SavedGameHeader const& header) { writeRecord(out, header); }

void readSavedGameHeader(ByteReader& in, SavedGameHeader& header) {
    readRecord(in, header);
    header.format = 0;
}

}  // namespace vastrel::game
