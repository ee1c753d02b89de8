/*
 * Checks on turn order come down to comparing strings: a test builds a state with turnState, hands
 * the turn fakes that share one Log, runs it, then reads the log with only and position. The fakes
 * keep references to that log, so it must be declared before them and outlive them. Where a fake
 * has a callback for a logged call, the entry is written first and the callback runs second, so
 * whatever the callback logs comes after it. Players reach the turn through a factory that
 * ScopedPlayers installs and clears again, so that object has to stay alive while the turn runs.
 */
#pragma once
// What the turn-flow tests share: real rules from the sample data set, small
// game states, and recording fakes of the seams, the rules hooks and the
// script players, each writing what it was asked into one shared log so that
// the order of calls across them can be checked.

#include "game/rules/rules.h"
#include "game/turn/players.h"
#include "game/turn/rules_hooks.h"
#include "game/turn/seams.h"
#include "game/turn/turn_context.h"

#include "../rules/rules_fixture.h"

#include "core/format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vastrel::game::testing {

using Log = std::vector<std::string>;

// The sample data set, with the setting that lets simultaneous games ask
// battle questions switched as asked.
inline Rules const& turnRules(bool strategicQuestions = false) {
    // Each call starts from a fresh sample ruleset, so the setting written for one variant can't
    // leak into the other. The value is stored as the text "true" or "false".
    auto make = [](bool questions) {
        ruleset::Ruleset ruleset = sampleRuleset();
        ruleset.settings.set("Simultaneous Games Show Strategic Combat", questions ? "true" : "false");
        return makeRules(std::move(ruleset));
    };
    // Both variants are built on the first call, whichever is asked for, and then kept for the
    // whole program. The returned reference therefore stays valid across tests, and tests asking
    // for the same variant share one Rules object.
    static std::shared_ptr<Rules const> const without = make(false);
    static std::shared_ptr<Rules const> const with = make(true);
    return strategicQuestions ? *with : *without;
}

inline constexpr std::uint8_t kHuman = kEmpireHuman;
inline constexpr std::uint8_t kComputer = kEmpireComputer;

// One empire per kind given, all alive, each with one relation per empire
// and one vehicle so that none has nothing left.
inline GameState turnState(std::vector<std::uint8_t> const& kinds, bool simultaneous = true) {
    GameState state;
    state.options.simultaneous = simultaneous;
    System system;
    system.id = SystemId{0};
    system.name = "Sol";
    state.galaxy.systems.edit().push_back(system);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        Empire empire;
        // An empire's id is its index in the list; planPolitics below relies on this when it looks
        // an empire up by id.
        empire.id = EmpireId{static_cast<std::int32_t>(i)};
        empire.name = "Empire " + std::to_string(i);
        empire.kind = kinds[i];
        // The relations form a square table that includes an entry for the empire itself: three
        // kinds give three empires with three relations each.
        empire.relations.resize(kinds.size());
        state.empires.push_back(empire);
    }
    // The vehicles come in a second loop, so the list of empires is complete before any vehicle
    // names an owner in it.
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        Vehicle vehicle;
        vehicle.owner = EmpireId{static_cast<std::int32_t>(i)};
        // All vehicles stand in the same default sector of the one system, so the empires'
        // vehicles share a place from the start.
        vehicle.location = Location{SystemId{0}, Sector{}};
        state.addVehicle(vehicle);
    }
    return state;
}

// A command the engine refuses whoever gives it: no player can store a
// password check that is not one, and a computer empire has no password.
inline cmd::Command refusedCommand() {
    // Only the password field is set; the other options keep their defaults.
    cmd::SetEmpireOptions options;
    options.password_hash = "not a check";
    return options;
}

// The wording expected when refusedCommand() is turned down. The reason depends on who gives it: a
// human empire fails on the text of the check, a computer empire on having a password at all. A
// change to the command there needs a matching change here.
inline std::string refusalText(bool human) {
    return human ? "SetEmpireOptions: That is not a password check the game can store"
                 : "SetEmpireOptions: Only a human player's empire has a password";
}

