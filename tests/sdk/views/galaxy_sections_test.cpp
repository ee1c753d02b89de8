// The view's empires, systems, objects, messages, log and battles: what
// each empire sees of the others, of the galaxy and of the last turn; the
// absorbed references of a state from a file; and the golden views of a
// sample game played two turns (regenerate them on purpose with
// VASTREL_REGENERATE_GOLDEN=1 in the environment).
#include "sdk/views/snapshot.h"
#include "sdk/views/snapshot_context.h"
#include "sdk/views/view_sections.h"
#include "sdk/views/view_writers.h"

#include "game/commands/handlers/orders_fixture.h"
#include "game/newgame/sample_new_game.h"
#include "game/rules/rules.h"
#include "game/turn/process_turn.h"
#include "../golden_files.h"
#include "../json_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::sdk::test {
namespace {

using Options = Perspective::Options;

// The first flag shows the whole game. The second is false in both sets, so these tests differ
// only in the first.
constexpr Options kWhole{true, false};
constexpr Options kReduced{false, false};

std::vector<std::string> keysOf(Value const& map) {
    std::vector<std::string> keys;
    for (script::Entry const& entry : map.map()) keys.push_back(entry.key);
    return keys;
}

// Returns only the keys whose value is null, in map order. Tests use it to name everything a
// viewer must not see, so a field that becomes visible, or a further one that becomes null, fails.
std::vector<std::string> nullKeysOf(Value const& map) {
    std::vector<std::string> keys;
    for (script::Entry const& entry : map.map())
        if (entry.value.isNull()) keys.push_back(entry.key);
    return keys;
}

// The result refers into the map. Calls on a temporary, such as at(empire(0), "treaties"), are
// good only within the same full expression.
Value const& at(Value const& map, char const* key) {
    // Static, so the reference returned for a missing key stays valid after the call.
    static Value const missing;
    Value const* found = map.find(key);
    if (found == nullptr) {
        // Records a failure without stopping the test and goes on with null, instead of following
        // a null pointer.
        ADD_FAILURE() << "no key " << key;
        return missing;
    }
    return *found;
}

// These lists hold the keys in the order the view writes them; a new key in a record has to be
// added here at the same place.
std::vector<std::string> const kEmpireKeys{
    "id",       "name",   "empire_type", "leader_title", "leader_name", "color",          "kind",
    "neutral",  "alive",  "is_me",       "race",         "relation",    "anger_toward_me", "treaties",
    "score",    "stats",  "tech_levels", "stored",       "economy",     "claimed_systems", "home_system"};
std::vector<std::string> const kSystemKeys{"id",        "name",    "position", "explored", "present",
                                           "last_seen", "type",    "physical_type", "abilities", "objects",
                                           "avoid",     "claimed", "note",     "claimed_by"};
std::vector<std::string> const kObjectKeys{
    "id",         "kind",       "system",          "sector",     "name",        "sector_type", "abilities",
    "size",       "surface",    "atmosphere",      "conditions", "conditions_band", "value",  "star_age",
    "star_color", "star_luminosity", "destination", "destination_system", "link_known", "colony"};

// Four empires on the order tests' two systems: empire 0 (human) has met
// 1 (computer) and 2 (computer, its partner); 3 is a human it has met.
class GalaxySections : public ::testing::Test, protected game::ordertest::OrdersFixture {
protected:
    // The base fixture brings empires 0 and 1; adding 2 and 3 in order keeps each empire's id
    // equal to its index, which meet() relies on.
    GalaxySections() {
        for (std::int32_t id : {2, 3}) {
            game::Empire more;
            more.id = game::EmpireId{id};
            state.empires.push_back(more);
        }
        for (game::Empire& empire : state.empires) {
            // Must come before the meet() calls, which index this list by empire id without
            // checking.
            empire.relations.resize(4);
            empire.kind = game::kEmpireComputer;
        }
        // Makes 0 and 3 human after the loop has made everyone a computer; the kind decides
        // whether anger toward the viewer is shown.
        state.empires[0].kind = game::kEmpireHuman;
        state.empires[3].kind = game::kEmpireHuman;
        // No meet() joins 1 and 3 or 2 and 3, so those pairs have no contact until a test makes
        // it.
        meet(0, 1, game::Treaty::NonAggression);
        meet(0, 2, game::Treaty::Partnership);
        meet(0, 3, game::Treaty::None);
        meet(1, 2, game::Treaty::War);
        // The computer's anger must be shown to empire 0, while the human's 20 must not, so both
        // are set to something that would be noticed.
        state.empires[1].relations[0].anger = 70;
        state.empires[3].relations[0].anger = 20;
        for (game::Empire& empire : state.empires) {
            // Each empire gets a level of its own, id plus one, so a record that shows the wrong
            // empire's levels is caught: empire 2 has 3.
            empire.research.tech_levels = {empire.id.value + 1};
            empire.stored = game::Resources{10, 20, 30};
            empire.home_system = game::SystemId{0};
        }
        // Empire 0 knows system 0 only. System 1 stays unexplored and serves as the hidden one in
        // the tests below.
        state.empires[0].knowledge.markExplored(game::SystemId{0}, state.galaxy.systems.size());
    }

