/*
 * Checks how a classic save fills the parts of the game state beyond the map: turn logs, messages,
 * timed events, starting points, knowledge, intelligence targets, the running turn and colony
 * detection. Most tests take the small save from logSave, change the records they care about, run
 * convert and compare the state and the notes. The last test writes a playable save to bytes,
 * reads it back, imports it and plays a turn. References in the save mostly count from one and
 * become indexes from zero, with -1 for none. Dates become turns by taking off 24000, so 24012 is
 * turn 12, and earlier dates give turn 0.
 */
#include "classicfile/file_readers.h"
#include "classicfile/file_writers.h"
#include "classicfile/save_importer.h"
#include "classicfile/target_kinds.h"

#include "game/abilities/ability.h"
#include "game/codec/validation.h"
#include "game/diplomacy/message_types.h"
#include "game/diplomacy/package_items.h"
#include "game/rules/rules.h"
#include "game/turn/live_turn.h"
#include "game/turn/process_turn.h"
#include "import_fixture.h"
#include "ruleset/load.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::classicfile {
namespace {

using test::classicDesign;
using test::classicShip;
using test::playableSave;
using test::sampleRules;
using test::smallSave;
using test::stellarObject;

constexpr std::uint64_t kGameId = 0x7e41'0000'0000'0204;

ImportedGame convert(ClassicSave const& save, ConversionNotes* notes = nullptr) {
    return convertSavedGame(sampleRules(), save, kGameId, notes);
}

// Compares whole texts, including the number at the end of a counted detail, so a text ending in
// ": 1" fails when the importer counted two.
bool hasDetail(ConversionNotes const& notes, std::string const& text) {
    return std::find(notes.details.begin(), notes.details.end(), text) != notes.details.end();
}

// The sample data set with events and intelligence projects of the given
// types in place of its own.
std::unique_ptr<game::Rules const> rulesWithTypes(std::vector<std::string> const& events, std::vector<std::string> const& projects) {
    ruleset::LoadResult loaded = ruleset::loadRuleset(std::filesystem::path(VASTREL_TEST_DATA) / "classic" / "Data");
    if (!loaded.ruleset) throw std::runtime_error("the sample data set did not load");
    // The lists are emptied first so that position i in the given types is also index i in the
    // rules, which the loops over both lists rely on. The new records have a type and nothing else
    // set.
    loaded.ruleset->eventTypes.clear();
    for (std::string const& type : events) {
        game::EventType event;
        event.type = type;
        loaded.ruleset->eventTypes.push_back(std::move(event));
    }
    loaded.ruleset->intelProjects.clear();
    for (std::string const& type : projects) {
        game::IntelProject project;
        project.type = type;
        loaded.ruleset->intelProjects.push_back(std::move(project));
    }
    return std::make_unique<game::Rules const>(std::move(*loaded.ruleset), std::filesystem::path{});
}

TEST(ClassicTargetKinds, EventsAndIntelligenceProjectsByTheirTypes) {
    // Event types are matched by how they begin, without regard to case: "ship - damage" and
    // "Shipyard Fire" both aim at a vehicle. "Sta" and "Plane" are too short to match star or
    // planet and fall back to the empire, as does "Points - Change".
    std::vector<std::string> const events = {"ship - damage", "Shipyard Fire", "Star", "Sta", "Planet - Plague", "Warp Point - Opened",
                                             "System - Info", "Points - Change", "Plane"};
    // Projects are matched more strictly than events. "Ship - Damage" aims at a vehicle but "Ship
    // Designs - Steal" has no target, although it begins with the same word. Types that are not
    // recognised give None, where an unrecognised event gives Empire.
    std::vector<std::string> const projects = {"Ship - Damage",  "Planet - Destroyed",  "Research - Steal", "Politics - Disrupt Trade",
                                               "System - Info",  "Ship Designs - Steal", "Unknown Thing",    "intelligence defense"};
    auto const rules = rulesWithTypes(events, projects);
    std::vector<EventTarget> const eventKinds = {EventTarget::Vehicle, EventTarget::Vehicle,     EventTarget::SpaceObject,
                                                 EventTarget::Empire,  EventTarget::SpaceObject, EventTarget::SpaceObject,
                                                 EventTarget::System,  EventTarget::Empire,      EventTarget::Empire};
    for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(eventTargetKind(*rules, i), eventKinds[i]) << events[i];
    // An index just past the end gets the fallback kind instead of reading outside the list.
    EXPECT_EQ(eventTargetKind(*rules, events.size()), EventTarget::Empire);
    std::vector<IntelTarget> const projectKinds = {IntelTarget::Vehicle,     IntelTarget::Planet, IntelTarget::TechArea,
                                                   IntelTarget::ThirdEmpire, IntelTarget::System, IntelTarget::None,
                                                   IntelTarget::None,        IntelTarget::None};
    for (std::size_t i = 0; i < projects.size(); ++i) EXPECT_EQ(intelTargetKind(*rules, i), projectKinds[i]) << projects[i];
    EXPECT_EQ(intelTargetKind(*rules, projects.size()), IntelTarget::None);
}

// The text is built from entry.title because the title parameter has already been moved from. The
// date 24012 becomes turn 12.
ClassicLogEntry logEntry(std::string title) {
    ClassicLogEntry entry;
    entry.title = std::move(title);
    entry.text = "text of " + entry.title;
    entry.date = 24012;
    return entry;
}

// A log entry that carries a message: the message_follows flag goes together with the record that
// make() creates. Sender and recipient are player numbers counted from one. Tests fill in further
// message fields through entry.message.get().
ClassicLogEntry messageEntry(std::uint8_t type, std::uint8_t sender, std::uint8_t recipient) {
    ClassicLogEntry entry = logEntry("message");
    entry.kind = 19;
    entry.message_follows = true;
    ClassicMessage& message = entry.message.make();
    message.type = type;
    message.sender = sender;
    message.recipient = recipient;
    return entry;
}

// Two empires, two systems, ten objects: a planet, a ship of empire 1 and
// eight stars.
ClassicSave logSave() {
    ClassicSave save = smallSave(2, 2);
    save.designs = {classicDesign(1, "Scout", test::kSkiffHull, {test::kCommandDeck})};
    save.objects.push_back(stellarObject(kClassPlanet, 1, 1, 84));
    save.objects.push_back(classicShip(2, 1, 1, 84, 1));
    // The ids run from 1 to 10 in list order. The ship with id 2 becomes a vehicle and not an
    // object, so on import the planet is object 0 and the star with id 3 is object 1, two less
    // than its id. Adding or moving records here shifts the indexes that the tests expect.
    for (std::uint16_t id = 3; id <= 10; ++id) save.objects.push_back(stellarObject(kClassStar, id, 2, 84));
    return save;
}

TEST(ClassicLogImport, EntriesAndTheirClassicFields) {
    ClassicSave save = logSave();
    ClassicLogEntry misc = logEntry("misc");
    misc.category = 9;
    misc.go_to = 2;
    misc.system = 2;
    misc.sector = 14;
    // This date lies before turn 0, which is 24000. The turn is held at 0 rather than becoming
    // -10. The reading date is kept in its classic form, so 24011 stays 24011.
    misc.date = 23990;
    misc.kind = 0;
    misc.owner = 3;
    misc.other_empire = 2;
    misc.date_read = 24011;
    misc.event_notice = true;
    misc.event_kind = 4;
    misc.tech_area = 7;
    ClassicLogEntry facility = logEntry("facility");
    facility.category = 0;
    // The kind decides what picture_key refers to: 5 is a facility, 4 a design and 31 a hull. The
    // key counts from one, so facility 3 gives "facility:2" and hull 2 gives "developed:hull:1". A
    // design beyond the list leaves the subject empty and does not stop the import.
    facility.kind = 5;
    facility.picture_key = 3;
    // There is no player 9 in a save of two empires; the entry is kept with no other empire.
    facility.other_empire = 9;
    ClassicLogEntry design = logEntry("design");
    design.kind = 4;
    design.picture_key = 2;  // beyond the one design
    ClassicLogEntry hull = logEntry("hull");
    hull.kind = 31;
    hull.picture_key = 2;
    ClassicLogEntry battle = logEntry("battle");
    battle.category = 6;
    battle.battle_follows = true;
    ClassicBattle& report = battle.battle.make();
    report.battle_number = 12;
    report.players[1].player = 2;
    report.players[1].took_part = true;
    report.players[1].ships = {{"Raider", "SK", 1}};
    report.players[1].survivors = {{"Raider", 40}};
    save.empires[0].log_entries = {misc, facility, design, hull, battle};

    ConversionNotes notes;
    auto const imported = convert(save, &notes);
    ASSERT_TRUE(imported.ok()) << imported.error();
    std::vector<game::LogEntry> const& log = imported.value().empires[0].turn_log;
    ASSERT_EQ(log.size(), 5U);
    EXPECT_EQ(log[0].turn, 0);
    EXPECT_EQ(log[0].category, static_cast<std::uint8_t>(game::LogCategory::Miscellaneous));
    EXPECT_EQ(log[0].go_to, game::kGoToConstructionQueues);
    // System 2 and sector 14 become system index 1 and (1, 1), as 14 is 1 * 13 + 1. The raw
    // numbers are kept beside them in classic_system and classic_sector.
    EXPECT_EQ(log[0].location, (game::Location{game::SystemId{1}, {1, 1}}));
    EXPECT_EQ(log[0].title, "misc");
    EXPECT_EQ(log[0].classic_kind, game::kClassicKindOfPlainMessage);
    EXPECT_EQ(log[0].classic_owner, 3);
    EXPECT_EQ(log[0].classic_system, 2);
    EXPECT_EQ(log[0].classic_sector, 14);
    EXPECT_EQ(log[0].date_read, 24011);
    EXPECT_EQ(log[0].other_empire.value, 1);
    EXPECT_EQ(log[0].event_notice, 1);
    EXPECT_EQ(log[0].event_kind, 4);
    EXPECT_EQ(log[0].tech_area, 7);
    EXPECT_EQ(log[0].message, -1);
    EXPECT_EQ(log[1].turn, 12);
    EXPECT_EQ(log[1].category, static_cast<std::uint8_t>(game::LogCategory::Construction));
    EXPECT_EQ(log[1].subject, "facility:2");
    EXPECT_TRUE(log[1].other_empire.isNone());
    // This entry names no system, so its location is empty rather than pointing at the first
    // system.
    EXPECT_FALSE(log[1].location.has_value());
    EXPECT_EQ(log[2].subject, "");
    EXPECT_EQ(log[3].subject, "developed:hull:1");
    // The report comes out as 20 sections although the test filled in a single player. Positions
    // are kept, so players[1] is found in sections[1].
    ASSERT_EQ(log[4].sections.size(), 20U);
    EXPECT_EQ(log[4].battle_number, 12);
    EXPECT_EQ(log[4].category, static_cast<std::uint8_t>(game::LogCategory::Combat));
    EXPECT_EQ(log[4].sections[1].ships, (std::vector<game::LogShip>{{"Raider", "SK", 1}}));
    EXPECT_EQ(log[4].sections[1].survivors, (std::vector<game::LogSurvivor>{{"Raider", 40}}));
    EXPECT_TRUE(hasDetail(notes, "combat log entries (their battle details are kept for an export, not shown): 1"));
}

TEST(ClassicLogImport, MessagesFromTheRecipientsLog) {
    ClassicSave save = logSave();
    ClassicLogEntry proposal = messageEntry(2, 2, 1);
    ClassicMessage& p = *proposal.message.get();
    p.treaty = 4;
    p.tone = 3;
    p.third_empire = 2;
    p.system = 2;
    p.planet = 65535;
    // An item begins with a name, a kind and a value. {"", 3, 2, 15} is 15 thousand of the second
    // resource, so 15000. Resource 4 and technology 0 do not exist and are dropped, which leaves
    // five of the seven. Kind 5 asks for a ship but object 1 is the planet, so that item stays
    // with vehicle -1.
    p.offered_items = {{"", 3, 2, 15}, {"", 3, 4, 9}, {"", 4, 0, 0}, {"", 4, 1, 0}, {"", 8, 3, 0}, {"", 5, 1, 0}, {"", 2, 1, 0}};
    // Empire 2 becomes index 1 and system 1 becomes index 0. The star chart names system 9 of two,
    // so it is kept with system -1, while the item of kind 0 is dropped. Three of the four remain.
    p.requested_items = {{"", 9, 2, 0}, {"", 7, 9, 0}, {"", 1, 1, 0}, {"", 0, 0, 0}};
    // Type 16 has no counterpart. The message becomes a general one that takes its text from the
    // log entry and counts as answered, and the note records the change.
    ClassicLogEntry odd = messageEntry(16, 2, 1);
    odd.text = "kept as written";
    ClassicLogEntry general = messageEntry(1, 1, 2);
    general.message.get()->planet = 1;
    // The sender's copy of the proposal: not imported a second time.
    save.empires[0].log_entries = {proposal, odd};
    // Messages are taken from the recipient's log. The proposal is addressed to empire 1, so this
    // copy stays an ordinary log entry with message -1, while the general message belongs to
    // empire 2 and is imported from here.
    save.empires[1].log_entries = {proposal, general};

    ConversionNotes notes;
    auto const imported = convert(save, &notes);
    ASSERT_TRUE(imported.ok()) << imported.error();
    game::GameState const& state = imported.value();
    ASSERT_EQ(state.messages.size(), 3U);
    game::Message const& m = state.messages[0];
    EXPECT_EQ(m.id, 0);
    EXPECT_EQ(m.from_empire.value, 1);
    EXPECT_EQ(m.to_empire.value, 0);
    EXPECT_EQ(m.type, game::kMessageProposeTreaty);
    EXPECT_EQ(m.delivered, 1);
    EXPECT_EQ(m.answered, 0);
    EXPECT_EQ(m.sent_turn, 12);
    EXPECT_EQ(m.dated, 12);
    EXPECT_EQ(m.tone, 2);
    EXPECT_EQ(m.treaty, static_cast<std::uint8_t>(game::Treaty::None));
    EXPECT_EQ(m.third_empire.value, 1);
    EXPECT_EQ(m.system, 1);
    EXPECT_EQ(m.planet, -1);  // 65,535 in a save of ten objects
    EXPECT_EQ(m.in_reply_to, -1);
    ASSERT_EQ(m.offer.size(), 5U);
    EXPECT_EQ(m.offer[0].kind, game::kItemResources);
    EXPECT_EQ(m.offer[0].amount, (game::Resources{0, 15000, 0}));
    EXPECT_EQ(m.offer[1].kind, game::kItemTechnology);
    EXPECT_EQ(m.offer[1].tech, 0);
    EXPECT_EQ(m.offer[2].kind, game::kItemTreaty);
    EXPECT_EQ(m.offer[2].treaty, static_cast<std::uint8_t>(game::Treaty::None));
    EXPECT_EQ(m.offer[3].kind, game::kItemVehicle);
    EXPECT_EQ(m.offer[3].vehicle, -1);  // object 1 is a planet
    EXPECT_EQ(m.offer[4].kind, game::kItemPlanet);
    EXPECT_EQ(m.offer[4].planet, 0);
    ASSERT_EQ(m.request.size(), 3U);
    EXPECT_EQ(m.request[0].kind, game::kItemCommChannel);
    EXPECT_EQ(m.request[0].empire, 1);
    EXPECT_EQ(m.request[1].kind, game::kItemStarChart);
    EXPECT_EQ(m.request[1].system, -1);
    EXPECT_EQ(m.request[2].kind, game::kItemSystem);
    EXPECT_EQ(m.request[2].system, 0);
    // The recipient's log entry points to the message by its id, and its subject names the
    // sender's index, so player 2 appears as "race:1".
    EXPECT_EQ(state.empires[0].turn_log[0].message, 0);
    EXPECT_EQ(state.empires[0].turn_log[0].subject, "race:1");
    EXPECT_EQ(state.empires[1].turn_log[0].message, -1);

    EXPECT_EQ(state.messages[1].type, game::kMessageGeneral);
    EXPECT_EQ(state.messages[1].text, "kept as written");
    EXPECT_EQ(state.messages[1].answered, 1);
    EXPECT_EQ(state.messages[2].to_empire.value, 1);
    EXPECT_EQ(state.messages[2].planet, 0);
    // Ids are given out in import order, first through the log of empire 0 and then that of empire
    // 1, giving 0, 1 and 2. The next id must lie past them so that a new message cannot share one.
    EXPECT_EQ(state.next_message_id, 3);
    EXPECT_TRUE(hasDetail(notes, "messages of a type Vastrel lacks (now General): 1"));
    // Resources of value 4, technology 0 and the item of kind 0.
    EXPECT_TRUE(hasDetail(notes, "message package items without a Vastrel counterpart (dropped): 3"));
}

TEST(ClassicLogImport, TimedEventsAndStartingPoints) {
    ClassicSave save = logSave();
    game::Rules const& rules = sampleRules();
    // One event of each target kind, found by its type in the sample data set.
    auto eventOf = [&](EventTarget kind) -> std::uint16_t {
        for (std::size_t i = 0; i < rules.eventTypes.size(); ++i) {
            if (eventTargetKind(rules, i) == kind) return static_cast<std::uint16_t>(i + 1);
        }
        return 0;
    };
    std::uint16_t const onShip = eventOf(EventTarget::Vehicle);
    std::uint16_t const onObject = eventOf(EventTarget::SpaceObject);
    std::uint16_t const onEmpire = eventOf(EventTarget::Empire);
    ASSERT_NE(onShip, 0);
    ASSERT_NE(onObject, 0);
    ASSERT_NE(onEmpire, 0);
    // The second value is the date and the fifth the target, read according to the event's kind.
    // For a ship event 2 is the ship, so vehicle 0; for an object event 1 is the planet, so object
    // 0. Dates 24020 and 24031 become turns 20 and 31, and 23000 is held at 0. A target of 65535
    // gives -1 and the event is kept.
    save.timed_events = {{onShip, 24020, 1, 0, 2, 1}, {0, 0, 0, 0, 0, 0}, {onObject, 23000, 9, 0, 1, 3}, {onEmpire, 24031, 2, 0, 2, 0},
                         {onShip, 24040, 0, 0, 65535, 0}};
    // The values are system, sector and player. Repeated points are taken once, and points in
    // system 3 or system 0 are dropped because the save has systems 1 and 2. Sector 400 is outside
    // the grid and becomes the centre, (6, 6). Common points have no player, so their empire is
    // -1. Seven records leave three points.
    save.specific_starting_points = {{1, 14, 2}, {1, 14, 2}, {3, 0, 1}, {2, 400, 1}};
    save.common_starting_points = {{2, 20, 0}, {2, 20, 0}, {0, 20, 0}};
    auto const imported = convert(save);
    ASSERT_TRUE(imported.ok()) << imported.error();
    game::GameState const& state = imported.value();
    ASSERT_EQ(state.events.size(), 5U);
    EXPECT_EQ(state.events[0], (game::PendingEvent{onShip - 1, 0, -1, 0, 0, 20}));
    // An all-zero record becomes a free entry and is not removed, so the events after it keep
    // their positions.
    EXPECT_TRUE(state.events[1].isFree());
    EXPECT_EQ(state.events[2], (game::PendingEvent{onObject - 1, -1, 0, -1, -1, 0}));
    EXPECT_EQ(state.events[3], (game::PendingEvent{onEmpire - 1, 1, -1, -1, 1, 31}));
    EXPECT_EQ(state.events[4].vehicle, -1);
    std::vector<game::StartingPoint> const starts = {{{game::SystemId{0}, {1, 1}}, 1},
                                                     {{game::SystemId{1}, {6, 6}}, 0},
                                                     {{game::SystemId{1}, {7, 1}}, -1}};
    EXPECT_EQ(state.starting_points, starts);

    // A reference to a missing event record stops the import, unlike a target that does not fit,
    // which is cleared.
    save.timed_events = {{60000, 24020, 1, 0, 2, 1}};
    std::string const error = convert(save).error();
    EXPECT_EQ(error.rfind("a timed event refers to record 60000 of Events.txt", 0), 0U) << error;
}

TEST(ClassicFinishImport, KnowledgeAndIntelligenceTargets) {
    game::Rules const& rules = sampleRules();
    ClassicSave save = logSave();
    save.prologue.date = 24007;
    save.objects.push_back(stellarObject(kClassWarpPoint, 11, 2, 20));
    // Replacing the whole set discards whatever smallSave put there, leaving the second empire as
    // its one member. Members and notes are addressed by the empire's position from zero here, not
    // by player number.
    save.systems[1].explored = ClassicMemberSet(2);
    save.systems[1].explored.add(1);
    save.systems[0].claimed.add(0);
    save.systems[1].notes[1] = "watch this";
    // One project of each target kind the sample data set has.
    std::vector<ClassicIntelligenceProject> projects;
    std::vector<IntelTarget> kinds;
    for (std::size_t i = 0; i < rules.intelProjects.size(); ++i) {
        IntelTarget const kind = intelTargetKind(rules, i);
        // The first project of each kind is enough; later ones of a kind already seen are skipped,
        // so kinds and projects stay in step by index.
        if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) continue;
        kinds.push_back(kind);
        // The same 2 serves several kinds: the ship with id 2 becomes vehicle 0, tech area 2
        // becomes 1 and the third empire becomes 1. Planets need 1 instead, because object 2 is
        // the ship.
        std::int32_t target = 2;
        if (kind == IntelTarget::Planet) target = 1;
        projects.push_back({static_cast<std::uint16_t>(i + 1), 2, 0, target});
    }
    // Number 60000 is beyond every list in this save. The project still enters the queue with its
    // target cleared, so the queue is one longer than kinds.
    projects.push_back({1, 2, 0, 60000});
    save.empires[0].intelligence_projects = projects;
    ConversionNotes notes;
    auto const imported = convert(save, &notes);
    ASSERT_TRUE(imported.ok()) << imported.error();
    game::GameState const& state = imported.value();
    game::EmpireKnowledge const& first = state.empires[0].knowledge;
    game::EmpireKnowledge const& second = state.empires[1].knowledge;
    EXPECT_FALSE(first.hasExplored(game::SystemId{1}));
    EXPECT_TRUE(second.hasExplored(game::SystemId{1}));
    EXPECT_EQ(second.notes.at(1), "watch this");
    EXPECT_EQ(state.empires[0].claimed_systems, (std::vector<game::SystemId>{game::SystemId{0}}));
    EXPECT_TRUE(state.empires[1].claimed_systems.empty());
    // The warp point has id 11 but is object 9, as the blank left by the ship with id 2 closes up
    // and indexes start at zero. The second empire knows the link because it has explored the
    // system the warp point lies in.
    EXPECT_TRUE(second.knowsLink(game::ObjectId{9}));
    EXPECT_EQ(state.empires[0].further_value, rules.racialPoints(state.empires[0].race));

