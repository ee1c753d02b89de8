/*
 * Checks when an empire counts as out of the game and what its destruction changes: its own
 * colonies, vehicles and projects, the news and history of those who knew it, and the relations
 * and intelligence projects that point at it. destroyEmpire acts only on an empire that has
 * nothing left that counts, so the tests first bring their victim to that state. The fixture adds
 * a neutral empire to the three it inherits and gives the turn context a hook object that records
 * the vehicles lost.
 */
#include "score_fixture.h"

#include "game/score/empire_destruction.h"
#include "game/turn/rules_hooks.h"
#include "game/turn/turn_context.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

// Notes each vehicle_destroyed call: vehicle id, owner, cause, and whether
// the vehicle was still alive when the hook ran.
class DestroyedHooks : public RulesHooks {
public:
    struct Call {
        std::int32_t vehicle;
        std::int32_t owner;
        std::string cause;
        bool aliveThen;
    };
    std::vector<Call> calls;

    // run does not look at which hook it is given, so calls stays a list of destroyed vehicles
    // because this answer turns down the others.
    bool handles(RulesHook hook, RulesHookArgs const&) override { return hook == RulesHook::VehicleDestroyed; }
    void run(TurnContext& context, RulesHook, RulesHookArgs const& args) override {
        // The lookup has to happen during the call, because the vehicle is gone from the state
        // once destroyEmpire returns. Plain values are stored, not the pointer, for the same
        // reason.
        Vehicle const* const vehicle = context.state->findVehicle(args.vehicle);
        calls.push_back({args.vehicle.value, args.empire.value, args.text, vehicle != nullptr && vehicle->count > 0});
    }
    void deliverRaisedEvents(TurnContext&) override {}
    void raiseEvents(TurnContext&, EventSeed const&) override {}
};

class Destruction : public testing::ScoreFixture {
protected:
    // Also the index of the neutral empire, which the constructor appends behind empires 0 to 2;
    // empire ids index the relations too.
    static constexpr EmpireId kNeutral{3};

    Destruction() {
        Empire neutral;
        neutral.id = kNeutral;
        neutral.kind = kEmpireNeutral;
        state.empires.push_back(neutral);
        char const* const names[][2] = {{"Aster", "Union"}, {"Kell", "Dominion"}, {"Ossa", ""}, {"Vael", "Hive"}};
        // Runs after the neutral empire is appended, so that it gets a name and relations as well.
        // The loop reads one row of names per empire, so a fifth empire would need a fifth row.
        for (std::size_t i = 0; i < state.empires.size(); ++i) {
            state.empires[i].name = names[i][0];
            state.empires[i].empire_type = names[i][1];
            state.empires[i].relations.assign(4, Relation{});
        }
        // A computer empire falls without force, which lets most tests pass false.
        empire(kEnemy).kind = kEmpireComputer;
        context.rulesHooks = &hooks;
    }

    // Writes both directions: meet(kUs, kEnemy) fills relations[1] of empire 0 and relations[0] of
    // empire 1. All four fields get values other than zero, so a later check for zero shows that
    // each was really reset.
    void meet(EmpireId a, EmpireId b, Treaty treaty = Treaty::NonAggression) {
        for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
            Relation& relation = empire(from).relations[static_cast<std::size_t>(to.value)];
            relation.contact = 1;
            relation.treaty = static_cast<std::uint8_t>(treaty);
            relation.dominant = 1;
            relation.trade_turns = 5;
        }
    }

    // Left with an unpopulated colony and a fighter group: out of the game.
    void leaveOnlyFightersTo(EmpireId owner) {
        colony(planet(kAway, Sector{4, 4}), owner, {}, 0);
        ship(owner, fighterDesign, kVehicleNormal, 6);
    }

    // The pointers lead into the empire's log and hold only until that log changes, so collect
    // them after the last destroyEmpire of interest.
    std::vector<LogEntry const*> messagesOf(EmpireId id, std::string const& title) {
        std::vector<LogEntry const*> found;
        for (LogEntry const& entry : empire(id).turn_log) {
            if (entry.title == title) found.push_back(&entry);
        }
        return found;
    }

    // context.rulesHooks points at this member, so it is declared before context and outlives it.
    DestroyedHooks hooks;
    TurnContext context{*rules, state};
};