    // Writes the contact and treaty on both sides. A second call for the same pair overwrites the
    // treaty, and tests may afterwards change one side alone.
    void meet(std::int32_t a, std::int32_t b, game::Treaty treaty) {
        for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
            game::Relation& relation = state.empires[static_cast<std::size_t>(from)].relations[static_cast<std::size_t>(to)];
            relation.contact = 1;
            relation.treaty = static_cast<std::uint8_t>(treaty);
        }
    }

    // Built anew for each read, so a test can change the state between two reads and see the
    // effect.
    Perspective of(std::uint32_t empire, Options options) const { return Perspective(rules, state, empire, options); }
    // Without further arguments this is empire 0's own limited view.
    Value section(char const* name, std::uint32_t empire = 0, Options options = kReduced) const {
        return readSection(of(empire, options), name);
    }
    // The first number is the empire looked at, the second the one looking: empire(2, 3) is empire
    // 2 as seen by 3.
    Value empire(std::int32_t id, std::uint32_t viewer = 0, Options options = kReduced) const {
        return readObject(of(viewer, options), "empire", static_cast<std::uint64_t>(id));
    }
};

// A spectator is a viewer without an empire and without the whole-game flag. It has no standing
// with anyone, so what depends on a relation is null for all four.
TEST_F(GalaxySections, ASpectatorSeesEveryEmpiresPublicFaceOnly) {
    state.empires[1].claimed_systems = {game::SystemId{1}};
    Value const empires = section("empires", kNoId);
    ASSERT_EQ(empires.list().size(), 4u);
    for (Value const& record : empires.list()) {
        EXPECT_EQ(keysOf(record), kEmpireKeys);
        EXPECT_EQ(at(record, "is_me"), Value(false));
        EXPECT_EQ(nullKeysOf(record), (std::vector<std::string>{"relation", "anger_toward_me", "score", "stats",
                                                                "tech_levels", "stored", "economy",
                                                                "home_system"}));
        // Treaties it may not see leave an empty list, not null, so a script can loop over them
        // regardless.
        EXPECT_EQ(at(record, "treaties"), json("[]"));
    }
    // Claims are public, even to a viewer that belongs to no empire.
    EXPECT_EQ(at(empires.list()[1], "claimed_systems"), json("[1]"));
    EXPECT_EQ(at(empires.list()[1], "kind"), Value("computer"));
}