    std::vector<game::IntelItem> const& queue = state.empires[0].intelligence.queue;
    ASSERT_EQ(queue.size(), kinds.size() + 1);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        game::IntelItem const& item = queue[i];
        SCOPED_TRACE(static_cast<int>(kinds[i]));
        EXPECT_EQ(item.target_empire, 1);
        switch (kinds[i]) {
        case IntelTarget::Vehicle: EXPECT_EQ(item.target_vehicle, 0); break;
        case IntelTarget::Planet: EXPECT_EQ(item.target_planet, 0); break;
        case IntelTarget::TechArea: EXPECT_EQ(item.target_tech, 1); break;
        case IntelTarget::ThirdEmpire: EXPECT_EQ(item.third_empire, 1); break;
        // A queue item has no field for a target system, so such a project loses its target and
        // counts as aimed at any system. Its fields then look the same as those of a project
        // without a target.
        case IntelTarget::System:
        case IntelTarget::None:
            EXPECT_EQ(item.target_vehicle, -1);
            EXPECT_EQ(item.target_planet, -1);
            EXPECT_EQ(item.target_tech, -1);
            EXPECT_EQ(item.third_empire, -1);
            break;
        }
    }
    EXPECT_EQ(queue.back().target_vehicle, -1);
    bool const systemProject = std::find(kinds.begin(), kinds.end(), IntelTarget::System) != kinds.end();
    // The note can be expected just when the data set has a project aimed at a system, so the
    // expectation follows from the kinds found above.
    EXPECT_EQ(hasDetail(notes, "intelligence projects aimed at a specific system (now any): 1"), systemProject);

    // With this option the explored sets no longer matter: both empires know both systems,
    // including the one the first empire had not explored. The last sighting is the import turn, 7
    // from date 24007.
    save.options.all_systems_seen = true;
    auto const seen = convert(save);
    ASSERT_TRUE(seen.ok()) << seen.error();
    for (game::Empire const& empire : seen.value().empires) {
        for (std::int32_t s = 0; s < 2; ++s) {
            EXPECT_TRUE(empire.knowledge.hasExplored(game::SystemId{s}));
            EXPECT_EQ(empire.knowledge.lastSeen(game::SystemId{s}), 7);
        }
    }
}