TEST_F(Destruction, WhoIsEliminated) {
    struct Case {
        std::string name;
        std::function<void()> give;
        bool eliminated;
    };
    std::vector<Case> const cases = {
        {"nothing at all", [] {}, true},
        {"unpopulated colony and fighters", [this] { leaveOnlyFightersTo(kEnemy); }, true},
        {"a destroyed ship", [this] { ship(kEnemy, shipDesign, kVehicleNormal, 0); }, true},
        {"one mothballed ship", [this] { ship(kEnemy, shipDesign, kVehicleMothballed); }, false},
        {"one base", [this] { ship(kEnemy, baseDesign); }, false},
        {"a populated colony", [this] { colony(planet(kHome), kEnemy); }, false},
        {"another empire's ship", [this] { ship(kUs, shipDesign); }, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case gave the enemy. Things of other empires may pile up, since
        // they do not count for it. A colony slot is emptied, not erased, so the other colonies
        // keep their index.
        std::erase_if(state.vehicles, [](Vehicle const& vehicle) { return vehicle.owner == kEnemy; });
        for (std::optional<Colony>& slot : state.colonies) {
            if (slot && slot->owner == kEnemy) slot.reset();
        }
        c.give();
        EXPECT_EQ(rules->isEliminated(state, kEnemy), c.eliminated);
        // The turn asks through its seams, and that answer has to agree with the one of the Rules.
        EXPECT_EQ(turnSeams().hasNothingLeft(*rules, state, kEnemy), c.eliminated);
    }
}

TEST_F(Destruction, AComputerEmpireFallsWithItsColoniesVehiclesAndWork) {
    leaveOnlyFightersTo(kEnemy);
    ObjectId const held = planet(kHome, Sector{8, 8});
    colony(held, kUs);
    VehicleId const kept = ship(kUs, shipDesign).id;
    // Relies on leaveOnlyFightersTo having run before our ship was added, which makes the fighter
    // group the first vehicle. Ids are kept because destroyEmpire removes vehicles from the list.
    VehicleId const fighters = state.vehicles[0].id;
    Empire& fallen = empire(kEnemy);
    fallen.research.queue = {ResearchProject{0, 40}};
    fallen.research.points = 90;
    fallen.intelligence.queue = {IntelProjectOrder{}};
    fallen.intelligence.points = 30;

    destroyEmpire(context, kEnemy, false);

    EXPECT_FALSE(empire(kEnemy).isAlive());
    EXPECT_TRUE(empire(kEnemy).research.queue.empty());
    EXPECT_EQ(empire(kEnemy).research.points, 0);
    EXPECT_TRUE(empire(kEnemy).intelligence.queue.empty());
    EXPECT_EQ(empire(kEnemy).intelligence.points, 0);
    EXPECT_EQ(state.empireColonies(kEnemy), std::vector<ObjectId>{});
    EXPECT_NE(state.findColony(held), nullptr);
    EXPECT_EQ(state.findVehicle(fighters), nullptr);
    EXPECT_NE(state.findVehicle(kept), nullptr);
    // One call for the whole group of six: the hook runs per vehicle record, not per unit in it.
    ASSERT_EQ(hooks.calls.size(), 1U);
    EXPECT_EQ(hooks.calls[0].vehicle, fighters.value);
    EXPECT_EQ(hooks.calls[0].owner, kEnemy.value);
    EXPECT_EQ(hooks.calls[0].cause, "empire_destroyed");
    EXPECT_TRUE(hooks.calls[0].aliveThen);
}

TEST_F(Destruction, NothingHappensToAnEmpireStillInTheGame) {
    ship(kEnemy, shipDesign, kVehicleMothballed);
    // Comparing whole states catches any side effect, such as a log entry or a changed relation.
    // Force is true here, so the mothballed ship alone holds the empire in the game.
    GameState const before = state;
    destroyEmpire(context, kEnemy, true);
    EXPECT_EQ(state, before);

    // Nor to one that names none or has fallen already.
    state.vehicles.clear();
    empire(kEnemy).alive = 0;
    GameState const fallen = state;
    // Of the four empires none has the id -1 or 9, and 1 is the enemy just marked as fallen.
    for (std::int32_t const id : {-1, 1, 9}) destroyEmpire(context, EmpireId{id}, true);
    EXPECT_EQ(state, fallen);
}

TEST_F(Destruction, AHumanEmpireFallsOnlyWhenForced) {
    leaveOnlyFightersTo(kUs);
    GameState const before = state;
    // The empire has nothing left that counts, so its being human is what stops this call.
    destroyEmpire(context, kUs, false);
    EXPECT_EQ(state, before);
    destroyEmpire(context, kUs, true);
    EXPECT_FALSE(empire(kUs).isAlive());
}

TEST_F(Destruction, TheFallenAndThoseWhoKnewItAreToldBeforeTheRelationsGo) {
    state.turn = 12;
    meet(kUs, kEnemy);
    // A pair without the fallen empire, there to show at the end that its relation survives.
    meet(kNeighbour, kNeutral);
    // The neutral's own record of contact is enough for it to be told, although the enemy's
    // relation to the neutral has none.
    empire(kNeutral).relations[1].contact = 1;  // only one way round: the neutral knew of it
    destroyEmpire(context, kEnemy, false);

    std::string const text = "The Kell Dominion has been destroyed.";
    for (EmpireId const told : {kUs, kEnemy, kNeutral}) {
        SCOPED_TRACE(told.value);
        std::vector<LogEntry const*> const found = messagesOf(told, "Empire Destroyed");
        ASSERT_EQ(found.size(), 1U);
        EXPECT_EQ(found[0]->text, text);
        EXPECT_EQ(found[0]->category, static_cast<std::uint8_t>(LogCategory::Politics));
        EXPECT_EQ(found[0]->subject, "PlayerDied");
        EXPECT_EQ(found[0]->go_to, kGoToNone);
        EXPECT_FALSE(found[0]->location.has_value());
        ASSERT_FALSE(empire(told).history.empty());
        HistoryEntry const& entry = empire(told).history.back();
        EXPECT_EQ(entry.text, "The Kell Dominion was destroyed");
        EXPECT_EQ(entry.other_empire, kEnemy);
    }
    // It never met the third empire.
    EXPECT_TRUE(messagesOf(kNeighbour, "Empire Destroyed").empty());
    EXPECT_TRUE(empire(kNeighbour).history.empty());

    for (std::size_t i = 0; i < state.empires.size(); ++i) {
        // Looks at both directions, what the fallen empire held towards empire i and what i held
        // towards it. Index 1 is the fallen empire's relation to itself and is left out.
        for (Relation const* relation : {&empire(kEnemy).relations[i], &state.empires[i].relations[1]}) {
            if (i == 1) continue;
            EXPECT_EQ(relation->contact, 0);
            EXPECT_EQ(relation->treaty, static_cast<std::uint8_t>(Treaty::None));
            EXPECT_EQ(relation->dominant, 0);
            EXPECT_EQ(relation->trade_turns, 0);
        }
    }
    // Relations that do not involve it stay.
    EXPECT_EQ(empire(kNeighbour).relations[3].contact, 1);
}

TEST_F(Destruction, TheIntelligenceProjectsAgainstTheFallenGo) {
    // The index also sets the progress, so project(2, 2) carries progress 20 and a survivor has to
    // match with its work intact.
    auto project = [](std::int32_t index, std::int32_t target) {
        IntelProjectOrder order;
        order.project = index;
        order.target_empire = target;
        order.progress = 10 * index;
        return order;
    };
    // Projects 1 and 3 aim at empire 1 and go. Project 2 aims elsewhere and project 4 at nobody,
    // so they stay, in their old order.
    empire(kUs).intelligence.queue = {project(1, 1), project(2, 2), project(3, 1), project(4, -1)};
    empire(kNeighbour).intelligence.queue = {project(5, 1)};
    destroyEmpire(context, kEnemy, false);
    EXPECT_EQ(empire(kUs).intelligence.queue, (std::vector<IntelProjectOrder>{project(2, 2), project(4, -1)}));
    EXPECT_TRUE(empire(kNeighbour).intelligence.queue.empty());
}

TEST_F(Destruction, TheLastOrdinaryEmpireHearsThatTheGameGoesOn) {
    ship(kUs, shipDesign);
    ship(kNeutral, shipDesign);
    // The neighbour owns nothing, so it can be destroyed below, and as a computer it needs no
    // force. Until then it still counts as remaining, because what matters is whether it is alive,
    // not what it owns.
    empire(kNeighbour).kind = kEmpireComputer;
    // Two ordinary empires remain after the first fall: no word.
    destroyEmpire(context, kEnemy, false);
    for (EmpireId const id : {kUs, kNeighbour, kNeutral}) {
        EXPECT_TRUE(messagesOf(id, "Last Empire Standing").empty());
    }
    // The neutral empire left alive does not stand in the way.
    destroyEmpire(context, kNeighbour, false);
    std::vector<LogEntry const*> const found = messagesOf(kUs, "Last Empire Standing");
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found[0]->text, "Every other empire has been destroyed. The game goes on.");
    EXPECT_EQ(found[0]->category, static_cast<std::uint8_t>(LogCategory::Politics));
    EXPECT_EQ(found[0]->subject, "");
    EXPECT_EQ(found[0]->go_to, kGoToNone);
    EXPECT_EQ(empire(kUs).history.back().text, "Every other empire has been destroyed");
    EXPECT_EQ(empire(kUs).history.back().other_empire, EmpireId::none());
    EXPECT_TRUE(messagesOf(kNeutral, "Last Empire Standing").empty());
}

TEST(EmpireDestroyedText, NamesTheEmpireByItsTitle) {
    GameState state;
    Empire plain;
    plain.id = EmpireId{0};
    plain.name = "Ossa";
    state.empires.push_back(plain);
    // With no empire type the name stands alone, without a space left behind it.
    EXPECT_EQ(empireDestroyedText(state, EmpireId{0}), "The Ossa has been destroyed.");
    EXPECT_EQ(empireDestroyedText(state, EmpireId{4}), "The an unknown empire has been destroyed.");
}

}  // namespace
}  // namespace vastrel::game