TEST_F(GalaxySections, TheOwnEmpire) {
    // The statistics start out too short, so one entry is made; both "score" and the "stats"
    // record must be read from it.
    state.empires[0].statistics.edit().resize(1);
    state.empires[0].statistics.edit()[0].score = 99;
    Value const me = empire(0);
    EXPECT_EQ(at(me, "is_me"), Value(true));
    // An empire has no relation to itself, so these are null although its own relations list has
    // an entry at its own index.
    EXPECT_EQ(at(me, "relation"), Value());
    EXPECT_EQ(at(me, "anger_toward_me"), Value());
    EXPECT_EQ(at(me, "tech_levels"), json("[1]"));
    EXPECT_EQ(at(me, "stored"), json(R"({"minerals": 10, "organics": 20, "radioactives": 30})"));
    EXPECT_TRUE(at(me, "economy").isMap());
    EXPECT_EQ(at(me, "home_system"), Value(0));
    EXPECT_EQ(at(me, "score"), Value(99));
    EXPECT_EQ(at(at(me, "stats"), "score"), Value(99));
    // Every treaty it has, never its own entry.
    EXPECT_EQ(at(me, "treaties"), json(R"([{"empire": 1, "treaty": "non_aggression"},
                                           {"empire": 2, "treaty": "partnership"},
                                           {"empire": 3, "treaty": "none"}])"));
}

// Empire 0 looks at one empire under each kind of standing: 1 by a non-aggression treaty, 2 as a
// partner, and 3 as a human with no treaty.
TEST_F(GalaxySections, OtherEmpiresByTheirStandingTowardTheViewer) {
    Value const computer = empire(1);
    EXPECT_EQ(at(computer, "is_me"), Value(false));
    EXPECT_EQ(at(at(computer, "relation"), "treaty"), Value("non_aggression"));
    EXPECT_EQ(keysOf(at(computer, "relation")),
              (std::vector<std::string>{"contact", "treaty", "dominant", "trade_turns", "treaty_turn", "last_war_turn",
                                        "message_sent_this_turn", "anger"}));
    // This is empire 1's stored anger at empire 0, not the reverse: the constructor set 70 in
    // empire 1's relations.
    EXPECT_EQ(at(computer, "anger_toward_me"), Value(70));
    // Non-aggression is not enough to see tech levels, stores or the home system. Partnership
    // opens the tech levels, as the check on empire 2 shows.
    EXPECT_EQ(at(computer, "tech_levels"), Value());
    EXPECT_EQ(at(computer, "stored"), Value());
    EXPECT_EQ(at(computer, "home_system"), Value());
    // The viewer's treaties with 1 and 2 let it see theirs with each other.
    EXPECT_EQ(at(computer, "treaties"),
              json(R"([{"empire": 0, "treaty": "non_aggression"}, {"empire": 2, "treaty": "war"}])"));
    // A partner shows its tech levels.
    EXPECT_EQ(at(empire(2), "tech_levels"), json("[3]"));
    // A human in relation: the relation, but no anger toward the viewer.
    Value const human = empire(3);
    EXPECT_TRUE(at(human, "relation").isMap());
    // Empire 3 does have 20 stored as its anger; for a human owner it is withheld.
    EXPECT_EQ(at(human, "anger_toward_me"), Value());
    // The whole game shows every empire's figures.
    Value const whole = empire(1, kNoId, kWhole);
    // Level 2 is empire 1's own id plus one, and it is visible here although the viewer has no
    // empire.
    EXPECT_EQ(at(whole, "tech_levels"), json("[2]"));
    EXPECT_TRUE(at(whole, "stored").isMap());
    EXPECT_EQ(at(whole, "treaties"),
              json(R"([{"empire": 0, "treaty": "non_aggression"}, {"empire": 2, "treaty": "war"}])"));
}

