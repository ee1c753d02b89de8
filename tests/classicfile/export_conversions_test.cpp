/*
 * Converts engine values into classic records one kind at a time and checks how each is held to
 * the narrower classic field. Many indexes go out one higher, leaving 0 for none, and what cannot
 * be kept is counted under a note. Values the record can hold are sent back through the import and
 * must equal what went in. The later tests share a fixture that pairs an exporter with an importer
 * whose state has the same numbers of designs, empires and systems.
 */
#include "classicfile/empire_option_positions.h"
#include "classicfile/interface_options_import.h"
#include "classicfile/save_exporter.h"
#include "classicfile/save_importer.h"
#include "classicfile/strategy_import.h"

#include "game/actions/order_kind.h"
#include "game/combat/strategies.h"
#include "game/model/cargo_kinds.h"
#include "game/queries/design_stats.h"
#include "game/rules/rules.h"
#include "game/stellar/manipulation.h"
#include "import_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace vastrel::classicfile {
namespace {

using test::sampleRules;

constexpr std::uint64_t kGameId = 0x7e41'0000'0000'0205;

TEST(ClassicSettingsExport, TheOptionsBlock) {
    using namespace option;
    game::InterfaceSettings o;
    // The engine has one clear setting of three levels, the classic block two flags: 1 sets
    // kClearOnEnemy alone, 2 sets both and 0 neither.
    for (std::uint8_t clear : {0, 1, 2}) {
        ClassicEmpireOptions const block = interfaceOptionsToClassic(o, clear, 1, 0, 1);
        EXPECT_EQ(block.values[kClearOnEnemy], clear != 0 ? 1 : 0) << int(clear);
        EXPECT_EQ(block.values[kClearOnAny], clear == 2 ? 1 : 0) << int(clear);
        EXPECT_EQ(block.values[kAvoidTaggedMineFields], 1);
        EXPECT_EQ(block.values[kAvoidRestrictedSystems], 0);
        EXPECT_EQ(block.values[kTurnEndSystem], 0);
    }
    // 0x801 has bits 0 and 11 set: the lowest must arrive in kFacilityMarker1 and bit 11 in
    // kLastGatedFacilityMarker, with the gated positions before it left at 0.
    o.facility_markers = 0x801;
    o.colonies_tab = 255;
    o.cargo_step = 9;
    o.units_step = 9;
    ClassicEmpireOptions const block = interfaceOptionsToClassic(o, 0, 0, 0, 0);
    EXPECT_EQ(block.values[kFacilityMarker1], 1);
    for (std::size_t k = kFirstGatedFacilityMarker; k <= kLastGatedFacilityMarker; ++k) {
        EXPECT_EQ(block.values[k], k == kLastGatedFacilityMarker ? 1 : 0) << k;
    }
    EXPECT_EQ(block.values[kColoniesTab], 255);
    EXPECT_EQ(block.values[kCargoTransferTab], 5);
    EXPECT_EQ(block.values[kUnitsTransferTab], 4);
    EXPECT_EQ(block.values[kFirstUnused], 20);

    // What the block can hold comes back through the import.
    game::InterfaceSettings changed;
    // These values fit the block, so whole settings objects can be compared; a cargo step of 9,
    // written as 5 above, could not come back.
    changed.skip_damaged = 1;
    changed.planet_names = 1;
    changed.facility_markers = 0x0A5;
    changed.ships_shown = 5;
    changed.queues_shown = 9;
    changed.log_filter = 3;
    changed.designs_tab = 2;
    changed.cargo_step = 4;
    changed.replay_grid = 1;
    EXPECT_EQ(interfaceOptionsFromClassic(interfaceOptionsToClassic(changed, 2, 1, 1, 0)), changed);
}

game::Strategy strategyWith(std::vector<game::StrategySetting> settings) {
    game::Strategy strategy = game::combat::defaultStrategy("Fighting");
    for (game::StrategySetting& setting : settings) strategy.settings.push_back(std::move(setting));
    return strategy;
}

TEST(ClassicSettingsExport, Strategies) {
    std::uint64_t unshown = 0;
    game::Strategy const plain = strategyWith({{"Break Formation Seekers(On Us)", "False"}, {"Type Priority Bases", "300"}});
    // Positions are written one higher and held to 16 bits: 70000 ends at 65535, -4 further down
    // at 0, and 3 becomes 4.
    ClassicStrategy const out = exportStrategy(plain, 70000, &unshown);
    EXPECT_EQ(out.position, 65535);
    EXPECT_EQ(out.name, "Fighting");
    auto const& slots = classicTargetSlots();
    // The check of type_priorities[0] speaks of Bases only while Bases has slot 0, so that is
    // pinned down first. The priority of 300 then stops at 255.
    EXPECT_EQ(slots[static_cast<std::size_t>(game::combat::TargetKind::Bases)], 0U);
    EXPECT_EQ(out.type_priorities[0], 255);
    EXPECT_TRUE(out.break_formation[slots[static_cast<std::size_t>(game::combat::TargetKind::SeekersOnUs)]]);
    EXPECT_TRUE(out.break_formation[slots[static_cast<std::size_t>(game::combat::TargetKind::SeekersOnOthers)]]);

    ClassicStrategy const named = exportStrategy(strategyWith({}), -4, &unshown);
    EXPECT_EQ(named.position, 0);

    // A strategy whose values the classic record holds resolves the same
    // after the way there and back.
    game::Strategy const fitting = strategyWith({{"Primary Movement Strategy", "Ram"},
                                                 {"Secondary Movement Strategy", "Don't Get Hurt"},
                                                 {"Targeting Priority 2", "Slowest"},
                                                 {"Use Type Priority First", "True"},
                                                 {"Type Priority Planets", "9"},
                                                 {"Dont Fire On Ships", "True"},
                                                 {"Break Formation Mines", "True"},
                                                 {"Fighters Launch Group Amount", "12"},
                                                 {"Drones Per Target", "7"},
                                                 {"Damage Percent Per Planet", "40"},
                                                 {"Damage Until All Weapons Gone", "True"}});
    ClassicStrategy const written = exportStrategy(fitting, 3, &unshown);
    EXPECT_EQ(written.position, 4);
    // Both sides are compared as resolved strategies, not as lists of settings, because the list
    // built from the record need not have the same entries in the same order.
    EXPECT_EQ(game::combat::resolveStrategy(strategyFromClassic(written)), game::combat::resolveStrategy(fitting));

    game::Strategy wide = strategyWith({});
    wide.name = "\xe6\x88\xa6\xe8\xa1\x93";  // two characters the classic files cannot show
    // The name is six bytes of UTF-8, three for each character; the question marks stand for
    // characters, not bytes, so there are two.
    EXPECT_EQ(exportStrategy(wide, 0, &unshown).name, "??");
    EXPECT_EQ(unshown, 2U);
}

TEST(ClassicSettingsExport, DesignFigures) {
    game::Rules const& rules = sampleRules();
    game::Design layer;
    layer.name = "Layer";
    layer.design_type = "My Own Kind";
    // The test constants are one-based while the engine's lists start at 0, hence the - 1:
    // component 35 is entry 34.
    layer.hull = test::kSkiffHull - 1;
    layer.entries = {{test::kCommandDeck - 1, -1}, {test::kIonDrive - 1, -1}, {35 - 1, -1}};  // the Mine Layer component
    ClassicDesign classic;
    designFigures(rules, layer, classic);
    EXPECT_EQ(classic.type_code, 12);  // Mine Layer, worked out from the components
    game::DesignStats const stats = game::designStats(rules, nullptr, layer.hull, layer.entries);
    EXPECT_EQ(classic.cost[0], stats.cost.minerals);
    EXPECT_EQ(classic.speed, rules.designSpeed(static_cast<std::uint32_t>(layer.hull), layer.entries));
    EXPECT_GT(classic.speed, 0);

    // A type name the classic list knows wins over the components: the design still carries its
    // Mine Layer, yet the code turns from 12 to 11.
    layer.design_type = "Colony (Gas)";
    designFigures(rules, layer, classic);
    EXPECT_EQ(classic.type_code, 11);

    game::Design invalid;
    // Hull 500 is not in the sample's list; the figures must come out as speed 0, no cost and type
    // code 1, not be worked out from a hull that isn't there.
    invalid.hull = 500;
    ClassicDesign untouched;
    designFigures(rules, invalid, untouched);
    EXPECT_EQ(untouched.speed, 0);
    EXPECT_EQ(untouched.cost, (std::array<std::int32_t, 3>{}));
    EXPECT_EQ(untouched.type_code, 1);
}

// An exporter over a state of two empires and three designs (a ship, a
// fighter and a troop of the first empire), and an importer whose state
// has as many designs and empires, for the conversions back.
struct Exporting {
    // The exporter works on this very object, not on a copy: the stellar test adds objects to it
    // after construction and the exporter sees them. An Exporting must therefore stay where it was
    // built.
    game::GameState state;
    ConversionNotes notes;
    ClassicSave emptySave = test::smallSave(2, 3);
    ConversionNotes importNotes;
    SaveImporter importer{sampleRules(), emptySave, kGameId, importNotes};
    std::unique_ptr<SaveExporter> exporter;

