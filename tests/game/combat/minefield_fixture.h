/*
 * Builds the rules and the game state that the minefield tests run on. Designs name their hull and
 * parts by index, so the two enums and the lists in mineRules form one numbering. MineTest starts
 * from a fresh state, and its makers first register a design and then a vehicle that refers to it.
 * Tests hold vehicles by id and look them up in the state when they need them. Settings are part
 * of the rules, so changing them replaces the rules object and belongs at the start of a test.
 */
#pragma once
// A small data set and state for battle checks and minefields: one hull per
// vehicle type, armor, engines, sweepers, a cloak and warheads; three
// empires (hostile to one another unless a test says otherwise) meeting in
// sector (3, 4) of the system "Vela".

#include "game/combat/battle_check.h"
#include "game/combat/damage_types.h"
#include "game/combat/minefields.h"
#include "game/model/game_state.h"
#include "game/numbers/random.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include "../rules/rules_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game::minetest {

// Positions in the vehicleSizes list of mineRules; both orders have to match, since a design
// stores its hull as this number. kMineHull is 3, the fourth entry there.
enum HullIndex : std::int32_t { kShipHull, kBaseHull, kFighterHull, kMineHull, kSatelliteHull, kTroopHull };
// Positions in the components list of mineRules, in the same order. A part inserted in one place
// but not in the other would silently change what every later index builds.
enum PartIndex : std::int32_t {
    kPlate,      // Armor, structure 10
    kEngine,     // structure 10
    kWarhead,    // Warhead, 80, Normal
    kSweeper,    // Mine Sweeping 7
    kCloak,      // Cloak Level EM Active 3
    kEngineHit,  // Warhead, 30, Only Engines
};

inline Hull hullOf(std::string name, VehicleType type, std::int32_t tonnage) {
    Hull made;
    made.name = std::move(name);
    made.vehicleType = type;
    made.tonnage = tonnage;
    return made;
}

// Structure is a flat 10, which keeps damage easy to trace: 80 points use up eight plates.
inline Component partOf(std::string name, std::vector<Ability> abilities) {
    Component made;
    made.name = std::move(name);
    made.structure = 10;
    made.tonnage = 10;
    // The family follows from the length of the name, so names of equal length share one: Plate
    // and Cloak both get 105, Engine gets 106.
    made.family = 100 + static_cast<std::int32_t>(made.name.size());
    made.abilities = std::move(abilities);
    return made;
}

// Has no abilities; the weapon type alone makes the part a warhead. The damage list has a single
// entry, the given damage.
inline Component warheadOf(std::string name, std::int32_t damage, std::string type) {
    Component made = partOf(std::move(name), {});
    made.weapon.type = WeaponType::Warhead;
    made.weapon.damageAtRange = {damage};
    made.weapon.damageType = std::move(type);
    return made;
}

// Each call builds a new rules object with the same hulls and parts; just the settings differ.
inline std::shared_ptr<Rules const> mineRules(ruleset::Settings settings = {}) {
    using testing::ability;
    ruleset::Ruleset set;
    // The tonnages return in the expected results: a ship destroyed counts 100, five fighters
    // count 50.
    set.vehicleSizes = {hullOf("Ship", VehicleType::Ship, 100),          hullOf("Base", VehicleType::Base, 200),
                        hullOf("Fighter", VehicleType::Fighter, 10),     hullOf("Mine", VehicleType::Mine, 5),
                        hullOf("Satellite", VehicleType::Satellite, 20), hullOf("Troop", VehicleType::Troop, 10)};
    set.components = {
        partOf("Plate", {ability("Armor", "1")}),
        partOf("Engine", {ability("Standard Ship Movement", "1")}),
        warheadOf("Warhead", 80, "Normal"),
        partOf("Sweeper", {ability("Mine Sweeping", "7")}),
        partOf("Cloak", {ability("Cloak Level", "EM Active", "3")}),
        warheadOf("Engine Breaker", 30, "Only Engines"),
    };
    set.settings = std::move(settings);
    return testing::makeRules(std::move(set));
}

inline Location const kHere{SystemId{0}, Sector{3, 4}};
// Same system as kHere but another sector, for vehicles that must not meet the mines.
inline Location const kNextDoor{SystemId{0}, Sector{3, 5}};
// Empire ids are also positions in state.empires, which freshState fills in the order 0, 1, 2.
inline EmpireId const kUs{0};
inline EmpireId const kThem{1};
inline EmpireId const kOthers{2};

struct MineTest : ::testing::Test {
    // Declared before rules because members are initialized in order and the plain pointer is
    // taken from this one. It keeps the rules alive for as long as the pointer is used.
    std::shared_ptr<Rules const> rulesHeld = mineRules();
    Rules const* rules = rulesHeld.get();
    GameState state = freshState();
    std::vector<VehicleId> none;