TEST_F(GalaxySections, TreatiesTheViewerMayNotSeeOrThatNobodyMade) {
    // Empire 3 stands in no treaty above None with 0 or 2, so it does not
    // see theirs; its trade alliance with 1 shows it 1's war with 2.
    meet(3, 1, game::Treaty::TradeAlliance);
    // Empire 3 sees the war of 2 with 1 because it is allied with 1. The partnership of 2 with 0
    // stays out, since 3 has no treaty with either.
    EXPECT_EQ(at(empire(2, 3), "treaties"), json(R"([{"empire": 1, "treaty": "war"}])"));
    // Its own list also shows "none" with 0, because they have met. Empire 2 is missing, as there
    // was never contact.
    EXPECT_EQ(at(empire(3, 3), "treaties"), json(R"([{"empire": 0, "treaty": "none"},
                                                     {"empire": 1, "treaty": "trade_alliance"}])"));
    // Contact lost: the entry is not listed whatever its treaty says.
    state.empires[3].relations[1].contact = 0;
    // Only empire 3's side lost contact. The viewer's treaty with 1 would otherwise let it see
    // this entry, so its absence is due to the contact alone.
    EXPECT_EQ(at(empire(3), "treaties"), json(R"([{"empire": 0, "treaty": "none"}])"));
    // A stored number past the names.
    state.empires[0].relations[1].treaty = 12;
    // The relation record is read from the viewer's side, the one changed to 12. A number without
    // a name is passed on as it is instead of being dropped.
    EXPECT_EQ(at(at(empire(1), "relation"), "treaty"), Value(12));
    EXPECT_EQ(at(empire(0), "treaties").list()[0], json(R"({"empire": 1, "treaty": 12})"));
    // Relation entries past the empires (a state from a file) are no empires.
    state.empires[1].relations.resize(9);
    // Contact alone would make entry 8 count as met, but there are only four empires, so it must
    // be left out.
    state.empires[1].relations[8].contact = 1;
    // Empire 3 is still listed, because empire 1's own side of that contact was never cleared.
    EXPECT_EQ(at(empire(1, kNoId, kWhole), "treaties"),
              json(R"([{"empire": 0, "treaty": "non_aggression"}, {"empire": 2, "treaty": "war"},
                       {"empire": 3, "treaty": "trade_alliance"}])"));
}

TEST_F(GalaxySections, SystemsByWhatTheViewerExplored) {
    state.empires[0].systems_to_avoid = {game::SystemId{1}};
    // Notes are indexed by system, so the text belongs to system 1. A viewer's own note stays
    // readable for a place it has not explored.
    state.empires[0].knowledge.notes = {"", "Far away"};
    Value const systems = section("systems");
    ASSERT_EQ(systems.list().size(), 2u);
    Value const& home = systems.list()[0];
    EXPECT_EQ(keysOf(home), kSystemKeys);
    EXPECT_EQ(at(home, "name"), Value("Sol"));
    EXPECT_EQ(at(home, "explored"), Value(true));
    EXPECT_EQ(at(home, "objects"), json("[0, 1]"));
    // Null here does not mean hidden: the system is explored but has no type set.
    EXPECT_EQ(at(home, "type"), Value());
    Value const& far = systems.list()[1];
    // What exploring would reveal is null, while the position and the viewer's own marks remain.
    // "objects" is null rather than an empty list, so unknown differs from empty.
    EXPECT_EQ(nullKeysOf(far), (std::vector<std::string>{"name", "type", "physical_type", "abilities", "objects"}));
    EXPECT_EQ(at(far, "explored"), Value(false));
    EXPECT_EQ(at(far, "avoid"), Value(true));
    EXPECT_EQ(at(far, "note"), Value("Far away"));
    EXPECT_EQ(at(far, "position"), json(R"({"x": 0, "y": 0})"));
    // The unexplored system's objects are not listed.
    game::ObjectId const hidden = state.addObject(game::Object{}, game::SystemId{1});
    // The object was added after the first read, so the section is read again; its id must not
    // turn up in it.
    Value const objects = section("objects");
    for (Value const& object : objects.list()) EXPECT_NE(at(object, "id"), Value(hidden.value));
}

