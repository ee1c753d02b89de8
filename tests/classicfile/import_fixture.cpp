/*
 * Builds the classic saves and the new games that the import and export tests start from.
 * smallSave gives bare empires and systems, the object and design helpers fill in single records,
 * and playableSave joins them into a game with two sides. Classic records refer to each other by
 * numbers counted from 1, so the order in which designs, objects and fleets are put into their
 * lists must fit the numbers used elsewhere. sampleGame takes the other way and has the game
 * itself create a state from named designs. The rules are shared by these helpers and load once.
 */
#include "import_fixture.h"

#include "classicfile/key_header.h"

#include "core/format.h"
#include "game/newgame/new_game.h"
#include "game/rules/rules.h"
#include "ruleset/load.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace vastrel::classicfile::test {

namespace fs = std::filesystem;

// The first call loads the data and later calls return the same object. A failed load throws and
// leaves the static unset, so the next call tries anew.
game::Rules const& sampleRules() {
    static std::shared_ptr<game::Rules const> const rules = [] {
        ruleset::LoadResult loaded = ruleset::loadRuleset(fs::path(VASTREL_TEST_DATA) / "classic" / "Data");
        if (!loaded.ruleset) throw std::runtime_error("the sample data set did not load");
        return std::make_shared<game::Rules const>(std::move(*loaded.ruleset), fs::path(VASTREL_TEST_DATA) / "classic");
    }();
    return *rules;
}

// The count of empires is written to the prologue twice and to the summary once, and the loop adds
// a row, a name and a record for each, so they agree. The counts and player numbers are single
// bytes, so more than 255 empires would wrap.
ClassicSave smallSave(std::size_t empires, std::size_t systems) {
    game::Rules const& rules = sampleRules();
    ClassicSave save;
    save.key_header = makeKeyHeader(7);
    save.racial_trait_count = rules.racialTraits.size();
    save.prologue.empire_count = static_cast<std::uint8_t>(empires);
    save.prologue.empire_count_copy = static_cast<std::uint8_t>(empires);
    save.summary.empire_count = static_cast<std::uint8_t>(empires);
    for (std::size_t i = 0; i < empires; ++i) {
        ClassicEmpireRecord r;
        r.player_number = static_cast<std::uint8_t>(i + 1);
        r.empire_name = "E" + std::to_string(i + 1);
        r.culture = 1;
        r.tech_levels.assign(rules.techAreas.size(), 0);
        r.traits.assign(rules.racialTraits.size(), false);
        save.summary.rows.push_back({r.player_number, r.empire_name, "", "", true});
        save.prologue.empire_names.push_back({r.empire_name, "", ""});
        // Comes last because the move empties the record, whose name the two lines above still
        // copy.
        save.empires.push_back(std::move(r));
    }
    for (std::size_t i = 0; i < systems; ++i) {
        ClassicSystem system;
        system.number = static_cast<std::uint8_t>(i + 1);
        system.name = "S" + std::to_string(i + 1);
        // Spreads the systems so that no two share a place: the first three lie at (1, 1), (4, 3)
        // and (7, 5). From the 86th system on, x no longer fits its byte and wraps.
        system.x = static_cast<std::uint8_t>(1 + 3 * i);
        system.y = static_cast<std::uint8_t>(1 + 2 * i);
        save.systems.push_back(std::move(system));
    }
    return save;
}

// Returns the position plus one, so the first sector type is 1 and 0 is never a result. A missing
// type throws instead of giving a number that fits nothing.
std::uint16_t sectTypeOf(std::string_view physicalType) {
    auto const& types = sampleRules().sectTypes;
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (types[i].physicalType == physicalType) return static_cast<std::uint16_t>(i + 1);
    }
    throw std::runtime_error("the sample data set lacks that sector type");
}

ClassicObject stellarObject(std::uint8_t objectClass, std::uint16_t id, std::uint8_t system, std::uint8_t sector) {
    ClassicObject o;
    o.object_class = objectClass;
    o.record_class = objectClass;
    o.id = id;
    o.system = system;
    o.sector = sector;
    switch (objectClass) {
    case kClassStar: o.sector_type = sectTypeOf("Star"); break;
    case kClassWarpPoint: o.sector_type = sectTypeOf("Warp Point"); break;
    case kClassStorm: o.sector_type = sectTypeOf("Storm"); break;
    case kClassComet: o.sector_type = sectTypeOf("Comet"); break;
    // Planets arrive here, and so does any class not listed above, which then gets a planet's
    // sector type without a complaint.
    default: o.sector_type = sectTypeOf("Planet"); break;
    }
    return o;
}

