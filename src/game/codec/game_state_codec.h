#pragma once
// A whole game state as the payload of a "VSTLSTAT" container: saved games
// embed one, the network host sends one to each client and play-by-e-mail
// turn files carry one. Written in format 13; formats 7 to 13 are read, each
// leaving what its payload lacks at the defaults of a fresh state.

#include "core/result.h"
#include "game/codec/byte_reader.h"
#include "game/codec/byte_writer.h"
#include "game/codec/colonies.h"
#include "game/codec/designs_vehicles.h"
#include "game/codec/empires.h"
#include "game/codec/galaxy.h"
#include "game/codec/messages_battles.h"
#include "game/codec/options.h"
#include "game/codec/player_turn.h"
#include "game/codec/record_io.h"
#include "game/codec/shared_records.h"
#include "game/codec/validation.h"
#include "game/model/game_state.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vastrel::game {

// Each empire's fleet counter is the number of fleets it owns: what formats
// before 11, which do not store the counter, leave.
void deriveFleetCounters(GameState& state);

// The vehicles, looked at in small batches once read when the reader has a
// screen: a batch's records are still in the caches, and reading and
// looking at them take turns seldom enough not to crowd each other's code
// out of the instruction cache.
inline constexpr std::size_t kVehicleScreenBatch = 32;

template <class Io>
void vehicleList(Io& io, GameState& s) {
    if constexpr (requires { io.vehicleScreen(); }) {
        if (VehicleScreen* screen = io.vehicleScreen()) {
            std::size_t screened = 0;
            auto const screenUpTo = [screen, &s, &screened](std::size_t end) {
                screenVehicles(*screen, s, screened, end);
                screened = end;
            };
            // The vehicles read so far, which the list holds: counted here,
            // as the list's size is a division of its room by a record's.
            std::size_t read = 0;
            io.list(s.vehicles, [&screenUpTo, &read](Io& inner, Vehicle& vehicle) {
                describe(inner, vehicle);
                if (++read % kVehicleScreenBatch == 0) screenUpTo(read);
            });
            screenUpTo(s.vehicles.size());
            return;
        }
    }
    io.list(s.vehicles);
}

// The whole payload, from its first byte to its last. Each section's records
// are described on their own (colonySlots, battleEntries, mapRecords and the
// records' describe), so that a digest can run a section alone.
template <class Io>
void describe(Io& io, GameState& s) {
    io.i32(s.turn);
    io.u64(s.seed);
    io.record(s.options);
    io.record(s.galaxy);
    colonySlots(io, s.colonies, s.galaxy.objects.size());
    empireList(io, s.empires);
    io.list(s.designs);
    vehicleList(io, s);
    io.list(s.fleets);
    io.list(s.messages);
    io.list(s.events);
    battleEntries(io, s.battles);
    io.u32(s.next_vehicle_id);
    io.u32(s.next_fleet_id);
    io.u32(s.next_message_id);
    io.u32(s.peaceful_turns);
    io.boolean(s.game_over);
    io.u32(s.winner);
    io.record(s.random_state);
    io.record(s.player_turn);
    mapRecords(io, s);
    // The last build serial belongs with the counters but travels after the
    // map, where the format that added it put it.
    io.u64(s.arrival_serial);
    if (io.since(9)) {
        io.list(s.mods);
        modData(io, s.mod_data);
        io.list(s.mod_data_fields);
        io.text(s.scenario_mod);
        io.text(s.scenario);
        textList(io, s.reached_objectives);
        io.text(s.end_reason);
    }
    if (io.since(10)) {
        io.boolean(s.classic_scenario);
        io.boolean(s.tutorial);
        io.text(s.classic_scenario_name);
        io.boolean(s.last_turn);
    }
    if constexpr (Io::reading) {
        if (!io.since(11)) deriveFleetCounters(s);
    }
}

// The payload at the writer's format.
void writeGameState(ByteWriter& out, GameState const& state);

// The payload at the reader's format into `state`, which starts afresh: the
// in-memory parts (turn notices, computer-player notices) come out empty.
// The caller finishes the reader.
void readGameState(ByteReader& in, GameState& state);

// A "VSTLSTAT" container of format 11 holding the state. Fails, rather than
// give bytes that no reader would take back, when the state holds a text
// above 16 MiB or a list of more than 2^32 - 1 entries.
[[nodiscard]] core::Result<std::vector<std::uint8_t>, std::string> encodeGameState(GameState const& state);

// The state in a "VSTLSTAT" container of format 7 to 12, read and checked
// for consistency; else the container's message, "the game state is corrupt:
// {}" or "the game state is inconsistent: {}".
[[nodiscard]] core::Result<GameState, std::string> decodeGameState(std::span<std::uint8_t const> bytes);

// The same, with the state also checked against the data set in use: what
// every state that comes from outside must pass before the engine, whose
// rule queries index the data set's tables with the numbers the state
// carries, touches it.
[[nodiscard]] core::Result<GameState, std::string> decodeGameState(std::span<std::uint8_t const> bytes,
                                                                   DataSetSizes const& dataSet);

}  // namespace vastrel::game