TEST_F(GalaxySections, ClaimsInEmpireOrderAndClaimsOfNoSystemIgnored) {
    // Besides system 1, this list holds an id of no system and an id past the two that exist.
    // Neither may be counted or used as an index.
    state.empires[2].claimed_systems = {game::SystemId{1}, game::SystemId{}, game::SystemId{7}};
    state.empires[0].claimed_systems = {game::SystemId{1}};
    Value const far = section("systems").list()[1];
    // Sorted by empire, not by when the claims were made: 2 was given its claim first here.
    EXPECT_EQ(at(far, "claimed_by"), json("[0, 2]"));
    EXPECT_EQ(at(far, "claimed"), Value(true));
    // Reading a single system must give the same record as the whole section, including the claims
    // gathered from all empires.
    EXPECT_EQ(readObject(of(0, kReduced), "system", 1), far);
    EXPECT_EQ(at(section("systems").list()[0], "claimed_by"), json("[]"));
}

TEST_F(GalaxySections, ASpectatorWithoutTheWholeGameSeesNoObjects) {
    // A spectator has explored nothing, so no object is listed at all, not even those of system 0
    // that empire 0 knows.
    EXPECT_EQ(section("objects", kNoId), json("[]"));
    Value const systems = section("systems", kNoId);
    for (Value const& system : systems.list()) {
        // With no empire there is no knowledge to read from, and these fields fall back to plain
        // blanks, false, "" and 0, instead of null.
        EXPECT_EQ(at(system, "explored"), Value(false));
        EXPECT_EQ(at(system, "note"), Value(""));
        EXPECT_EQ(at(system, "last_seen"), Value(0));
        EXPECT_EQ(at(system, "name"), Value());
    }
    // With the whole-game flag the list must be complete, so its length is compared with the
    // galaxy's own.
    Value const whole = section("objects", kNoId, kWhole);
    EXPECT_EQ(whole.list().size(), state.galaxy.objects.size());
    // The whole game without an empire: every system known, none explored.
    EXPECT_EQ(at(section("systems", kNoId, kWhole).list()[1], "explored"), Value(false));
    // The name shows although "explored" is false: under the whole-game flag, sight no longer
    // depends on exploration.
    EXPECT_EQ(at(section("systems", kNoId, kWhole).list()[1], "name"), Value("Vega"));
}

TEST_F(GalaxySections, WarpPointsLeadOnlyTowardExploredSystems) {
    game::Object farEnd;
    farEnd.kind = game::kObjectWarpPoint;
    farEnd.name = "Gate";
    game::ObjectId const far = state.addObject(farEnd, game::SystemId{1});
    // The two ends are linked by hand in both directions. The far end has to be added first, as
    // its id is only known then.
    state.galaxy.objects.edit()[static_cast<std::size_t>(warpPoint.value)].destination = far;
    state.galaxy.objects.edit()[static_cast<std::size_t>(far.value)].destination = warpPoint;
    // Reads the warp point anew on each call, so the same checks can run before and after empire 0
    // learns more.
    auto gate = [&]() { return readObject(of(0, kReduced), "object", static_cast<std::uint64_t>(warpPoint.value)); };
    Value record = gate();
    EXPECT_EQ(keysOf(record), kObjectKeys);
    EXPECT_EQ(at(record, "kind"), Value("warp_point"));
    EXPECT_EQ(at(record, "destination"), Value());
    EXPECT_EQ(at(record, "destination_system"), Value());
    // The stored name is "Gate", but an empire gets a made-up one. The far system is left out of
    // it until explored, since the name would otherwise give the destination away.
    EXPECT_EQ(at(record, "name"), Value("Warp Point"));
    EXPECT_EQ(at(record, "link_known"), Value(false));
    // A field that has no meaning for a warp point is still there, as null; the key list is the
    // same for every kind of object.
    EXPECT_EQ(at(record, "conditions"), Value());
    // Exploring the far system and knowing the link are recorded separately; both are set here
    // before the second read.
    state.empires[0].knowledge.markExplored(game::SystemId{1}, state.galaxy.systems.size());
    state.empires[0].knowledge.markLinkKnown(warpPoint, state.galaxy.objects.size());
    record = gate();
    EXPECT_EQ(at(record, "destination"), Value(far.value));
    EXPECT_EQ(at(record, "destination_system"), Value(1));
    // Now that the far system is explored, its name, Vega, is added to the made-up one.
    EXPECT_EQ(at(record, "name"), Value("Warp Point Vega"));
    EXPECT_EQ(at(record, "link_known"), Value(true));
    // Without an empire the stored name stands.
    EXPECT_EQ(at(readObject(of(kNoId, kWhole), "object", static_cast<std::uint64_t>(warpPoint.value)), "name"),
              Value("Gate"));
}

