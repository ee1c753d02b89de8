#pragma once
// What a saved game says about itself ahead of its state, so that load
// lists, mod checks and hosts can read it without decoding the state. Play-
// by-e-mail turn files begin with the same record.

#include "game/codec/formats.h"
#include "game/codec/player_turn.h"
#include "game/codec/record_io.h"
#include "game/codec/shared_records.h"
#include "game/model/mod_ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {

class Rules;

struct SavedGameHeader {
    std::string gameName;
    std::string dataSet;  // a data-set identity text, or the data folder's name
    std::int32_t turn = 0;
    std::vector<std::string> empireNames;  // in empire order
    std::uint64_t gameId = 0;              // 0 when none was given
    std::vector<std::string> playerNames;  // a host's seated players; else empty
    std::string masterVerifier;            // empty: no master password
    std::vector<mods::ModRef> mods;        // format 9 and later
    bool autosaved = false;                // format 10 and later
    // The fingerprint of the play-by-e-mail signing key of the host that
    // made the game (format 13 and later); empty for other games. The
    // commands that go on with the game check the host's key against it.
    std::string hostKeyFingerprint;
    // Not stored: the format of the container the header was read from.
    std::uint32_t format = kCurrentFormat;

    // Whether the game was made with the data set of `rules`: an empty
    // dataSet always fits; else its hash part must equal that of the full
    // identity (format 9 and later) or the base identity (older formats).
    // Defined in data_set_identity.cpp.
    [[nodiscard]] bool matchesDataSet(Rules const& rules) const;

    friend bool operator==(SavedGameHeader const&, SavedGameHeader const&) = default;
};

// An empty header is 37 bytes in formats 10 to 12, and the fingerprint's
// empty text longer from format 13. `format` is not written;
// the caller that opened the container sets it after reading.
template <class Io>
void describe(Io& io, SavedGameHeader& r) {
    io.text(r.gameName);
    io.text(r.dataSet);
    io.i32(r.turn);
    textList(io, r.empireNames);
    io.u64(r.gameId);
    textList(io, r.playerNames);
    io.text(r.masterVerifier);
    if (io.since(9)) io.list(r.mods);
    if (io.since(10)) io.boolean(r.autosaved);
    if (io.since(13)) io.text(r.hostKeyFingerprint);
}

void writeSavedGameHeader(ByteWriter& out, SavedGameHeader const& header);
// Reads in place; `format` is left at 0 for the caller to set.
void readSavedGameHeader(ByteReader& in, SavedGameHeader& header);

}  // namespace vastrel::game