ClassicDesign classicDesign(std::uint8_t owner, std::string_view name, std::uint16_t hull, std::initializer_list<std::uint16_t> components) {
    ClassicDesign d;
    d.owner = owner;
    d.name = std::string(name);
    d.hull = hull;
    // Component numbers go in as given, without a check against the data set, so a test can also
    // ask for one that does not exist.
    for (std::uint16_t const component : components) d.parts.push_back({component, 0});
    return d;
}

// The design is its position in save.designs plus one, and the name follows from the id: id 4
// gives "Ship 4".
ClassicObject classicShip(std::uint16_t id, std::uint8_t owner, std::uint8_t system, std::uint8_t sector, std::uint16_t design) {
    ClassicObject o;
    o.object_class = kClassShip;
    o.record_class = kClassShip;
    o.id = id;
    o.owner = owner;
    o.system = system;
    o.sector = sector;
    o.design = design;
    o.name = "Ship " + std::to_string(id);
    return o;
}

ClassicObject classicGroup(std::uint8_t objectClass, std::uint16_t id, std::uint8_t owner, std::uint8_t system, std::uint8_t sector,
                           std::initializer_list<ClassicUnitStack> units) {
    ClassicObject o;
    o.object_class = objectClass;
    o.record_class = objectClass;
    o.id = id;
    o.owner = owner;
    o.system = system;
    o.sector = sector;
    o.units = units;
    o.name = "Group " + std::to_string(id);
    return o;
}

namespace {

// Finds the first record with that name and returns its position from 0, as the game's own designs
// need it. The classic helpers above count from 1, so the two must not be mixed.
template <typename Records>
std::int32_t indexNamed(Records const& records, std::string_view name) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].name == name) return static_cast<std::int32_t>(i);
    }
    throw std::runtime_error("the sample data set lacks a record of that name");
}

// Looks up hull and parts by name, so a renamed record in the data set throws here instead of
// silently choosing another part.
game::Design sampleDesign(std::string name, std::string type, std::string_view hull, std::vector<std::string_view> const& parts) {
    game::Rules const& rules = sampleRules();
    game::Design design;
    design.name = std::move(name);
    design.design_type = std::move(type);
    design.hull = indexNamed(rules.vehicleSizes, hull);
    for (std::string_view const part : parts) design.entries.push_back(game::DesignEntry{indexNamed(rules.components, part), -1});
    return design;
}

ClassicLogEntry messageEntry(std::uint8_t type, std::uint8_t sender, std::uint8_t recipient) {
    ClassicLogEntry entry;
    entry.title = "message";
    entry.text = "text of the message";
    entry.date = 24012;
    entry.kind = 19;
    // The flag says that a message belongs to the entry, and make creates it, so the two are set
    // together.
    entry.message_follows = true;
    ClassicMessage& message = entry.message.make();
    message.type = type;
    message.sender = sender;
    message.recipient = recipient;
    return entry;
}

}  // namespace