TEST_F(GalaxySections, PlanetsAndStars) {
    // Refers straight to the object in the galaxy, so the later changes to terra show in the next
    // read without calling edit() again.
    game::Object& terra = state.galaxy.objects.edit()[static_cast<std::size_t>(planet.value)];
    terra.conditions = 1.5;
    terra.minerals = 120;
    colony(1);
    Value record = readObject(of(0, kReduced), "object", static_cast<std::uint64_t>(planet.value));
    // The stored factor is shown as a percentage: 1.5 becomes 150, a whole number.
    EXPECT_EQ(at(record, "conditions"), Value(150));
    EXPECT_EQ(at(record, "conditions_band"), Value("optimal"));
    EXPECT_EQ(at(record, "value"), json(R"({"minerals": 120, "organics": 0, "radioactives": 0})"));
    EXPECT_EQ(at(record, "colony"), Value(1));
    EXPECT_EQ(at(record, "destination"), Value());
    // Null, not false: the question of a known link does not arise for a planet, whereas an
    // unknown warp point gives false.
    EXPECT_EQ(at(record, "link_known"), Value());
    struct Case {
        double factor;
        std::int64_t percent;
        char const* band;
    };
    // The first two rows pin the rounding: 30.5 gives 30 and 12.5 gives 12, so a half is not
    // rounded up here. The others take one value each from further bands.
    for (Case const row : {Case{0.305, 30, "harsh"}, Case{0.125, 12, "deadly"}, Case{1.0, 100, "mild"},
                           Case{0.5, 50, "unpleasant"}, Case{1.3, 130, "good"}}) {
        // The streamed factor below tells which row failed, as all rows share the same two checks.
        terra.conditions = row.factor;
        record = readObject(of(0, kWhole), "object", static_cast<std::uint64_t>(planet.value));
        EXPECT_EQ(at(record, "conditions"), Value(row.percent)) << row.factor;
        EXPECT_EQ(at(record, "conditions_band"), Value(row.band)) << row.factor;
    }
    // The same object becomes a star while its conditions and minerals stay stored, so the nulls
    // below come from the kind and not from missing values.
    terra.kind = game::kObjectStar;
    record = readObject(of(0, kWhole), "object", static_cast<std::uint64_t>(planet.value));
    EXPECT_EQ(at(record, "kind"), Value("star"));
    for (char const* key : {"conditions", "conditions_band", "value"}) EXPECT_EQ(at(record, key), Value()) << key;
    // A kind without a name is passed on as its number, as with treaties and log categories.
    terra.kind = 9;
    EXPECT_EQ(at(readObject(of(0, kWhole), "object", static_cast<std::uint64_t>(planet.value)), "kind"), Value(9));
}