    Exporting() {
        state.empires.resize(2);
        for (std::size_t i = 0; i < 2; ++i) state.empires[i].id = game::EmpireId{static_cast<std::int32_t>(i)};
        auto design = [&](std::int32_t hull) {
            game::Design d;
            // The id is the list's size before the push, so ids equal the list positions 0, 1 and
            // 2, which the tests use to name designs.
            d.id = static_cast<std::int32_t>(state.designs.size());
            d.owner = game::EmpireId{0};
            d.hull = hull;
            state.designs.edit().push_back(d);
        };
        design(test::kSkiffHull - 1);
        design(test::kFighterHull - 1);
        design(test::kTroopHull - 1);
        state.galaxy.systems.edit().resize(3);
        exporter = std::make_unique<SaveExporter>(sampleRules(), state, notes, SaveExportOptions{});
        importer.state().designs.edit().resize(3);
        importer.state().empires.resize(2);
        importer.state().galaxy.systems.edit().resize(3);
    }
};

game::Ability ability(std::string name, std::string value1 = "1", std::string value2 = "2") {
    game::Ability a;
    a.name = std::move(name);
    a.description = "described";
    a.value1 = std::move(value1);
    a.value2 = std::move(value2);
    return a;
}

TEST(ClassicListsExport, AbilitiesQueuesAndCargo) {
    Exporting e;
    // A known name, an unknown one, an empty one and odd values. Unknown and empty both get id 0
    // and keep their place in the list, but only the unknown one is counted, hence the 1 below.
    // The value "x" becomes 0 and 9999999999 stops at 2147483647.
    std::vector<game::Ability> abilities = {ability("Spaceport"), ability("Unheard Of"), ability(""), ability("Supply Generation", "x", "9999999999")};
    std::vector<ClassicAbility> const out = e.exporter->exportAbilities(abilities);
    ASSERT_EQ(out.size(), 4U);
    EXPECT_EQ(out[0].id, 17);
    EXPECT_EQ(out[0].value1, 1);
    EXPECT_EQ(out[1].id, 0);
    EXPECT_EQ(out[2].id, 0);
    EXPECT_EQ(out[3].value1, 0);
    EXPECT_EQ(out[3].value2, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(e.exporter->countedNotes().at("abilities the original's table lacks (written as none)"), 1);
    // Back as the engine's, where the classic numbering knows the name.
    std::vector<game::Ability> const back = e.importer.convertAbilities({out[0]});
    EXPECT_EQ(back.at(0).name, "Spaceport");
    EXPECT_EQ(back.at(0).value2, "2");

    std::vector<game::Ability> many(300, ability("Spaceport"));
    EXPECT_EQ(e.exporter->exportAbilities(many).size(), 255U);
    // The note counts lists, not entries: 45 abilities are dropped here and it says 1.
    EXPECT_EQ(e.exporter->countedNotes().at("ability lists cut to 255"), 1);

    game::ConstructionQueue queue;
    // The rally waypoint is one-based with 0 for none: -1 goes out as 0, the 9 further down as 10.
    // turns_counter serves two modes. In an emergency it takes emergency_turns, 300 held to 255,
    // and ignores slow_turns; the slow queue below, with no emergency, writes its 4.
    queue.auto_waypoint = -1;
    queue.emergency = 1;
    queue.emergency_turns = 300;
    queue.slow_turns = 4;
    // The record has one spent figure, that of the top item. So {5, 6, 7} is kept, while {1, 0, 0}
    // and {0, 0, 9} are lost and counted, 2 in all; the last item has spent nothing and adds no
    // count.
    queue.items = {{game::kQueueItemVehicle, 1, -1, 70000, {5, 6, 7}}, {game::kQueueItemFacility, -1, 3, 2, {1, 0, 0}},
                   {game::kQueueItemUpgrade, -1, 70000, 1, {0, 0, 9}}, {9, -1, -1, 1, {}}};
    ClassicQueue const q = e.exporter->exportQueue(queue);
    EXPECT_EQ(q.rally_waypoint, 0);
    EXPECT_EQ(q.turns_counter, 255);
    EXPECT_EQ(q.spent, (std::array<std::int32_t, 3>{5, 6, 7}));
    ASSERT_EQ(q.items.size(), 4U);
    EXPECT_EQ(q.items[0].kind, 2);
    EXPECT_EQ(q.items[0].item, 2);
    EXPECT_EQ(q.items[0].count, 65535);
    EXPECT_EQ(q.items[1].kind, 1);
    EXPECT_EQ(q.items[1].item, 4);
    EXPECT_EQ(q.items[2].kind, 3);
    EXPECT_EQ(q.items[2].item, 65535);
    // Kind 9 is none of the three above. It still takes a record, as kind 2 with item 0, so the
    // queue keeps its length.
    EXPECT_EQ(q.items[3].kind, 2);
    EXPECT_EQ(q.items[3].item, 0);
    EXPECT_EQ(e.exporter->countedNotes().at("construction spent on items below the top of a queue (only the top item's is kept)"), 2);
    game::ConstructionQueue slow;
    slow.auto_waypoint = 9;
    slow.slow_turns = 4;
    ClassicQueue const s = e.exporter->exportQueue(slow);
    EXPECT_EQ(s.rally_waypoint, 10);
    EXPECT_EQ(s.turns_counter, 4);
    EXPECT_EQ(s.spent, (std::array<std::int32_t, 3>{}));

    // A queue the classic record can hold comes back as it was.
    game::ConstructionQueue fitting;
    fitting.on_hold = 1;
    fitting.repeat = 1;
    fitting.auto_waypoint = 3;
    fitting.slow_turns = 2;
    fitting.items = {{game::kQueueItemVehicle, 2, 0, 3, {10, 20, 30}}, {game::kQueueItemFacility, -1, 5, 1, {}}};
    EXPECT_EQ(e.importer.convertQueue(e.exporter->exportQueue(fitting), "a colony"), fitting);

    game::Cargo cargo;
    // Empire 1 becomes 2 and its three billion stop at 2147483647. Empire 7 is not among the
    // state's two: its 50 people stay, under 0. The group of no people and the stack of no units
    // are left out, and 70000 units are held to 65535.
    cargo.population = {{game::EmpireId{1}, 3'000'000'000}, {game::EmpireId{7}, 50}, {game::EmpireId{0}, 0}};
    cargo.units = {{0, 4}, {2, 70000}, {1, 0}};
    ClassicCargo const c = e.exporter->exportCargo(cargo);
    EXPECT_EQ(c.population, (std::vector<ClassicPopulationGroup>{{2, std::numeric_limits<std::int32_t>::max()}, {0, 50}}));
    EXPECT_EQ(c.units, (std::vector<ClassicUnitStack>{{1, 4, 0}, {3, 65535, 0}}));
    EXPECT_TRUE(c.units_follow);
    game::Cargo empty;
    // A list holding only an empty stack counts as no units: units_follow goes by the stacks
    // written, not by the length of the engine's list.
    empty.units = {{0, 0}};
    EXPECT_FALSE(e.exporter->exportCargo(empty).units_follow);
    game::Cargo fittingCargo;
    fittingCargo.population = {{game::EmpireId{1}, 40}};
    fittingCargo.units = {{0, 4}, {2, 9}};
    EXPECT_EQ(e.importer.convertCargo(e.exporter->exportCargo(fittingCargo), "a ship"), fittingCargo);
}

game::Order orderOf(game::OrderKind kind) {
    game::Order order;
    order.kind = game::orderKindValue(kind);
    return order;
}

// In a repeating list, orders begins with the current one and position says where that one stands
// in the round. The export turns the list back: B, C, D, A at position 1 is written A, B, C, D
// with current_order 2, counted from 1. Where orders are left out, current counts only those
// written.
struct ExportOrderCase {
    std::string name;
    game::OrderList orders;
    bool repeat = false;
    std::uint16_t position = 0;
    std::vector<std::uint8_t> kinds;  // of the classic orders written
    std::uint16_t current = 1;
    std::string note;  // counted once; empty for none
};

TEST(ClassicOrdersExport, TheEdgeCases) {
    using K = game::OrderKind;
    game::Order moveA = orderOf(K::MoveTo);
    moveA.location = {game::SystemId{1}, {2, 3}};
    game::Order const sentryB = orderOf(K::Sentry);
    game::Order const sweepC = orderOf(K::SweepMines);
    game::Order const scrapD = orderOf(K::ScrapAnalyzeMothball);
    game::Order const explore = orderOf(K::Explore);
    game::Order attackSector = orderOf(K::Attack);
    attackSector.location = {game::SystemId{0}, {4, 4}};
    game::Order loadTroops = orderOf(K::LoadCargo);
    loadTroops.cargo = game::kCargoTroops;
    loadTroops.amount = 500;
    game::Order loadAll = loadTroops;
    loadAll.amount = -1;
    game::Order loadShip = orderOf(K::LoadCargo);
    // Design 0 is a ship, which cannot be cargo, so no order is written; design 1 is a fighter and
    // its order is widened. Both count the same note.
    loadShip.design = 0;
    game::Order loadFighters = orderOf(K::LoadCargo);
    loadFighters.design = 1;
    loadFighters.amount = -1;
    game::Order launchPeople = orderOf(K::LaunchUnits);
    launchPeople.cargo = game::kCargoPopulation;
    game::Order joinUnnumbered = orderOf(K::JoinFleet);
    joinUnnumbered.amount = 5;
    game::Order convert = orderOf(K::ConvertResources);
    convert.amount = 100000;
    convert.from_resource = 2;
    convert.to_resource = 0;
    std::vector<ExportOrderCase> const cases = {
        {"B, C, D, A at position 1", {sentryB, sweepC, scrapD, moveA}, true, 1, {1, 25, 15, 9}, 2, ""},
        {"B, C, D, Explore at position 1", {sentryB, sweepC, scrapD, explore}, true, 1, {25, 15, 9}, 1,
         "Explore, Resupply, Repair, Cloak and Decloak orders (not exported)"},
        {"only Explore", {explore}, false, 0, {}, 1, "Explore, Resupply, Repair, Cloak and Decloak orders (not exported)"},
        {"Attack on a sector", {attackSector}, false, 0, {8}, 1, "Attack orders on a place (now where the group stands)"},
        {"Load 500 troops", {loadTroops}, false, 0, {6}, 1, "load and drop orders of a set amount (now as much as fits)"},
        {"Load all troops", {loadAll}, false, 0, {6}, 1, ""},
        {"Load of a ship design", {loadShip}, false, 0, {}, 1, "load and drop orders of one design (now of every unit of its kind)"},
        {"Load of a fighter design", {loadFighters}, false, 0, {6}, 1, "load and drop orders of one design (now of every unit of its kind)"},
        {"Launch of population", {launchPeople}, false, 0, {}, 1, ""},
        {"Join Fleet without a number", {joinUnnumbered}, false, 0, {}, 1, ""},
        {"Convert 100,000", {convert}, false, 0, {65}, 1, ""},
        {"current on an order not written", {explore, sentryB}, true, 1, {25}, 1,
         "Explore, Resupply, Repair, Cloak and Decloak orders (not exported)"},
    };
    for (ExportOrderCase const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new fixture, because the counted notes add up over an exporter's life
        // and a case expects only its own.
        Exporting e;
        ClassicOrderList const out = e.exporter->exportOrders(c.orders, c.repeat, c.position, nullptr);
        std::vector<std::uint8_t> kinds;
        for (ClassicOrder const& order : out.orders) kinds.push_back(order.kind);
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(out.current_order, c.current);
        EXPECT_EQ(out.repeat, c.repeat);
        std::map<std::string, std::int32_t> const& counted = e.exporter->countedNotes();
        if (c.note.empty()) {
            EXPECT_TRUE(counted.empty()) << counted.begin()->first;
        } else {
            ASSERT_TRUE(counted.contains(c.note));
            EXPECT_EQ(counted.at(c.note), 1);
        }
    }

    // The fields of the written orders, and the way back for those the
    // classic orders hold.
    Exporting e;
    game::OrderList list = {moveA, attackSector, loadTroops, convert};
    ClassicOrderList const out = e.exporter->exportOrders(list, false, 0, nullptr);
    ASSERT_EQ(out.orders.size(), 4U);
    EXPECT_EQ(out.orders[0].system, 2);
    // A sector is x + 13 * y, so {2, 3} is 41. The Attack order next to it loses its place, which
    // leaves its system and sector at 0.
    EXPECT_EQ(out.orders[0].sector, 2 + 13 * 3);
    EXPECT_EQ(out.orders[1].system, 0);
    EXPECT_EQ(out.orders[1].sector, 0);
    EXPECT_EQ(out.orders[2].extra, 2);
    // ConvertResources needs no place, so the fields carry other things: target the amount, held
    // to 65000, extra the source resource 2 + 1, and system the resource wanted, 0 + 1.
    EXPECT_EQ(out.orders[3].target, 65000);
    EXPECT_EQ(out.orders[3].extra, 3);
    EXPECT_EQ(out.orders[3].system, 1);
    std::uint16_t position = 0;
    game::Order fittingConvert = convert;
    fittingConvert.amount = 600;
    game::OrderList const fitting = {moveA, sentryB, sweepC, loadAll, fittingConvert};
    game::OrderList const back =
        e.importer.convertOrders(e.exporter->exportOrders(fitting, true, 2, nullptr), game::EmpireId{0}, nullptr, nullptr, position);
    // The imported list may begin at another order than the one sent, so both are compared in the
    // order of the round and by which order is current. The export has put the last two first:
    // loadAll, fittingConvert, moveA, sentryB, sweepC, with current_order 3.
    EXPECT_EQ(game::ordersInTurn(back, 1, position), game::ordersInTurn(fitting, 1, 2));
    EXPECT_EQ(game::currentOrderIndex(back, 1, position), game::currentOrderIndex(fitting, 1, 2));
}

TEST(ClassicOrdersExport, UseFacilityByDistinctKind) {
    Exporting e;
    game::Colony colony;
    // UseFacility names a place in this list in the engine, but a distinct kind in the classic
    // order. Kinds are numbered by first appearance: 10 is 1, 11 is 2, 12 is 3. Place 3 holds 12
    // and gives 3, place 2 holds 10 and gives 1. Place 9, past the end, and a place without a
    // colony are written as place + 1.
    colony.facilities = {10, 11, 10, 12};  // A, B, A, C
    game::Order use = orderOf(game::OrderKind::UseFacility);
    use.amount = 3;
    game::Order second = use;
    second.amount = 2;
    game::Order beyond = use;
    beyond.amount = 9;
    ClassicOrderList const out = e.exporter->exportOrders({use, second, beyond}, false, 0, &colony);
    ASSERT_EQ(out.orders.size(), 3U);
    EXPECT_EQ(out.orders[0].target, 3);
    EXPECT_EQ(out.orders[1].target, 1);
    EXPECT_EQ(out.orders[2].target, 10);
    EXPECT_EQ(e.exporter->exportOrders({use}, false, 0, nullptr).orders.at(0).target, 4);
}

TEST(ClassicOrdersExport, StellarActionsAndTargets) {
    Exporting e;
    e.state.galaxy.objects.edit().resize(2);
    e.state.galaxy.objects.edit()[1].id = game::ObjectId{1};
    e.state.galaxy.objects.edit()[1].name = "Rock";
    e.state.galaxy.objects.edit()[1].system = game::SystemId{2};
    e.state.galaxy.objects.edit()[1].sector = {1, 1};
    // exportOrders looks object numbers up here. Object 1 gets 7, which cannot be mistaken for its
    // index or for its index + 1.
    e.exporter->numbering.objectNumbers = {0, 7};
    auto const action = [](game::ManipulationKind kind, std::int32_t object, game::Location location = {}) {
        game::Order order = orderOf(game::OrderKind::StellarManipulation);
        order.amount = static_cast<std::int32_t>(kind);
        order.object = object;
        order.location = location;
        return order;
    };
    game::Location const here{game::SystemId{0}, {5, 5}};
    // The actions on object 1 have no location of their own: the export takes it from the object,
    // system 2 + 1 = 3 and sector 1 + 13 * 1 = 14, along with the name. Creating a planet, with
    // object -1, uses the order's location, where {5, 5} gives sector 70.
    game::OrderList const list = {action(game::ManipulationKind::OpenWarpPoint, -1, here), action(game::ManipulationKind::DestroyStar, 1),
                                  action(game::ManipulationKind::CreatePlanet, -1, here), action(game::ManipulationKind::DestroyNebulae, -1, here),
                                  action(game::ManipulationKind::ConstructPlanet, 1)};
    ClassicOrderList const out = e.exporter->exportOrders(list, false, 0, nullptr);
    ASSERT_EQ(out.orders.size(), 5U);
    EXPECT_EQ(out.orders[0].kind, 17);
    EXPECT_EQ(out.orders[0].target, 1);
    EXPECT_EQ(out.orders[1].kind, 24);
    EXPECT_EQ(out.orders[1].target, 7);
    EXPECT_EQ(out.orders[1].target_name, "Rock");
    EXPECT_EQ(out.orders[1].system, 3);
    EXPECT_EQ(out.orders[1].sector, 14);
    EXPECT_EQ(out.orders[2].kind, 21);
    EXPECT_EQ(out.orders[2].sector, 5 + 13 * 5);
    EXPECT_EQ(out.orders[3].kind, 61);
    EXPECT_EQ(out.orders[4].kind, 66);
}

}  // namespace
}  // namespace vastrel::classicfile