ClassicSave playableSave(bool simultaneous) {
    ClassicSave save = smallSave(2, 3);
    // Simultaneous and turn-based are two separate flags and must be opposites. The summary
    // repeats the first one.
    save.options.simultaneous = simultaneous;
    save.options.turn_based = !simultaneous;
    save.summary.simultaneous = simultaneous;
    save.globals.current_player = 1;
    save.prologue.date = 24010;
    save.empires[1].computer_controlled = true;
    // The order fixes the design numbers: Scout is 1 and Raider is 2, as the two ships below
    // expect.
    save.designs = {classicDesign(1, "Scout", kSkiffHull, {kCommandDeck, kIonDrive}),
                    classicDesign(2, "Raider", kSkiffHull, {kCommandDeck, kIonDrive, kDartCannon})};
    ClassicObject home = stellarObject(kClassPlanet, 1, 1, 84);
    home.name = "Home";
    // The flag and the colony made below it go together, as with the message of a log entry.
    home.colony_follows = true;
    ClassicColony& colony = home.colony.make();
    colony.owner = 1;
    colony.capital = true;
    colony.population = {{1, 2000}};
    colony.facilities = {{1, 1, 0}, {2, 1, 0}, {12, 1, 0}};
    colony.queue.items = {{2, 1, 1}};
    ClassicObject far = stellarObject(kClassPlanet, 2, 3, 84);
    far.name = "Far";
    far.colony_follows = true;
    ClassicColony& other = far.colony.make();
    other.owner = 2;
    other.capital = true;
    other.population = {{2, 2000}};
    other.facilities = {{1, 1, 0}};
    ClassicObject sun = stellarObject(kClassStar, 3, 1, 84);
    sun.name = "Sun";
    ClassicObject scout = classicShip(4, 1, 1, 84, 1);
    // Fleet 1 is the first in the owner's own list, which is filled further down. It must stand
    // where the ship stands, in system 1, sector 84.
    scout.fleet = 1;
    scout.orders.orders = {{1, 2, 84, 0, 0, ""}};
    ClassicObject raider = classicShip(5, 2, 3, 84, 2);
    // The objects are copied here, so a later change to one of the locals would not reach the
    // save.
    save.objects = {home, far, sun, scout, raider};
    ClassicFleet fleet;
    fleet.name = "Scouts";
    fleet.system = 1;
    fleet.sector = 84;
    save.empires[0].fleets = {fleet};
    ClassicLogEntry hello = messageEntry(1, 2, 1);
    save.empires[0].log_entries = {hello};
    ClassicLogEntry battle;
    battle.title = "battle";
    battle.date = 24009;
    save.empires[1].log_entries = {hello, battle};
    // The battle entry was copied into the log one line above, so the report is attached to that
    // copy and not to the local.
    save.empires[1].log_entries.back().battle_follows = true;
    save.empires[1].log_entries.back().battle.make();
    // The politics list is indexed by player number less one: player 1 sets entry 1 and player 2
    // sets entry 0, so both sides hold the same treaty.
    for (ClassicEmpireRecord& empire : save.empires) empire.politics[empire.player_number == 1 ? 1 : 0].treaty = 4;
    return save;
}

game::GameState sampleGame(std::vector<std::uint8_t> const& kinds, bool simultaneous, std::uint64_t seed) {
    // Every design starts from these four parts, and the warship and the settlers add their own to
    // a copy.
    std::vector<std::string_view> const crew{"Command Deck", "Life Support Pod", "Crew Berths", "Supply Cask"};
    std::vector<std::string_view> warship = crew;
    warship.insert(warship.end(), {"Ion Drive I", "Pulse Lance I"});
    std::vector<game::Design> designs{sampleDesign("Scout", "Attack Ship", "Skiff", warship)};
    for (std::string_view const surface : {"Rock", "Ice", "Gas"}) {
        // A fresh copy for each surface, or the drives and colony pods of the earlier settlers
        // would pile up.
        std::vector<std::string_view> settler = crew;
        settler.insert(settler.end(), {"Ion Drive I", "Ion Drive I", "Ion Drive I"});
        settler.push_back(surface == "Rock" ? "Colony Pod - Rock" : surface == "Ice" ? "Colony Pod - Ice" : "Colony Pod - Gas");
        designs.push_back(sampleDesign(core::format("Settler {}", surface), core::format("Colony ({})", surface), "Frigate", settler));
    }
    game::GameSetup setup;
    setup.seed = seed;
    setup.options.systems = 12;
    setup.options.starting_planets = 2;
    setup.options.simultaneous = simultaneous;
    game::NewGameExtras extras;
    for (std::uint8_t const kind : kinds) {
        game::EmpireSetup empire;
        empire.kind = kind;
        empire.designs = designs;
        setup.empires.push_back(empire);
        // Four ships for each empire, asked for by design type. The entry is added along with the
        // empire, so both lists have the same length and order.
        extras.startingShips.push_back({"Attack Ship", "Attack Ship", "Attack Ship", "Colony"});
    }
    auto made = game::newGame(sampleRules(), setup, extras);
    // Throwing with the reason fails the calling test at once, so callers need not check the
    // result.
    if (!made.ok()) throw std::runtime_error(made.error());
    return std::move(made).value();
}

}  // namespace vastrel::classicfile::test