// The bare number for building log entries: empire 2 gives "2", as in "income:2".
inline std::string id(EmpireId empire) { return std::to_string(empire.value); }

// Every seam writes "name:empire" (or just its name) into the log; a test
// adds behaviour through the `on...` members.
class RecordingSeams : public TurnSeams {
public:
    explicit RecordingSeams(Log& log) : log_(log) {}

    // Callbacks left empty are skipped, apart from onMovement, whose absence hands the work to the
    // base class. The overrides that only write a log entry leave the game state alone, so a test
    // that needs an effect, such as an empire really dying in destroyEmpire, has to bring it about
    // in the callback.
    std::function<void(TurnContext&)> onMovement;
    std::function<void(TurnContext&, EmpireId)> onGroundCombat;
    std::function<void(TurnContext&, EmpireId)> onMaintenance;
    std::function<void(TurnContext&, EmpireId, bool)> onDestroyEmpire;
    std::function<std::vector<EntryQuestion>(TurnContext&, MoveRequest const&)> onMove;
    std::function<void(TurnContext&, std::int32_t)> onCheckVictory;
    // Called without a check for emptiness, unlike the callbacks above, so a test may replace it
    // but must not clear it: calling an empty std::function throws. By default every empire sees
    // every object.
    std::function<bool(EmpireId, ObjectId)> sees = [](EmpireId, ObjectId) { return true; };
    // Filled in step with economyPlans: entry i of both comes from the same planEconomy call.
    std::vector<std::uint64_t> economyInputs;
    std::vector<std::optional<ai::EconomyPlan>> economyPlans;  // what each economy planning was handed
    std::vector<std::uint32_t> politicsMinisters;  // ministers_on and areas seen when politics planned
    std::vector<cmd::Command> politics;             // what the politics plan answers

