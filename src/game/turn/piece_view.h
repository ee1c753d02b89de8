#pragma once
// What windows draw and script computer players are shown of a battle: a
// flat, self-contained copy of each piece with its weapons, the view of one
// round a script side plays, and the refusals of its orders. The battle
// engine fills them (combat::Battle::buildViews); the turn flow only carries
// them to the players, so they depend on nothing above the model. Member
// names are the keys under which scripts read them.

#include "game/model/cargo.h"
#include "game/model/location.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game::combat {

struct WeaponView {
    std::int32_t component = -1;
    std::array<std::int32_t, 2> slot = {0, -1};  // the design entry, the unit stack it came from
    std::uint8_t kind = 0;                       // none, direct_fire, seeking, warhead, point_defense
    std::vector<std::int32_t> reload;            // one per instance; 0 is ready
    std::int32_t reload_rate = 1;
    std::int32_t instances = 0;  // that can fire now; 0 out of play
    std::int32_t together = 1;   // fire together in one volley
    std::int32_t range = 0;
    std::uint8_t targets = 0;  // TargetKinds
    bool enabled = true;       // fires with Fire of every weapon

    friend bool operator==(WeaponView const&, WeaponView const&) = default;
};

struct LaunchLeft {
    std::int32_t fighters = 0;
    std::int32_t satellites = 0;
    std::int32_t drones = 0;
    std::int32_t mines = 0;

    friend bool operator==(LaunchLeft const&, LaunchLeft const&) = default;
};

struct PieceView {
    std::uint8_t kind = 0;  // vehicle, planet, unit_group, seeker, obstacle
    std::int32_t owner = -1;
    std::int32_t start_owner = -1;
    std::int32_t vehicle = -1;
    std::int32_t planet = -1;
    std::int32_t design = -1;  // -1 for planets and obstacles
    std::string name;
    std::uint8_t type = 0;  // VehicleType
    std::int32_t x = 0;  // "position": the top left square
    std::int32_t y = 0;
    std::int32_t size = 1;
    std::int32_t facing = 0;
    bool alive = true;
    bool mothballed = false;
    bool captured = false;
    bool cloaked = false;
    std::int32_t shields = 0;
    std::int32_t shields_max = 0;
    std::int64_t hit_points = 0;
    std::int32_t damage = 0;  // percent
    std::int32_t movement = 0;
    std::int32_t speed = 0;
    std::int64_t supply = 0;
    bool has_supply = true;
    std::int32_t count = 1;
    UnitStacks stacks;
    std::int32_t budget = 1;
    std::int32_t engaged = 0;
    bool acted = false;
    std::int32_t leader = -1;
    bool is_leader = false;
    std::int32_t group = -1;
    std::int32_t seek_target = -1;
    std::int32_t launcher = -1;
    std::int32_t carrier = -1;
    std::vector<WeaponView> weapons;
    UnitStacks cargo;
    UnitStacks landed;
    std::int32_t invader = -1;
    LaunchLeft launch_left;
    std::int32_t launch_window = 0;
    std::int64_t boarding_attack = 0;
    bool troops = false;
    std::int64_t full_hit_points = 0;
    std::int64_t supply_storage = 0;
    bool own_power = false;
    std::int32_t drone_target = -1;
    std::int32_t formation = -1;
    std::int64_t population = 0;
    std::int32_t plague = 0;
    std::int32_t seeker_value = -1;
    std::vector<bool> components;  // each design entry: works

    friend bool operator==(PieceView const&, PieceView const&) = default;
};

// What a script-played side is shown for one of its phases.
struct TacticalView {
    Location location;
    std::int32_t round = 0;
    std::int32_t rounds_max = 0;
    std::vector<std::int32_t> phase_order;  // empire ids
    std::vector<PieceView> pieces;

    friend bool operator==(TacticalView const&, TacticalView const&) = default;
};

// One order of a script's answer that the battle refused.
struct TacticalRefusal {
    std::uint64_t index = 0;  // its place in the answer
    std::string text;

    friend bool operator==(TacticalRefusal const&, TacticalRefusal const&) = default;
};

}  // namespace vastrel::game::combat
