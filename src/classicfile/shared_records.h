/*
 * Holds classic values as raw numbers, and leaves checking them to the code that converts them.
 * Lists nest by value: an order list owns its orders, a queue its items and a cargo its population
 * groups and unit stacks, so copying an outer record copies all it holds. Each record compares
 * field by field and its lists element by element in order, so two cargoes with the same stacks in
 * another sequence are unequal.
 */
#pragma once
// The small records that the classic empire, design and object records
// share, with the classic game's own defaults. Flags are bools; bytes,
// words and integers are unsigned 8 and 16 and signed 32 bits.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::classicfile {

struct ClassicAbility {
    std::uint16_t id = 0;
    std::string description;
    std::int32_t value1 = 0;
    std::int32_t value2 = 0;

    friend bool operator==(ClassicAbility const&, ClassicAbility const&) = default;
};

struct ClassicOrder {
    std::uint8_t kind = 0;
    std::uint8_t system = 0;
    std::uint8_t sector = 0;
    std::uint8_t extra = 0;
    std::uint16_t target = 0;
    // Takes part in equality, so an order read without a name differs from the same order read
    // with one.
    std::string target_name;  // in files from "1.51"

    friend bool operator==(ClassicOrder const&, ClassicOrder const&) = default;
};

struct ClassicOrderList {
    bool repeat = false;
    // Starts at 1 even though the new list is empty, so this number alone does not show that an
    // order exists; compare it with the size of `orders` first.
    std::uint16_t current_order = 1;
    std::vector<ClassicOrder> orders;

    friend bool operator==(ClassicOrderList const&, ClassicOrderList const&) = default;
};

struct ClassicQueueItem {
    std::uint8_t kind = 2;
    std::uint16_t item = 0;
    std::uint16_t count = 1;

    friend bool operator==(ClassicQueueItem const&, ClassicQueueItem const&) = default;
};

struct ClassicQueue {
    bool on_hold = false;
    bool emergency = false;
    bool repeat = false;
    std::uint8_t rally_waypoint = 0;
    std::uint8_t turns_counter = 0;
    // The braces set all three sums to zero; without them a new queue would hold indeterminate
    // values and comparing two would be meaningless.
    std::array<std::int32_t, 3> spent{};
    std::vector<ClassicQueueItem> items;

    friend bool operator==(ClassicQueue const&, ClassicQueue const&) = default;
};

struct ClassicUnitStack {
    std::uint16_t design = 0;
    std::uint16_t count = 0;
    std::uint16_t killed = 0;

    friend bool operator==(ClassicUnitStack const&, ClassicUnitStack const&) = default;
};

struct ClassicPopulationGroup {
    std::uint8_t race_player = 0;
    std::int32_t millions = 0;

    friend bool operator==(ClassicPopulationGroup const&, ClassicPopulationGroup const&) = default;
};

struct ClassicCargo {
    std::vector<ClassicPopulationGroup> population;
    bool units_follow = false;
    std::vector<ClassicUnitStack> units;

    friend bool operator==(ClassicCargo const&, ClassicCargo const&) = default;
};

struct ClassicFacility {
    std::uint16_t facility = 0;
    std::uint8_t count = 0;
    std::uint8_t destroyed = 0;

    friend bool operator==(ClassicFacility const&, ClassicFacility const&) = default;
};

struct ClassicDesignPart {
    std::uint16_t component = 0;
    std::uint8_t mount = 0;

    friend bool operator==(ClassicDesignPart const&, ClassicDesignPart const&) = default;
};

// An item offered or requested by a diplomatic message.
struct ClassicTradeItem {
    std::string text;
    std::uint8_t kind = 0;
    std::uint16_t value = 0;
    std::uint8_t quantity = 0;

    friend bool operator==(ClassicTradeItem const&, ClassicTradeItem const&) = default;
};

}  // namespace vastrel::classicfile