    void updateKnowledge(Rules const&, GameState&) override { note("knowledge"); }
    void updateEconomySummaries(Rules const&, GameState&) override { note("economy_summaries"); }
    void destroyEmpire(TurnContext& context, EmpireId empire, bool force) override {
        // Empire 2 destroyed with force gives "destroy:2:forced".
        note(core::format("destroy:{}:{}", empire.value, force ? "forced" : "unforced"));
        if (onDestroyEmpire) onDestroyEmpire(context, empire, force);
    }
    void recordTurnStats(TurnContext&, EmpireId empire) override { note("stats:" + id(empire)); }
    void checkVictory(TurnContext& context, std::int32_t turn) override {
        // The number here is the turn passed in, not an empire.
        note(core::format("victory:{}", turn));
        if (onCheckVictory) onCheckVictory(context, turn);
    }
    void runIntelligence(TurnContext&, EmpireId e) override { note("intelligence:" + id(e)); }
    void runResearch(TurnContext&, EmpireId e) override { note("research:" + id(e)); }
    void collectIncome(TurnContext&, EmpireId e) override { note("income:" + id(e)); }
    void payMaintenance(TurnContext& context, EmpireId e) override {
        note("maintenance:" + id(e));
        if (onMaintenance) onMaintenance(context, e);
    }
    void growPopulation(TurnContext&, EmpireId e) override { note("population:" + id(e)); }
    void updateHappiness(TurnContext&, EmpireId e) override { note("happiness:" + id(e)); }
    void runConstruction(TurnContext&, EmpireId e) override { note("construction:" + id(e)); }
    void repairVehicles(TurnContext&, EmpireId e) override { note("repair:" + id(e)); }
    void supplyVehicles(TurnContext&, EmpireId e) override { note("supply:" + id(e)); }
    void updateStorage(TurnContext&, EmpireId e) override { note("storage:" + id(e)); }
    void colonyUpkeep(TurnContext&, EmpireId e) override { note("colony_upkeep:" + id(e)); }
    void vehicleUpkeep(TurnContext&, EmpireId e) override { note("vehicle_upkeep:" + id(e)); }
    void pruneDatedRecords(GameState&, EmpireId e) override { note("prune:" + id(e)); }
    void removeUnusedObsoleteDesigns(TurnContext& context) override {
        // Logs the turn the state stands at when the call comes, read through the context.
        note(core::format("yearly:{}", context.state->turn));
    }
    // Answers from `sees` and writes no log entry, so tests that compare whole logs are not
    // affected by how often it is asked.
    bool seesPlanet(Rules const&, GameState const&, EmpireId empire, ObjectId object) override {
        return sees(empire, object);
    }
    void resetMovementPoints(TurnContext&) override { note("reset_movement"); }
    void runMovement(TurnContext& context) override {
        note("movement");
        // Without a callback the real movement of TurnSeams runs, and the calls it makes back into
        // this object are logged after "movement". To keep movement from happening at all, set a
        // callback that does nothing.
        if (onMovement) {
            onMovement(context);
        } else {
            TurnSeams::runMovement(context);
        }
    }
    void refillMovement(TurnContext&, EmpireId e) override { note("refill:" + id(e)); }
    std::vector<EntryQuestion> moveEmpireVehicles(TurnContext& context, MoveRequest const& request) override {
        note(core::format("move:{}:{}", request.empire.value, request.fromHuman ? "human" : "computer"));
        // With no callback the move raises no entry questions.
        return onMove ? onMove(context, request) : std::vector<EntryQuestion>{};
    }
    void blackHoleDamage(TurnContext&) override { note("black_holes"); }
    void runGroundCombat(TurnContext& context, EmpireId e) override {
        note("ground_combat:" + id(e));
        if (onGroundCombat) onGroundCombat(context, e);
    }
    void refreshColonyAfterChange(TurnContext&, Colony& colony, EmpireId) override {
        // Names the colony by its planet's number; the empire passed in is left out of the entry.
        note(core::format("refresh_colony:{}", colony.planet.value));
    }
    void deliverDiplomaticMessages(TurnContext&, std::optional<std::int32_t> turn, std::int32_t mode) override {
        // A missing turn is written as a dash: turn 4 with mode 1 gives "deliver:4:1", no turn
        // gives "deliver:-:1".
        note(core::format("deliver:{}:{}", turn ? std::to_string(*turn) : "-", mode));
    }
    void reportLostContacts(TurnContext&) override { note("lost_contacts"); }
    void shareStarCharts(TurnContext&, EmpireId e) override { note("star_charts:" + id(e)); }
    void fireScheduledEvents(TurnContext&, EventSeed const&) override { note("scheduled_events"); }
    void drawRandomEvents(TurnContext&, std::int32_t turn, EventSeed const&) override {
        note(core::format("random_events:{}", turn));
    }
    std::optional<ai::TurnStartSnapshot> analyzeSituation(Rules const&, GameState const& state, EmpireId e) override {
        note("analyze:" + id(e));
        // The snapshot has no content but is stamped with the empire and the state's turn, which
        // tells one empire's snapshot from another's.
        return ai::TurnStartSnapshot{{}, {}, {e.value, state.turn}};
    }
    void computerTurnStart(TurnContext&, EmpireId e, bool builtIn) override {
        note(core::format("turn_start:{}:{}", e.value, builtIn ? "builtin" : "script"));
    }
    void reviewDiplomaticMessages(TurnContext&, EmpireId e, ai::MessageReview const&) override {
        note("review_messages:" + id(e));
    }
    void recomputeClaimedSystems(TurnContext&, EmpireId e) override { note("claims:" + id(e)); }
    std::vector<cmd::Command> planPolitics(Rules const&, GameState const& state, EmpireId e, std::uint32_t) override {
        note("politics:" + id(e));
        // Safe indexing needs ids that equal list positions, as turnState makes them.
        Empire const& empire = state.empires[static_cast<std::size_t>(e.value)];
        // The areas are recorded as 0 while the ministers are switched off, so a 0 here can mean
        // either that or no areas chosen. The value is read from the state handed to this call,
        // which shows what the planner saw at that moment.
        politicsMinisters.push_back(empire.ministers_on != 0 ? empire.minister_areas : 0);
        return politics;
    }
    ai::OrdersPlan planOrders(Rules const&, GameState const&, EmpireId e, std::vector<SystemId> const&,
                              std::optional<ai::TurnStartSnapshot> const&, std::uint32_t) override {
        note("orders:" + id(e));
        // The economy plan carries the empire's number, so a test can trace in economyPlans
        // whether the plan made here reached planEconomy. The plan from prepareEconomy carries no
        // such mark.
        return ai::OrdersPlan{{}, ai::EconomyPlan{e.value}};
    }
    ai::EconomyPlan prepareEconomy(Rules const&, GameState const&, EmpireId e,
                                   std::vector<SystemId> const&) override {
        note("prepare_economy:" + id(e));
        return {};
    }
    std::vector<cmd::Command> planEconomy(Rules const&, GameState const&, EmpireId e, std::uint64_t input,
                                          std::optional<ai::EconomyPlan> const& plan,
                                          std::optional<ai::TurnStartSnapshot> const&, std::uint32_t) override {
        note("economy:" + id(e));
        economyInputs.push_back(input);
        // The optional is stored as it came, so a call without a plan stays distinct from a call
        // with an empty one.
        economyPlans.push_back(plan);
        return {};
    }
    // A different number for each empire, such as 102 for empire 2, so a mix-up between empires
    // shows. Nothing is logged.
    std::uint64_t raceSetting(Rules const&, Empire const& empire) override {
        return 100 + static_cast<std::uint64_t>(empire.id.value);
    }
    void updateComputerStates(TurnContext&) override { note("computer_states"); }
    void reviewComputerStates(TurnContext&) override { note("computer_review"); }
    void readTurnStartMark(TurnContext&, EmpireId e, LastPlayerTurn const&) override { note("read_mark:" + id(e)); }
    void playerTurnStart(TurnContext&, EmpireId e) override { note("player_turn_start:" + id(e)); }

private:
    void note(std::string text) { log_.push_back(std::move(text)); }
    Log& log_;
};

