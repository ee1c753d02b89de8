#pragma once
// The consistency check of a game state that comes from outside (a saved
// game, a turn file, the network, a classic import). The codec reads what the
// bytes say; this check makes sure that every id and index the engine later
// follows without a test names an existing record, that ids equal positions
// where records are found by position, and that vehicles and fleets are
// sorted for binary search.

#include "game/model/game_state.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::ruleset {
struct Ruleset;
}

namespace vastrel::game {

// The sizes of the data-set tables that a game state points into by index.
// The Rules in use provide them; a state checked against them can be handed
// to every rule query without a range test.
struct DataSetSizes {
    std::size_t system_types = 0;
    std::size_t facilities = 0;
    std::size_t hulls = 0;  // vehicle sizes
    std::size_t components = 0;
    std::size_t mounts = 0;  // component enhancements
    std::size_t tech_areas = 0;

    friend bool operator==(DataSetSizes const&, DataSetSizes const&) = default;
};

// The sizes of a data set's tables; the Rules in use are a data set.
[[nodiscard]] DataSetSizes dataSetSizes(ruleset::Ruleset const& dataSet);

// The first problem found, as one short sentence, or an empty text when the
// state holds together. Without a data set only the state's own links are
// checked; with one, also every data-set index it carries. Changes nothing.
[[nodiscard]] std::string validateGameState(GameState const& state, DataSetSizes const* dataSet);

// What a decode learnt of the vehicles by looking at each as soon as it was
// read, while its lists were still in the caches: in a large state the
// check's own walk over them, long after, waits on memory for most of its
// time. Everything a vehicle's check needs except the next free id comes
// before the vehicles in the payload, so only the ids are left to walk.
struct VehicleScreen {
    // Every vehicle looked at passed all of its checks but those of its id.
    bool passed = true;
    // Some vehicle queues an item other than a vehicle, which only a data
    // set can judge.
    bool queuesFacilities = false;
    // The number of entries of each design, taken at the first vehicle
    // looked at: a screen serves one state, whose designs all come before
    // its vehicles.
    std::vector<std::size_t> design_parts;
    // What the check of the ids needs, gathered as the vehicles are looked
    // at, so that it does not walk them again: how many were looked at,
    // whether their ids ascend and none is none, and the last.
    std::size_t screened = 0;
    bool ids_ascend = true;
    VehicleId last_id;
    // The longest name of the vehicles looked at, in bytes.
    std::size_t longest_name = 0;
};

// Looks at a vehicle just read; the state holds everything read before it.
void screenVehicle(VehicleScreen& screen, GameState const& state, Vehicle const& vehicle);
// The same for the state's vehicles [begin, end), in order, just read.
void screenVehicles(VehicleScreen& screen, GameState const& state, std::size_t begin, std::size_t end);

// The same answer as above for a state whose every vehicle was looked at
// with screenVehicle, once read, in order.
[[nodiscard]] std::string validateGameState(GameState const& state, DataSetSizes const* dataSet,
                                            VehicleScreen const& screen);

}  // namespace vastrel::game
