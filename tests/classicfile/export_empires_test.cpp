/*
 * Builds game states by hand, runs the empire part of the save exporter over them and checks the
 * records, log entries and trade items that come out. Fleets, objects and vehicles go out under
 * numbers looked up in exporter.numbering, so that is filled before exportEmpires is called. One
 * test goes the whole way: a classic save is imported, exported, written, read and imported again,
 * with comparisons after the export, the reading and the second import. What cannot be carried
 * over is found in countedNotes.
 */
#include "classicfile/empire_option_positions.h"
#include "classicfile/file_readers.h"
#include "classicfile/file_writers.h"
#include "classicfile/save_exporter.h"
#include "classicfile/save_importer.h"
#include "classicfile/strategy_import.h"
#include "classicfile/key_header.h"

#include "game/combat/strategies.h"
#include "game/diplomacy/message_types.h"
#include "game/diplomacy/package_items.h"
#include "game/rules/rules.h"
#include "import_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vastrel::classicfile {
namespace {

using test::sampleRules;

constexpr std::uint64_t kGameId = 0x7e41'0000'0000'1205;

// Project positions depend on the sample data, so they are looked up by type. A type that is not
// there throws, which fails the test, instead of handing back an index that looks usable.
std::size_t projectOfType(std::string_view type) {
    auto const& projects = sampleRules().intelProjects;
    for (std::size_t i = 0; i < projects.size(); ++i) {
        if (projects[i].type == type) return i;
    }
    throw std::runtime_error("the sample data set lacks that project type");
}

// Two empires on three systems, with nothing else.
game::GameState twoEmpires() {
    game::GameState state;
    state.galaxy.systems.edit().resize(3);
    for (std::int32_t s = 0; s < 3; ++s) {
        state.galaxy.systems.edit()[static_cast<std::size_t>(s)].id = game::SystemId{s};
        state.galaxy.systems.edit()[static_cast<std::size_t>(s)].name = "S" + std::to_string(s + 1);
    }
    state.empires.resize(2);
    for (std::int32_t i = 0; i < 2; ++i) {
        game::Empire& e = state.empires[static_cast<std::size_t>(i)];
        e.id = game::EmpireId{i};
        e.name = "E" + std::to_string(i + 1);
        // One relation for each empire, the own one included, so that relations[1] exists for the
        // tests to write to; with more empires this 2 has to grow too.
        e.relations.assign(2, game::Relation{});
        e.research.tech_levels.assign(sampleRules().techAreas.size(), 0);
    }
    return state;
}

TEST(ClassicEmpireExport, FieldsHeldToTheRecord) {
    game::GameState state = twoEmpires();
    game::Empire& e = state.empires[0];
    // Stored resources stop at 2,000,000,000, a little below the 32-bit limit that research
    // spending is held to; the negative amount passes as it is.
    e.stored = {3'000'000'000, -5, 7};
    e.race.atmosphere = "Ammonia";
    e.race.native_surface = "Gas";
    e.research.queue = {{70000, 12}, {1, 5'000'000'000}};
    // What fills specific_target depends on the project's type: Research - Steal takes the
    // technology, 4 + 1 = 5, and Disrupt Trade the other empire, 1 + 1 = 2. With nothing to name,
    // 60000 is written: the first project has no design, vehicle 9 has no number, and 500 is no
    // project. Empire 9 does not exist, so that target_empire is 0.
    e.intelligence.queue = {{static_cast<std::int32_t>(projectOfType("Ship Designs - Steal")), 1, -1, -1, -1, -1, 0},
                            {static_cast<std::int32_t>(projectOfType("Research - Steal")), 1, -1, -1, -1, 4, 0},
                            {static_cast<std::int32_t>(projectOfType("Politics - Disrupt Trade")), 1, -1, -1, 1, -1, 0},
                            {static_cast<std::int32_t>(projectOfType("Ship - Damage")), 1, -1, 9, -1, -1, 0},
                            {500, 9, -1, -1, -1, -1, 0}};
    e.relations[1].contact = 1;
    e.relations[1].treaty = static_cast<std::uint8_t>(game::Treaty::War);
    // Three values too large for their fields, each with its own ceiling: anger stops at 255, the
    // turns since war at 65535, the trade turns at 60000.
    e.relations[1].anger = 300;
    e.relations[1].turns_since_war = 70000;
    e.relations[1].trade_turns = 70000;
    e.password_check = "pk2:0123456789abcdef";
    e.home_system = game::SystemId{2};
    e.home_sector = {1, 2};
    // Values out of range are treated in two ways: difficulty 7 is held to 3 and state -3 to 0,
    // but a culture of -1 goes out as 65535.
    e.ai_difficulty = 7;
    e.ai_state = -3;
    e.race.culture = -1;
    // Trait 500 is past the end of the rules' list. It has to be dropped, since r.traits has one
    // flag for each trait and no place for it.
    e.race.traits = {1, 500};
    game::Fleet fleet;
    fleet.id = game::FleetId{0};
    fleet.owner = game::EmpireId{0};
    fleet.name = "Unnumbered";
    fleet.strategy = -1;
    state.fleets.push_back(fleet);
    state.next_fleet_id = 1;
    // The second empire, though neutral, breathes Ammonia too, which is why the count of that note
    // is 2.
    state.empires[1].race.atmosphere = "Ammonia";
    state.empires[1].kind = game::kEmpireNeutral;

    ConversionNotes notes;
    SaveExporter exporter(sampleRules(), state, notes, {});
    // Only empireFleets is filled, one list for each empire. fleetNumbers is given no entry for
    // the fleet, so its record gets number 0; its strategy of -1 becomes 65535.
    exporter.numbering.empireFleets = {{game::FleetId{0}}, {}};
    exporter.exportEmpires();
    ASSERT_EQ(exporter.save().empires.size(), 2U);
    ClassicEmpireRecord const& r = exporter.save().empires[0];
    EXPECT_EQ(r.player_number, 1);
    EXPECT_EQ(r.stored_resources, (std::array<std::int32_t, 3>{2'000'000'000, -5, 7}));
    EXPECT_EQ(r.atmosphere, 3);
    EXPECT_EQ(r.breathes, (std::array<bool, 5>{false, false, true, false, false}));
    EXPECT_EQ(r.surface, 3);
    EXPECT_TRUE(r.can_colonize[2]);
    EXPECT_EQ(r.password, "");
    EXPECT_EQ(r.home_system, 3);
    EXPECT_EQ(r.home_sector, 1 + 13 * 2);
    EXPECT_EQ(r.options.values[option::kTurnEndSystem], 3);
    EXPECT_EQ(r.options.values[option::kTurnEndSector], 27);
    EXPECT_EQ(r.difficulty, 3);
    EXPECT_EQ(r.state, 0);
    EXPECT_EQ(r.culture, 65535);
    EXPECT_EQ(r.traits.size(), sampleRules().racialTraits.size());
    EXPECT_TRUE(r.traits[1]);
    ASSERT_EQ(r.research_projects.size(), 2U);
    EXPECT_EQ(r.research_projects[0], (ClassicResearchProject{65535, 2, 12}));
    EXPECT_EQ(r.research_projects[1].spent, std::numeric_limits<std::int32_t>::max());
    ASSERT_EQ(r.intelligence_projects.size(), 5U);
    EXPECT_EQ(r.intelligence_projects[0].specific_target, 60000);
    EXPECT_EQ(r.intelligence_projects[0].target_empire, 2);
    EXPECT_EQ(r.intelligence_projects[1].specific_target, 5);
    EXPECT_EQ(r.intelligence_projects[2].specific_target, 2);
    EXPECT_EQ(r.intelligence_projects[3].specific_target, 60000);  // the vehicle has no number
    EXPECT_EQ(r.intelligence_projects[4].specific_target, 60000);
    EXPECT_EQ(r.intelligence_projects[4].target_empire, 0);
    // The own index keeps the defaults.
    EXPECT_EQ(r.politics[0].treaty, 3);
    EXPECT_EQ(r.anger[0], 50);
    EXPECT_EQ(r.turns_since_war[0], 999);
    EXPECT_EQ(r.politics[1].treaty, 1);
    EXPECT_EQ(r.politics[1].trade_counter, 60000);
    EXPECT_EQ(r.anger[1], 255);
    EXPECT_EQ(r.turns_since_war[1], 65535);
    EXPECT_EQ(r.anger[5], 50);
    ASSERT_EQ(r.fleets.size(), 1U);
    EXPECT_EQ(r.fleets[0].number, 0);
    EXPECT_EQ(r.fleets[0].strategy, 65535);
    // at() throws for a key that is not there, so this also requires an entry for the fleet after
    // the export.
    EXPECT_EQ(exporter.numbering.fleetNumbers.at(0), 0);
    EXPECT_TRUE(exporter.save().empires[1].neutral);
    EXPECT_TRUE(exporter.save().empires[1].computer_controlled);

    std::map<std::string, std::int32_t> const& counted = exporter.countedNotes();
    EXPECT_EQ(counted.at("races breathing an atmosphere the original lacks (written as Oxygen)"), 2);
    EXPECT_EQ(counted.at("passwords (not exported)"), 1);

    // Nothing of the verifier reaches the file.
    ClassicEmpire file;
    file.key_header = makeKeyHeader(3);
    file.empire = r;
    file.racial_trait_count = sampleRules().racialTraits.size();
    ClassicBytes const bytes = writeEmpire(file);
    ASSERT_TRUE(bytes.ok()) << bytes.error();
    // The search runs over the bytes of the whole written record, not only over r.password, so a
    // verifier that came in through another text field would be found too.
    std::string const raw(bytes.value().begin(), bytes.value().end());
    EXPECT_EQ(raw.find("pk2:"), std::string::npos);
    EXPECT_EQ(raw.find("0123456789abcdef"), std::string::npos);
}

game::Message message(std::int32_t id, std::int32_t to, std::uint8_t delivered, std::uint8_t answered) {
    game::Message m;
    m.id = id;
    m.from_empire = game::EmpireId{1};
    m.to_empire = game::EmpireId{to};
    m.delivered = delivered;
    m.answered = answered;
    m.text = "text " + std::to_string(id);
    m.dated = 4;
    return m;
}

TEST(ClassicEmpireExport, MessagesNoEntryNames) {
    game::GameState state = twoEmpires();
    // Message 0 is not delivered and only counted; 1 is answered and leaves no entry; 2 still
    // waits for empire 0 and gets one; 3 is addressed to empire 1 and goes into that log. The
    // state has no log entries of its own, so the export makes a plain "Message" entry for 2 and
    // 3.
    state.messages = {message(0, 0, 0, 0), message(1, 0, 1, 1), message(2, 0, 1, 0), message(3, 1, 1, 0)};
    ConversionNotes notes;
    SaveExporter exporter(sampleRules(), state, notes, {});
    exporter.exportEmpires();
    std::vector<ClassicLogEntry> const& log = exporter.save().empires[0].log_entries;
    ASSERT_EQ(log.size(), 1U);
    EXPECT_EQ(log[0].title, "Message");
    EXPECT_EQ(log[0].text, "text 2");
    EXPECT_EQ(log[0].kind, 19);
    EXPECT_EQ(log[0].category, 5);  // politics
    EXPECT_EQ(log[0].go_to, 7);     // empires
    // Dates are 24000 plus the turn, and the message is dated 4.
    EXPECT_EQ(log[0].date, 24004);
    EXPECT_TRUE(log[0].message_follows);
    EXPECT_EQ(exporter.countedNotes().at("messages not yet delivered (not exported)"), 1);
    EXPECT_EQ(exporter.save().empires[1].log_entries.size(), 1U);
}

TEST(ClassicLogExport, Entries) {
    game::GameState state = twoEmpires();
    game::Message general = message(5, 0, 1, 1);
    general.type = game::kMessageGeneral;
    game::Message proposal = message(6, 0, 1, 0);
    proposal.type = game::kMessageProposeTreaty;
    proposal.third_empire = game::EmpireId{9};
    proposal.tone = 2;
    game::Message elsewhere = message(7, 1, 1, 0);
    state.messages = {general, proposal, elsewhere};
    ConversionNotes notes;
    SaveExporter exporter(sampleRules(), state, notes, {});
    // exportLogEntry enters the id of a message it attaches. Message 6 is attached both times it
    // is exported and leaves a single id in the set.
    std::set<std::int32_t> attached;

    game::LogEntry plain;
    plain.turn = 7;
    plain.category = static_cast<std::uint8_t>(game::LogCategory::Research);
    plain.go_to = game::kGoToConstructionQueues;
    plain.location = game::Location{game::SystemId{1}, {3, 0}};
    ClassicLogEntry const p = exporter.exportLogEntry(1, 0, attached, plain);
    EXPECT_EQ(p.date, 24007);
    EXPECT_EQ(p.kind, 36);
    EXPECT_EQ(p.category, 2);
    EXPECT_EQ(p.go_to, 2);
    EXPECT_EQ(p.system, 2);
    EXPECT_EQ(p.sector, 3);
    EXPECT_EQ(p.owner, 1);
    EXPECT_FALSE(p.message_follows);

    game::LogEntry withMessage = plain;
    // An attached message turns the entry's kind from 36 to 19. Empires and tone go out one
    // higher, so the sender, empire 1, is written as 2 and tone 2 as 3; the third empire, 9, does
    // not exist and becomes 0.
    withMessage.message = 6;
    ClassicLogEntry const m = exporter.exportLogEntry(1, 0, attached, withMessage);
    EXPECT_EQ(m.kind, 19);
    ASSERT_TRUE(m.message_follows);
    EXPECT_EQ(m.message.get()->type, 2);
    EXPECT_EQ(m.message.get()->treaty, 4);  // a proposal writes None as 4
    EXPECT_EQ(m.message.get()->third_empire, 0);
    EXPECT_EQ(m.message.get()->tone, 3);
    EXPECT_EQ(m.message.get()->sender, 2);
    EXPECT_EQ(m.message.get()->recipient, 1);
    ClassicLogEntry const again = exporter.exportLogEntry(1, 0, attached, withMessage);
    EXPECT_TRUE(again.message_follows);
    EXPECT_EQ(attached, (std::set<std::int32_t>{6}));
    withMessage.message = 5;
    EXPECT_EQ(exporter.exportLogEntry(1, 0, attached, withMessage).message.get()->treaty, 0);  // general with None
    withMessage.message = 7;  // addressed to another empire
    EXPECT_FALSE(exporter.exportLogEntry(1, 0, attached, withMessage).message_follows);

    game::LogEntry kept = plain;
    // The stored classic kind does not decide: 19 belongs to an entry with a message, and message
    // 99 is gone, so the entry is written as 36, with picture key 0 and the unknown empire 9 as 0.
    // The stored classic_owner does win over the empire whose log this is, 4 instead of 1.
    kept.classic_kind = 19;
    kept.picture_key = 12;
    kept.other_empire = game::EmpireId{9};
    kept.classic_owner = 4;
    kept.message = 99;  // gone
    // With 20 sections a battle is written, and sections[3] becomes players[3]; cut to 3 sections
    // below, the same entry carries none.
    kept.sections.resize(20);
    kept.sections[3].ships = {{"Ship", "SK", 2}};
    kept.battle_number = 8;
    ClassicLogEntry const k = exporter.exportLogEntry(1, 0, attached, kept);
    EXPECT_EQ(k.kind, 36);
    EXPECT_EQ(k.picture_key, 0);
    EXPECT_EQ(k.other_empire, 0);
    EXPECT_EQ(k.owner, 4);
    ASSERT_TRUE(k.battle_follows);
    EXPECT_EQ(k.battle.get()->battle_number, 8);
    EXPECT_EQ(k.battle.get()->players[3].ships.size(), 1U);
    kept.sections.resize(3);
    EXPECT_FALSE(exporter.exportLogEntry(1, 0, attached, kept).battle_follows);
}

TEST(ClassicLogExport, ResourceItemsInThousands) {
    struct Case {
        std::int64_t amount;
        std::uint8_t quantity;
        bool counted;
    };
    // Amounts become whole thousands in one byte, with halves going to the even side: 1500 and
    // 2500 both give 2, 3500 gives 4. The result is held between 1 and 255, so 499 gives 1 and
    // 300000 gives 255. Only 5000 is exact and leaves no note.
    std::vector<Case> const cases = {{1499, 1, true}, {1500, 2, true}, {2500, 2, true}, {3500, 4, true},
                                     {499, 1, true},  {300000, 255, true}, {5000, 5, false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.amount);
        game::GameState state = twoEmpires();
        ConversionNotes notes;
        SaveExporter exporter(sampleRules(), state, notes, {});
        game::PackageItem item;
        item.kind = game::kItemResources;
        item.amount.organics = c.amount;
        std::vector<ClassicTradeItem> out;
        exporter.exportPackageItem(item, out);
        ASSERT_EQ(out.size(), 1U);
        EXPECT_EQ(out[0].kind, 3);
        EXPECT_EQ(out[0].value, 2);
        EXPECT_EQ(out[0].quantity, c.quantity);
        EXPECT_EQ(out[0].text, std::to_string(c.quantity * 1000) + " Organics");
        EXPECT_EQ(exporter.countedNotes().contains("resource amounts in messages rounded to thousands (at most 255,000)"), c.counted);
    }
    game::GameState state = twoEmpires();
    ConversionNotes notes;
    SaveExporter exporter(sampleRules(), state, notes, {});
    std::vector<ClassicTradeItem> out;
    game::PackageItem three;
    // The kind is left at its default, which has to mean resources for this to work. Only amounts
    // above zero make an item: the 2000 minerals give one, the 0 and the -4 none, which keeps the
    // total at 6.
    three.amount = {2000, 0, -4};
    exporter.exportPackageItem(three, out);
    game::PackageItem tech;
    tech.kind = game::kItemTechnology;
    tech.tech = 0;
    exporter.exportPackageItem(tech, out);
    game::PackageItem any = tech;
    // The -1 becomes 0 by the same + 1 that turns area 0 into 1, and there is no area to take a
    // name from.
    any.tech = -1;
    exporter.exportPackageItem(any, out);
    game::PackageItem system;
    system.kind = game::kItemSystem;
    // The state has three systems, so there is no name to show for 40, but its number still goes
    // out, as 41.
    system.system = 40;
    exporter.exportPackageItem(system, out);
    game::PackageItem treaty;
    treaty.kind = game::kItemTreaty;
    treaty.treaty = static_cast<std::uint8_t>(game::Treaty::Partnership);
    exporter.exportPackageItem(treaty, out);
    game::PackageItem channel;
    channel.kind = game::kItemCommChannel;
    channel.empire = 1;
    exporter.exportPackageItem(channel, out);
    ASSERT_EQ(out.size(), 6U);
    EXPECT_EQ(out[0].text, "2000 Minerals");
    EXPECT_EQ(out[1].value, 1);
    EXPECT_EQ(out[1].text, sampleRules().techAreas[0].name);
    EXPECT_EQ(out[2].value, 0);
    EXPECT_EQ(out[2].text, "");
    EXPECT_EQ(out[3].kind, 1);
    EXPECT_EQ(out[3].text, "");
    EXPECT_EQ(out[3].value, 41);
    EXPECT_EQ(out[4].value, 11);
    EXPECT_EQ(out[5].text, "E2");
    EXPECT_EQ(out[5].value, 2);
}

// The numbering the saved-game export gives a state: slots + 1, fleets by
// owner.
void numberForExport(SaveExporter& exporter, game::GameState const& state) {
    // 0 stays for an object that no slot holds. The list must cover all objects before the loop
    // writes into it by object id.
    exporter.numbering.objectNumbers.assign(state.galaxy.objects.size(), 0);
    for (game::SlotEntry const& entry : state.slotTable()) {
        // Objects and vehicles are numbered from the same table of slots, so both kinds draw on
        // one row of numbers.
        auto const number = static_cast<std::uint16_t>(entry.slot + 1);
        if (entry.object.isSome()) exporter.numbering.objectNumbers[static_cast<std::size_t>(entry.object.value)] = number;
        if (entry.vehicle.isSome()) exporter.numbering.vehicleNumbers[entry.vehicle.value] = number;
    }
    exporter.numbering.empireFleets.assign(state.empires.size(), {});
    for (game::Fleet const& fleet : state.fleets) {
        auto& list = exporter.numbering.empireFleets[static_cast<std::size_t>(fleet.owner.value)];
        list.push_back(fleet.id);
        // The size is taken after the push, so the fleets of each owner count 1, 2, 3 in the order
        // of state.fleets.
        exporter.numbering.fleetNumbers[fleet.id.value] = static_cast<std::uint16_t>(list.size());
    }
}

ClassicSave richSave() {
    // The fields set below hold recognisable values within their ranges, so that one lost on the
    // way shows up and none is altered by a limit.
    ClassicSave save = test::playableSave(true);
    ClassicEmpireRecord& r = save.empires[0];
    r.leader_name = "Ora";
    r.leader_title = "Queen";
    r.empire_type = "Dominion";
    r.biology = "Warm";
    r.research_projects = {{2, 2, 40}, {5, 2, 0}};
    r.research_repeat = true;
    r.intelligence_projects = {{2, 2, 10, 60000}};
    r.waypoints[2] = {"Gate", 2, 14};
    // Only the name is set here, unlike the full waypoint above; both have to survive the trip.
    r.waypoints[4].name = "Unset";
    r.design_types = {"Attack Ship", "Scout"};
    r.colony_types = {"Mining"};
    r.repair_priorities = {"Ships"};
    r.systems_to_avoid = {3};
    r.tagged_mine_fields = {{2, 20}};
    r.ministers[3] = true;
    r.ministers[24] = true;
    r.minister_style = "";
    r.options.values[option::kPlanetNames] = 1;
    r.options.values[option::kClearOnAny] = 1;
    r.characteristics[4] = 130;
    r.traits[2] = true;
    // The two empires get different happiness models, named as the rules name them, so that a
    // mix-up between the records would show.
    r.happiness_type = sampleRules().happinessModels.at(1).name;
    r.atmosphere = 2;
    r.surface = 2;
    r.stored_resources = {100, 200, 300};
    r.anger[1] = 70;
    r.turns_since_war[1] = 12;
    save.empires[1].happiness_type = sampleRules().happinessModels.at(0).name;
    ClassicStrategy strategy;
    strategy.position = 1;
    strategy.name = "Careful";
    strategy.primary_movement = 1;
    strategy.type_priorities[0] = 9;
    strategy.break_formation.fill(true);
    r.strategies = {strategy};
    return save;
}

TEST(ClassicEmpireExport, RecordsWrittenReadAndImportedBack) {
    ClassicSave const original = richSave();
    ConversionNotes importNotes;
    auto const imported = convertSavedGame(sampleRules(), original, kGameId, &importNotes);
    ASSERT_TRUE(imported.ok()) << imported.error();
    game::GameState const& state = imported.value();

    ConversionNotes notes;
    SaveExporter exporter(sampleRules(), state, notes, {});
    // This has to come before exportEmpires, which takes the fleet numbers checked below from it.
    numberForExport(exporter, state);
    exporter.exportEmpires();
    std::vector<ClassicEmpireRecord> const& exported = exporter.save().empires;
    ASSERT_EQ(exported.size(), original.empires.size());

    // The fields the classic record holds come back as they were.
    for (std::size_t i = 0; i < exported.size(); ++i) {
        SCOPED_TRACE(i);
        ClassicEmpireRecord const& a = original.empires[i];
        ClassicEmpireRecord const& b = exported[i];
        EXPECT_EQ(b.leader_name, a.leader_name);
        EXPECT_EQ(b.leader_title, a.leader_title);
        EXPECT_EQ(b.empire_name, a.empire_name);
        EXPECT_EQ(b.empire_type, a.empire_type);
        EXPECT_EQ(b.player_number, a.player_number);
        EXPECT_EQ(b.computer_controlled, a.computer_controlled);
        EXPECT_EQ(b.biology, a.biology);
        EXPECT_EQ(b.happiness_type, a.happiness_type);
        EXPECT_EQ(b.atmosphere, a.atmosphere);
        EXPECT_EQ(b.surface, a.surface);
        EXPECT_EQ(b.stored_resources, a.stored_resources);
        EXPECT_EQ(b.research_projects, a.research_projects);
        EXPECT_EQ(b.research_repeat, a.research_repeat);
        EXPECT_EQ(b.intelligence_projects, a.intelligence_projects);
        EXPECT_EQ(b.tech_levels, a.tech_levels);
        EXPECT_EQ(b.culture, a.culture);
        EXPECT_EQ(b.traits, a.traits);
        EXPECT_EQ(b.characteristics, a.characteristics);
        EXPECT_EQ(b.waypoints, a.waypoints);
        EXPECT_EQ(b.design_types, a.design_types);
        EXPECT_EQ(b.colony_types, a.colony_types);
        EXPECT_EQ(b.repair_priorities, a.repair_priorities);
        EXPECT_EQ(b.systems_to_avoid, a.systems_to_avoid);
        EXPECT_EQ(b.tagged_mine_fields, a.tagged_mine_fields);
        EXPECT_EQ(b.ministers, a.ministers);
        EXPECT_EQ(b.fleets_created, a.fleets_created);
        EXPECT_EQ(b.options.values[option::kPlanetNames], a.options.values[option::kPlanetNames]);
        EXPECT_EQ(b.options.values[option::kClearOnAny], a.options.values[option::kClearOnAny]);
        for (std::size_t j = 0; j < exported.size(); ++j) {
            // An empire's entry for itself goes out with fixed defaults, whatever the import had
            // read, so only those for the others can be compared.
            if (j == i) continue;
            EXPECT_EQ(b.politics[j], a.politics[j]) << j;
            EXPECT_EQ(b.anger[j], a.anger[j]) << j;
            EXPECT_EQ(b.turns_since_war[j], a.turns_since_war[j]) << j;
        }
        ASSERT_EQ(b.fleets.size(), a.fleets.size());
        for (std::size_t f = 0; f < b.fleets.size(); ++f) {
            EXPECT_EQ(b.fleets[f].name, a.fleets[f].name);
            EXPECT_EQ(b.fleets[f].system, a.fleets[f].system);
            // Fleet numbers are not carried over from the original: numberForExport counts them
            // anew for each owner, so fleet f has f + 1.
            EXPECT_EQ(b.fleets[f].number, f + 1);
        }
        ASSERT_EQ(b.log_entries.size(), a.log_entries.size());
        for (std::size_t l = 0; l < b.log_entries.size(); ++l) {
            EXPECT_EQ(b.log_entries[l].title, a.log_entries[l].title);
            EXPECT_EQ(b.log_entries[l].date, a.log_entries[l].date);
            // The sender's copy of a message carries none in the engine: it
            // goes back as a plain entry.
            bool const sendersCopy = a.log_entries[l].message_follows && a.log_entries[l].message.get()->recipient != i + 1;
            EXPECT_EQ(b.log_entries[l].kind, sendersCopy ? 36 : a.log_entries[l].kind);
            EXPECT_EQ(b.log_entries[l].message_follows, !sendersCopy && a.log_entries[l].message_follows);
            EXPECT_EQ(b.log_entries[l].battle_follows, a.log_entries[l].battle_follows);
        }
    }
    ASSERT_EQ(exported[0].strategies.size(), 1U);
    EXPECT_EQ(game::combat::resolveStrategy(strategyFromClassic(exported[0].strategies[0])),
              game::combat::resolveStrategy(strategyFromClassic(original.empires[0].strategies[0])));

    // Written and read back, each record is what was written.
    ClassicSave save = original;
    // Only the empires have been exported; the rest of the save stays the original's, so that
    // there is a complete save to write.
    save.empires = exported;
    ClassicBytes const written = writeSave(save);
    ASSERT_TRUE(written.ok()) << written.error();
    // The trait count is handed to the reader and must be the one the save was written with, as an
    // empire's record holds one flag for each trait.
    auto const read = readSave(written.value(), save.racial_trait_count);
    ASSERT_TRUE(read.ok()) << read.error();
    ASSERT_EQ(read.value().empires.size(), exported.size());
    // Whole records are compared here, with no exceptions for own entries or sender's copies,
    // since writing and reading must not change anything.
    for (std::size_t i = 0; i < exported.size(); ++i) EXPECT_TRUE(read.value().empires[i] == exported[i]) << i;

    // Imported again, the empires are the ones exported.
    auto const again = convertSavedGame(sampleRules(), read.value(), kGameId, nullptr);
    ASSERT_TRUE(again.ok()) << again.error();
    // A field the import drops would be absent on both sides and pass here; the comparison with
    // the original records above is what catches that.
    for (std::size_t i = 0; i < state.empires.size(); ++i) {
        SCOPED_TRACE(i);
        game::Empire const& a = state.empires[i];
        game::Empire const& b = again.value().empires[i];
        EXPECT_EQ(b.name, a.name);
        EXPECT_EQ(b.race, a.race);
        EXPECT_EQ(b.stored, a.stored);
        EXPECT_EQ(b.research.queue, a.research.queue);
        EXPECT_EQ(b.intelligence.queue, a.intelligence.queue);
        EXPECT_EQ(b.waypoints, a.waypoints);
        EXPECT_EQ(b.home_system, a.home_system);
        EXPECT_EQ(b.systems_to_avoid, a.systems_to_avoid);
        EXPECT_EQ(b.tagged_minefields, a.tagged_minefields);
        EXPECT_EQ(b.minister_areas, a.minister_areas);
        EXPECT_EQ(b.interface_settings.planet_names, a.interface_settings.planet_names);
        EXPECT_EQ(b.clear_orders_on_encounter, a.clear_orders_on_encounter);
        EXPECT_EQ(b.design_types, a.design_types);
        EXPECT_EQ(b.turn_log.size(), a.turn_log.size());
        for (std::size_t j = 0; j < a.relations.size(); ++j) {
            if (j == i) continue;  // the own entry is written with the defaults
            EXPECT_EQ(b.relations[j].contact, a.relations[j].contact);
            EXPECT_EQ(b.relations[j].treaty, a.relations[j].treaty);
            EXPECT_EQ(b.relations[j].anger, a.relations[j].anger);
        }
    }
    // Messages travel inside log entries, so equal counts show that the second trip neither loses
    // one nor makes one twice.
    EXPECT_EQ(again.value().messages.size(), state.messages.size());
}

}  // namespace
}  // namespace vastrel::classicfile