// Handles the hooks it is told to (all when `handled` is empty and `all` is
// set) and logs each run as "hook:name:empire:step:after".
class RecordingHooks : public RulesHooks {
public:
    explicit RecordingHooks(Log& log) : log_(log) {}

    std::set<RulesHook> handled;
    bool all = false;
    std::function<void(TurnContext&, RulesHook, RulesHookArgs const&)> onRun;
    // Counts calls to deliverRaisedEvents, which leaves no log entry, so the number of deliveries
    // is checked here instead.
    int deliveries = 0;

    // Setting `all` is enough by itself, whatever `handled` holds. The arguments are ignored, so a
    // hook is taken for every empire and step or for none.
    bool handles(RulesHook hook, RulesHookArgs const&) override { return all || handled.count(hook) != 0; }
    void run(TurnContext& context, RulesHook hook, RulesHookArgs const& args) override {
        log_.push_back(core::format("hook:{}:{}:{}:{}", rulesHookName(hook), args.empire.value, args.step, args.after));
        if (onRun) onRun(context, hook, args);
    }
    void deliverRaisedEvents(TurnContext&) override { ++deliveries; }
    void raiseEvents(TurnContext&, EventSeed const&) override { log_.push_back("mod_events"); }

private:
    Log& log_;
};

// Script players: each plan call is logged and answered as `plans` says;
// the rules hooks are handed out as given.
class FakePlayers : public Players {
public:
    // The hooks are not owned: the pointer is handed out as it is by rulesHooks(), so the object
    // behind it must outlive these players.
    FakePlayers(Log& log, RulesHooks* hooks) : log_(log), hooks_(hooks) {}

    std::function<bool(TurnContext&, EmpireId, PlanCall, ApplyFunction const&)> plans;
    bool builtInStart = true;

