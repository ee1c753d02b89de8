#pragma once
// One order of a tactical battle: what a window, a script computer player or
// a player's recorded answer asks a side of the battle to do. Combat checks
// and carries it out (battle/tactical_orders.cpp); the turn flow only carries
// it in battle answers, so the record lives here, below both.

#include "game/model/ids.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vastrel::game::combat {

// One square of an ordered route.
struct PathSquare {
    std::int16_t x = 0;
    std::int16_t y = 0;

    friend bool operator==(PathSquare const&, PathSquare const&) = default;
};

// The names are the keys under which scripts read and write the order.
struct TacticalOrder {
    enum Kind : std::uint8_t {
        Move = 0,
        Fire = 1,
        ToggleWeapon = 2,
        Launch = 3,
        LaunchFighters = 4,
        DropTroops = 5,
        Ram = 6,
        Capture = 7,
        SetLeader = 8,
        SetMember = 9,
        ClearGroup = 10,
        ClearAllGroups = 11,
        Auto = 12,
        AutoPhase = 13,
        EndPhase = 14,
        ResolveCombat = 15,
        Recover = 16,
    };
    static constexpr std::uint8_t kKindCount = 17;

    std::uint8_t kind = Move;  // a Kind; scripts may send any number
    EmpireId empire;           // the side giving it; set by whoever takes the order in
    std::int32_t piece = -1;   // the acting piece; negative where the kind allows none
    std::int32_t target = -1;  // the target piece
    std::int32_t weapon = -1;  // index in the piece's weapons; -1 all
    std::int32_t instance = -1;  // -1 any
    std::int32_t x = -1;  // destination square
    std::int32_t y = -1;
    std::vector<PathSquare> path;  // first step first
    std::int32_t design = -1;  // the units to launch
    std::int32_t count = 0;    // how many units
    // A group number 0 to 9; the launch window for Launch and Recover; the
    // size of each group for LaunchFighters.
    std::int32_t group = 0;
    std::int32_t formation = -1;  // index in the data set's formations; -1 none
    bool on = true;               // the new state of a switch (ToggleWeapon, Auto)
    bool alone = false;           // a leader's Move leaves its group behind

    // "Move", "Fire", ... "Recover"; "?" for a value above 16.
    [[nodiscard]] static constexpr std::string_view kindName(std::uint8_t kind) noexcept {
        constexpr std::array<std::string_view, kKindCount> names = {
            "Move",     "Fire",      "ToggleWeapon", "Launch",         "LaunchFighters", "DropTroops",
            "Ram",      "Capture",   "SetLeader",    "SetMember",      "ClearGroup",     "ClearAllGroups",
            "Auto",     "AutoPhase", "EndPhase",     "ResolveCombat",  "Recover"};
        return kind < kKindCount ? names[kind] : std::string_view("?");
    }

    // The names scripts use: "move", "fire", ... "recover"; "?" above 16.
    [[nodiscard]] static constexpr std::string_view scriptName(std::uint8_t kind) noexcept {
        constexpr std::array<std::string_view, kKindCount> names = {
            "move",      "fire",         "toggle_weapon",  "launch",         "launch_fighters", "drop_troops",
            "ram",       "capture",      "set_leader",     "set_member",     "clear_group",     "clear_all_groups",
            "auto",      "auto_phase",   "end_phase",      "resolve_combat", "recover"};
        return kind < kKindCount ? names[kind] : std::string_view("?");
    }

    friend bool operator==(TacticalOrder const&, TacticalOrder const&) = default;
};

}  // namespace vastrel::game::combat