// Knowledge lists shorter than the galaxy (a state from a file) read as
// "not known"; run under the address sanitizer this reads nothing past them.
TEST_F(GalaxySections, KnowledgeListsShorterThanTheGalaxy) {
    // Lengthens the object list well past the knowledge lists set below.
    for (int i = 0; i < 5; ++i) state.addObject(game::Object{}, game::SystemId{1});
    game::EmpireKnowledge& knowledge = state.empires[0].knowledge;
    // One entry covers system 0 only; system 1 lies past its end and must read as unexplored.
    knowledge.systems_explored = {1};
    knowledge.systems_present.clear();
    knowledge.last_seen.clear();
    knowledge.objects_known = {1};
    knowledge.notes.clear();
    // The whole-game flag brings the objects of system 1 into the view too, so object ids past the
    // single entry in objects_known are looked up.
    Value const view = snapshot(of(0, kWhole));
    Value const& far = at(view, "systems").list()[1];
    EXPECT_EQ(at(far, "explored"), Value(false));
    EXPECT_EQ(at(far, "present"), Value(false));
    EXPECT_EQ(at(far, "last_seen"), Value(0));
    EXPECT_EQ(at(far, "note"), Value(""));
    for (Value const& object : at(view, "objects").list()) {
        if (at(object, "kind") == Value("warp_point")) {
            // Past the end of the list the answer must still be true or false; null is kept for
            // objects that are no warp points.
            EXPECT_TRUE(at(object, "link_known").isBool());
        }
    }
    // The limited view decides what to leave out from the same short lists, so it is run as well.
    EXPECT_TRUE(snapshot(of(0, kReduced)).isMap());
}

TEST_F(GalaxySections, LogMessagesAndBattles) {
    game::LogEntry plain;
    // Category 6 has a name, "misc", while the 9 of the second entry has none and comes out as a
    // number.
    plain.turn = 3;
    plain.category = 6;
    plain.title = "Note";
    // Set explicitly, because the second entry, which leaves it alone, comes out with "location"
    // as its goto.
    plain.go_to = game::kGoToNone;
    game::LogEntry placed;
    placed.location = game::ordertest::kAway;
    placed.message = 4;
    placed.category = 9;
    state.empires[0].turn_log = {plain, placed};
    // The first entry has neither place nor message, so both are null; the second shows them
    // filled in.
    Value const log = section("log");
    EXPECT_EQ(log, json(R"([{"turn": 3, "category": "misc", "title": "Note", "text": "", "location": null,
                             "goto": "none", "message": null},
                            {"turn": 0, "category": 9, "title": "", "text": "",
                             "location": {"system": 1, "x": 5, "y": 5}, "goto": "location", "message": 4}])"));

    game::BattleRecord battle;
    battle.turn = 2;
    // Empire 0 is left out on purpose, so the checks at the end can tell those who fought from
    // those who did not.
    battle.participants = {game::EmpireId{1}, game::EmpireId{2}};
    battle.summary = {"A skirmish."};
    game::BattlePiece lost;
    lost.kind = 0;
    lost.owner = game::EmpireId{1};
    lost.vehicle = game::VehicleId{5};
    lost.design = 1;
    lost.name = "Raider";
    lost.count = 1;
    // A negative damage is passed on as a number, not turned into null like the planet and
    // survivor this piece does not have.
    lost.damage = -1;
    battle.pieces = {lost};
    state.battles = {battle};
    game::Message message;
    message.id = 8;
    message.from_empire = game::EmpireId{1};
    message.to_empire = game::EmpireId{2};
    state.messages = {message};

    // The whole game without an empire: no log, every battle and message.
    EXPECT_EQ(section("log", kNoId, kWhole), json("[]"));
    EXPECT_EQ(section("messages", kNoId, kWhole).list().size(), 1u);
    Value const battles = section("battles", kNoId, kWhole);
    ASSERT_EQ(battles.list().size(), 1u);
    // The battle's location is never set here: its system becomes null, while the default square,
    // 6 and 6, is still written.
    EXPECT_EQ(battles.list()[0], json(R"({"turn": 2, "location": {"system": null, "x": 6, "y": 6},
        "participants": [1, 2], "summary": ["A skirmish."],
        "pieces": [{"kind": "vehicle", "owner": 1, "vehicle": 5, "planet": null, "design": 1, "name": "Raider",
                    "count": 1, "damage": -1, "survivor": null}]})"));
    // The encoder for one battle must agree with the section, so both give scripts the same
    // record.
    EXPECT_EQ(battleValue(battle), battles.list()[0]);
    // An empire sees neither a battle it did not fight nor others' messages.
    EXPECT_EQ(section("battles"), json("[]"));
    EXPECT_EQ(section("messages"), json("[]"));
    // Empire 1 sees the battle because it is among the participants.
    EXPECT_EQ(section("battles", 1).list().size(), 1u);
    // Empire 2 sees the message as its receiver; empire 0 above was neither sender nor receiver.
    EXPECT_EQ(section("messages", 2).list().size(), 1u);
}