    bool plan(TurnContext& context, EmpireId empire, PlanCall call, ApplyFunction const& apply) override {
        // Logged before `plans` runs, so entries caused by commands it gives through `apply`
        // follow this one.
        log_.push_back(core::format("script_plan:{}:{}", empire.value, planCallText(call)));
        // Without a callback the answer is false, whatever the plan call.
        return plans ? plans(context, empire, call, apply) : false;
    }
    // Returns an empty optional, as decideDecloak and battleRound do: these players give no answer
    // of their own. None of the three calls is logged.
    std::optional<std::string> chooseColonyType(TurnContext&, EmpireId, ObjectId, VehicleId) override { return {}; }
    bool enterSector(TurnContext&, EmpireId, std::vector<VehicleId> const&, Location const&,
                     std::vector<EmpireId> const&) override {
        return true;
    }
    std::optional<bool> decideDecloak(TurnContext&, EmpireId, VehicleId, ObjectId, bool) override { return {}; }
    std::optional<std::vector<TacticalOrder>> battleRound(TurnContext&, EmpireId, TacticalRound const&) override {
        return {};
    }
    void battleRoundResults(EmpireId, std::vector<RoundOutcome> const&) override {}
    void replayJournal(std::vector<PlayerNotice> const&) override {}
    void endTurn(TurnContext&) override { log_.push_back("players_end_turn"); }
    RulesHooks* rulesHooks() override {
        // Each request leaves an entry, so asking twice for the hooks shows up as two entries.
        log_.push_back("players_hooks");
        return hooks_;
    }
    void attach(TurnContext&) override { log_.push_back("players_attach"); }
    bool wantsBuiltInStart(EmpireId) override { return builtInStart; }

private:
    Log& log_;
    RulesHooks* hooks_;
};

// Installs a players factory for one test.
class ScopedPlayers {
public:
    // The installed factory keeps its own copy of `make` and drops the rules and state it is
    // given. Each call of the factory makes new players.
    explicit ScopedPlayers(std::function<std::unique_ptr<Players>()> make) {
        setPlayersFactory([make](Rules const&, GameState const&) { return make(); });
    }
    // Puts an empty factory in place, not the one that was there before, so two of these objects
    // should not be alive at once.
    ~ScopedPlayers() { setPlayersFactory({}); }
    // A copy would clear the factory at its own end while the first object was still in use.
    ScopedPlayers(ScopedPlayers const&) = delete;
    ScopedPlayers& operator=(ScopedPlayers const&) = delete;
};

// Players that only hand the turn the given rules hooks.
inline ScopedPlayers hooksOnly(Log& log, RulesHooks& hooks) {
    // The lambda holds references, so the log and the hooks must outlive the returned object.
    // Returning it works without a copy or move because the object is built directly in the
    // caller's variable, which must be kept: a discarded result would clear the factory at once.
    return ScopedPlayers([&log, &hooks] { return std::make_unique<FakePlayers>(log, &hooks); });
}

// The entries of `log` that start with one of the prefixes, in order.
inline Log only(Log const& log, std::vector<std::string> const& prefixes) {
    Log kept;
    for (std::string const& entry : log) {
        for (std::string const& prefix : prefixes) {
            // True only for a match at the very start, since the search may not begin later than
            // position 0. The prefix "income:1" therefore also keeps "income:12".
            if (entry.rfind(prefix, 0) == 0) {
                kept.push_back(entry);
                // An entry that fits several prefixes is still kept only once.
                break;
            }
        }
    }
    return kept;
}

// Index of the first entry equal to the whole text, or -1 if there is none. As -1 sorts before
// every real index, a check that one entry comes before another should also make sure the first
// was found.
inline std::ptrdiff_t position(Log const& log, std::string const& entry) {
    auto const found = std::find(log.begin(), log.end(), entry);
    return found == log.end() ? -1 : found - log.begin();
}

}  // namespace vastrel::game::testing