TEST(ClassicFinishImport, TurnStateAndLaunches) {
    ClassicSave save = logSave();
    save.globals.current_player = 2;
    // The values are the launching object's id, the kind of unit and the count. Id 2 is the ship,
    // so vehicle 0; id 1 is the planet, so object 0; id 3 is a star, so object 1. Kind 6, id 40 in
    // a save of ten objects and id 0 have no match, and those launches are dropped. Three of the
    // six remain, in their order.
    save.launches = {{2, 3, 5}, {1, 7, 2}, {2, 6, 1}, {40, 3, 1}, {0, 3, 1}, {3, 4, 70}};
    auto const turnBased = convert(save);
    ASSERT_TRUE(turnBased.ok()) << turnBased.error();
    game::PlayerTurn const& turn = turnBased.value().player_turn;
    EXPECT_EQ(turn.empire.value, 1);
    EXPECT_EQ(turn.started, 1);
    auto const ability = [](game::AbilityType type) { return static_cast<std::uint16_t>(type); };
    std::vector<game::Launch> const launches = {{0, -1, ability(game::AbilityType::LaunchRecoverFighters), 5},
                                                {-1, 0, ability(game::AbilityType::LaunchDrones), 2},
                                                {-1, 1, ability(game::AbilityType::LaunchRecoverSatellites), 70}};
    EXPECT_EQ(turn.launches, launches);

    // Player 0 means nobody is taking a turn, so the turn has no empire and is not marked as
    // started.
    save.globals.current_player = 0;
    auto const nobody = convert(save);
    ASSERT_TRUE(nobody.ok()) << nobody.error();
    EXPECT_TRUE(nobody.value().player_turn.empire.isNone());
    EXPECT_EQ(nobody.value().player_turn.started, 0);

    save.globals.current_player = 1;
    // In a simultaneous game there is no single player whose turn it is. The current player and
    // the launches are both ignored, although the save still holds them.
    save.options.simultaneous = true;
    auto const simultaneous = convert(save);
    ASSERT_TRUE(simultaneous.ok()) << simultaneous.error();
    EXPECT_TRUE(simultaneous.value().player_turn.empire.isNone());
    EXPECT_TRUE(simultaneous.value().player_turn.launches.empty());
}