// --- The golden views of a sample game. ---

// The frozen sample new game played two turns by its built-in players, so
// that knowledge, messages, log entries and history exist.
game::GameState const& playedSampleGame() {
    // Played once, on first use, and then shared by the golden tests. It is const, so no test can
    // change what the next one reads.
    static game::GameState const played = [] {
        game::GameState state = game::testing::madeGame(game::testing::fourEmpires());
        game::TurnOptions options;
        // No orders are passed to processTurn, so without this option the human empires would do
        // nothing in these turns.
        options.playForIdleHumans = true;
        for (int turn = 0; turn < 2; ++turn)
            (void)game::processTurn(game::testing::sampleInstallation(), state, {}, options);
        return state;
    }();
    return played;
}

TEST(GoldenViews, EachEmpiresViewOfThePlayedSampleGame) {
    game::GameState const& state = playedSampleGame();
    // The files belong to this very turn, so a game that stopped early is reported here and not as
    // a large difference in each file.
    ASSERT_EQ(state.turn, 2);
    for (game::Empire const& empire : state.empires) {
        std::string const name = "empire_" + std::to_string(empire.id.value) + ".json";
        // Adds the file name to a failure message, as the loop compares one file per empire.
        SCOPED_TRACE(name);
        expectGolden(goldenFolder() / "views" / name,
                     snapshot(game::testing::sampleInstallation(), state, static_cast<std::uint32_t>(empire.id.value),
                              kReduced));
    }
}

// The whole game, seen by no empire: what spectators and the rules engine
// read. It never carries what the state keeps secret (passwords, e-mail
// addresses, script memory, the random seed).
TEST(GoldenViews, TheWholeGameViewOfThePlayedSampleGame) {
    game::GameState const& state = playedSampleGame();
    // The viewer number 0xFFFFFFFF belongs to no empire, which is why "my" must be null below
    // while "whole" is true.
    Value const view =
        snapshot(game::testing::sampleInstallation(), state, 0xFFFFFFFFu, Options{true, false});
    EXPECT_TRUE(at(view, "whole").asBool());
    EXPECT_TRUE(at(view, "my").isNull());
    expectGolden(goldenFolder() / "views" / "whole.json", view);
    // Searches the written text, so a secret word is found at any depth, whether in a key or in a
    // value.
    std::string const text = jsonText(view);
    for (char const* secret : {"password", "email", "e-mail", "memory", "seed"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
}

// What the golden views hold: the sections of a young game have their
// records (its empires have built no vehicle yet), so a change in any of
// them shows in the files.
TEST(GoldenViews, ThePlayedGameFillsEverySection) {
    game::GameState const& state = playedSampleGame();
    // Uses empire 1 with the limited view, so the sections must be filled by what an ordinary
    // player sees.
    Value const view = snapshot(game::testing::sampleInstallation(), state, 1, kReduced);
    for (char const* section : {"empires", "systems", "objects", "colonies", "designs", "log"})
        EXPECT_FALSE(at(view, section).list().empty()) << section;
    EXPECT_TRUE(at(view, "my").isMap());
    // The score comes from recorded statistics, so a value here shows that the played turns left
    // some behind.
    EXPECT_FALSE(at(at(view, "my"), "score").isNull());
}

}  // namespace
}  // namespace vastrel::sdk::test