    static GameState freshState() {
        GameState state;
        // Tests compare step_turn with this number: 12 means moved this turn, 11 means the turn
        // before.
        state.turn = 12;
        System vela;
        vela.id = SystemId{0};
        vela.name = "Vela";
        state.galaxy.systems.edit().push_back(vela);
        for (std::int32_t e = 0; e < 3; ++e) {
            Empire empire;
            empire.id = EmpireId{e};
            empire.name = "Empire " + std::to_string(e);
            // One entry per empire, its own included, so setTreaty can index by empire id.
            empire.relations.resize(3);
            state.empires.push_back(std::move(empire));
        }
        return state;
    }

    // Starts from empty settings, so a second call replaces the first one's values instead of
    // adding to them. Call it before making a TurnContext from *rules, because the fixture lets go
    // of the old rules here.
    void useSettings(std::initializer_list<std::pair<char const*, char const*>> values) {
        ruleset::Settings settings;
        for (auto const& [key, value] : values) settings.set(key, value);
        rulesHeld = mineRules(std::move(settings));
        rules = rulesHeld.get();
    }

    // Both ways.
    void setTreaty(EmpireId a, EmpireId b, Treaty treaty) {
        // Each empire stores its own view of the treaty, so both entries are written; with one
        // alone the two sides would disagree.
        state.empires[static_cast<std::size_t>(a.value)].relations[static_cast<std::size_t>(b.value)].treaty =
            static_cast<std::uint8_t>(treaty);
        state.empires[static_cast<std::size_t>(b.value)].relations[static_cast<std::size_t>(a.value)].treaty =
            static_cast<std::uint8_t>(treaty);
    }

    // A second system, "Other" (id 1), beside Vela.
    void addOtherSystem() {
        System other;
        other.id = SystemId{1};
        other.name = "Other";
        state.galaxy.systems.edit().push_back(other);
    }

    // A planet, with no colony yet.
    ObjectId planetAt(Location where) {
        Object planet;
        planet.kind = kObjectPlanet;
        planet.sector = where.sector;
        return state.addObject(std::move(planet), where.system);
    }

    // Each pair of the three empires at war, at peace or in between, drawn.
    void drawTreaties(Random& random) {
        static constexpr Treaty kTreaties[] = {Treaty::War, Treaty::None, Treaty::NonAggression, Treaty::Partnership};
        for (std::int32_t a = 0; a < 3; ++a) {
            // Starting at a + 1 visits (0, 1), (0, 2) and (1, 2) once each, which makes three
            // draws.
            for (std::int32_t b = a + 1; b < 3; ++b) {
                setTreaty(EmpireId{a}, EmpireId{b}, kTreaties[random.below(std::size(kTreaties))]);
            }
        }
    }

    std::int32_t design(EmpireId owner, std::int32_t hull, std::vector<std::int32_t> parts,
                        std::string name = "Design") {
        Design made;
        made.owner = owner;
        made.name = std::move(name);
        made.hull = hull;
        // A part listed twice gives two entries. This is how tests set toughness: 14 plates make
        // 140 of structure.
        for (std::int32_t const part : parts) made.entries.push_back(DesignEntry{part, -1});
        return state.addDesign(std::move(made));
    }

    VehicleId vehicle(EmpireId owner, std::int32_t designId, std::string name, std::int32_t count = 1,
                      Location where = kHere) {
        Vehicle made;
        made.owner = owner;
        made.design = designId;
        made.name = std::move(name);
        made.count = count;
        made.location = where;
        return state.addVehicle(std::move(made)).id;
    }
    // Makes a design of its own for the ship, so counters kept on the design, such as lost, are
    // not mixed with those of other ships.
    VehicleId ship(EmpireId owner, std::vector<std::int32_t> parts, std::string name, Location where = kHere) {
        return vehicle(owner, design(owner, kShipHull, std::move(parts)), std::move(name), 1, where);
    }
    // Each call makes a separate group with its own design, even for the same owner, so one empire
    // can lay mines with different warheads.
    VehicleId mines(EmpireId owner, std::int32_t count, std::vector<std::int32_t> parts = {kWarhead}) {
        return vehicle(owner, design(owner, kMineHull, std::move(parts), "Mine"), "Mines", count);
    }
    VehicleId fighters(EmpireId owner, std::int32_t count, std::vector<std::int32_t> parts = {kPlate}) {
        return vehicle(owner, design(owner, kFighterHull, std::move(parts), "Fighter"), "Fighters", count);
    }

    // Dereferences without a check, so the id must be in the state. A vehicle whose count fell to
    // 0 in a minefield pass can still be read here.
    Vehicle& at(VehicleId id) { return *state.findVehicle(id); }
    Design& designOf(VehicleId id) { return state.designs.edit()[static_cast<std::size_t>(at(id).design)]; }

    // "title|text" of the empire's turn log.
    std::vector<std::string> log(EmpireId empire) const {
        // Leaves out category, subject and location; a test that checks those reads turn_log
        // itself.
        std::vector<std::string> lines;
        for (LogEntry const& entry : state.empires[static_cast<std::size_t>(empire.value)].turn_log)
            lines.push_back(entry.title + "|" + entry.text);
        return lines;
    }
};

}  // namespace vastrel::game::minetest