TEST(ClassicFinishImport, ColonyDetectionIsWorkedOutFromTheFacilities) {
    ClassicSave save = logSave();
    // The reference points into save.objects, so no object may be added to the save while it is in
    // use.
    ClassicObject& planet = save.objects[0];
    planet.colony_follows = true;
    ClassicColony& colony = planet.colony.make();
    colony.owner = 1;
    colony.cloaked = true;  // nothing on the planet can cloak it
    colony.facilities = {{18, 1, 0}};
    auto const imported = convert(save);
    ASSERT_TRUE(imported.ok()) << imported.error();
    game::Colony const& c = *imported.value().colonies[0];
    EXPECT_EQ(c.cloaked, 0);
    // Runs the rules' own calculation on a copy of the imported colony and expects no change. This
    // holds if the importer has already worked out the levels, and it avoids writing down numbers
    // that depend on the data set.
    game::Colony expected = c;
    sampleRules().updateColonyDetection(expected);
    EXPECT_EQ(c.sensor_levels, expected.sensor_levels);
    EXPECT_EQ(c.cloak_levels, expected.cloak_levels);
}

TEST(ClassicSaveImport, ImportedGamesPlayOn) {
    for (bool const simultaneous : {true, false}) {
        SCOPED_TRACE(simultaneous ? "simultaneous" : "turn-based");
        ClassicSave const save = playableSave(simultaneous);
        // The save goes through bytes and back, so the import works on what readSave produces
        // rather than on the record built in memory. readSave takes the number of racial traits as
        // an argument, which must be the number the save was written with.
        ClassicBytes const written = writeSave(save);
        ASSERT_TRUE(written.ok()) << written.error();
        auto const read = readSave(written.value(), save.racial_trait_count);
        ASSERT_TRUE(read.ok()) << read.error();
        ConversionNotes notes;
        auto imported = convert(read.value(), &notes);
        ASSERT_TRUE(imported.ok()) << imported.error();
        game::GameState state = std::move(imported).value();
        game::DataSetSizes const sizes = sampleRules().dataSetSizes();
        // An empty text means the state is valid. The same check runs again after the turn, so a
        // state that imports well but breaks during play is noticed too.
        EXPECT_EQ(game::validateGameState(state, &sizes), "");
        EXPECT_EQ(state.messages.size(), 1U);

        // The details in text order, then the explanations and the two
        // closing sentences.
        EXPECT_TRUE(std::is_sorted(notes.details.begin(), notes.details.end()));
        EXPECT_TRUE(hasDetail(notes, "combat log entries (their battle details are kept for an export, not shown): 1"));
        // The checks below count back from the end. With fewer than three notes the unsigned index
        // size() - 3 would wrap around and read outside the list, so the test stops here instead.
        ASSERT_GE(notes.notes.size(), 3U);
        EXPECT_EQ(notes.notes[notes.notes.size() - 3],
                  "Combat log entries show their text; their battle details are kept for an export to the original.");
        EXPECT_EQ(notes.notes[notes.notes.size() - 2],
                  "The computer players start with partly empty memories, and the random sequence starts again from the game's seed.");
        EXPECT_EQ(notes.notes.back(), "History graphs start at the import date.");

        // Both ways of playing change the state in place, so the turn number is taken before
        // either starts.
        std::int32_t const turn = state.turn;
        if (!simultaneous) {
            ASSERT_EQ(state.player_turn.empire.value, 0);
            // A turn-based game needs two steps in this order: empire 0 ends its turn, then the
            // game advances through the rest of the turn. The simultaneous branch does it in one
            // call with no orders at all. Either way the turn number must rise by exactly one.
            game::TurnResult const ended = game::endLiveTurn(sampleRules(), state, game::EmpireId{0}, game::LiveOptions{}, nullptr);
            EXPECT_TRUE(ended.refusals.empty());
            game::TurnResult const advanced = game::advanceLiveGame(sampleRules(), state, game::LiveOptions{}, nullptr);
            EXPECT_TRUE(advanced.refusals.empty());
        } else {
            game::TurnResult const result = game::processTurn(sampleRules(), state, {}, game::TurnOptions{});
            EXPECT_TRUE(result.refusals.empty());
        }
        EXPECT_EQ(state.turn, turn + 1);
        EXPECT_EQ(game::validateGameState(state, &sizes), "");
    }
}

}  // namespace
}  // namespace vastrel::classicfile
