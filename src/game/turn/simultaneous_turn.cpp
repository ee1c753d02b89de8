#include "game/turn/simultaneous_turn.h"

#include "game/ai/situation/analysis_tables.h"
#include "game/ai/planning/kept_situation.h"
#include "game/ai/situation/measures.h"
#include "game/ai/planning/planner_seams.h"
#include "game/ai/planning/state_refresh.h"
#include "game/commands/dispatch/apply_command.h"
#include "game/commands/dispatch/command_entry.h"
#include "game/economy/production_memo.h"
#include "game/rules/rules.h"
#include "game/score/score_memo.h"
#include "game/turn/empire_end_of_turn.h"
#include "game/turn/event_seed.h"
#include "game/turn/players.h"
#include "game/turn/seams.h"
#include "game/turn/turn_queries.h"

#include "core/format.h"

#include <algorithm>
#include <typeinfo>
#include <utility>
#include <variant>

namespace vastrel::game::detail {
namespace {

constexpr std::int32_t kMovementDays = 30;
constexpr std::int32_t kTurnsPerNewYear = 10;

// Who plays an empire this turn.
enum class Mode : std::uint8_t {
    HumanPlays = 0,      // it sent orders, or nobody plays for it
    Computer = 1,        // a computer empire, or one that is not alive
    MinistersPlay = 2,   // an idle human whose ministers play this turn
    NothingPlayed = 3,   // an idle human who asked for minimal changes
};

struct SavedMinisters {
    EmpireId empire;
    MinisterSwitches switches;
};

class Progress {
public:
    Progress(ProgressCallback const& report, std::size_t empires)
        : report_(report), total_(static_cast<std::int32_t>(4 * empires) + kMovementDays) {}

    void start() const {
        if (report_) {
            report_(0, total_);
        }
    }
    void advance(std::int32_t by) {
        if (!report_) {
            return;
        }
        done_ = std::min(total_, done_ + by);
        report_(done_, total_);
    }

private:
    ProgressCallback const& report_;
    std::int32_t done_ = 0;
    std::int32_t total_;
};

class SimultaneousTurn {
public:
    SimultaneousTurn(Rules const& rules, GameState& state, TurnOptions const& options, TurnContext::Battles* battles)
        : rules_(rules),
          state_(state),
          options_(options),
          seams_(turnSeams()),
          context_(rules, state),
          players_(context_),
          empireCount_(state.empires.size()),
          progress_(options.onProgress, empireCount_),
          completeAtStart_(state.last_turn != 0),
          modes_(empireCount_, Mode::Computer) {
        context_.battles = battles;
        context_.onMovementStep = options.onMovementStep;
        context_.explainFailedOrders = options.explainFailedOrders;
        if (options.onProgress) {
            context_.onMovementDay = [this](std::int32_t day, GameState const& after) {
                if (options_.onMovementDay) {
                    options_.onMovementDay(day, after);
                }
                progress_.advance(1);
            };
        } else {
            context_.onMovementDay = options.onMovementDay;
        }
        progress_.start();
        context_.eventNotes = std::move(state.event_notes);
        state.event_notes.clear();
    }

    TurnResult run(std::span<EmpireOrders const> orders) {
        // Every empire's analysis measures the same vehicles: once a turn.
        ai::SharedWeaponDamages const strengths(rules_);
        // Each empire's forecast, trade and statistics ask for the others'
        // production, from the plans to the ends of the empires' turns.
        ProductionMemoScope const production;
        context_.runRulesHook(RulesHook::TurnStart, RulesHookArgs{});
        context_.deliverRulesEvents();
        noteEmptyAtStart();
        ordersByEmpire_ = sortOrders(state_, orders, context_.refusals);
        applyOrders();
        state_.tidyFleets(true);
        seams_.updateKnowledge(rules_, state_);
        seams_.deliverDiplomaticMessages(context_, std::nullopt, kDeliverAfterOrders);
        progress_.advance(static_cast<std::int32_t>(empireCount_));
        planComputerPlayers();
        if (!completeAtStart_) {
            seams_.updateComputerStates(context_);
        }
        context_.runRulesHook(RulesHook::OrdersApplied, RulesHookArgs{});
        context_.deliverRulesEvents();
        state_.battles.clear();
        move();
        endEmpireTurns();
        closeTurn();
        return finish();
    }

private:
    [[nodiscard]] EmpireId empireAt(std::size_t index) const { return EmpireId{static_cast<std::int32_t>(index)}; }

    void noteEmptyAtStart() {
        emptyAtStart_.assign(empireCount_, false);
        for (std::size_t i = 0; i < empireCount_; ++i) {
            EmpireId const empire = empireAt(i);
            emptyAtStart_[i] = isAlive(state_, empire) && seams_.hasNothingLeft(rules_, state_, empire);
        }
    }

    void applyOrders() {
        for (std::size_t i = 0; i < empireCount_; ++i) {
            progress_.advance(1);
            EmpireId const empire = empireAt(i);
            Empire& record = state_.empires[i];
            if (!record.isAlive() || !record.isHuman()) {
                continue;
            }
            if (EmpireOrders const* const given = ordersByEmpire_[i]) {
                modes_[i] = Mode::HumanPlays;
                EmpireOrders own = *given;
                own.empire = empire;
                if (CommandResult const admitted = admitOrders(own, CommandSource::Player); !admitted.ok) {
                    context_.refusals.push_back(Refusal{empire, admitted.text});
                    own.commands.clear();
                }
                applyEmpireOrders(rules_, state_, own, context_.refusals);
                for (ObjectId const planet : commandPlanets(own.commands)) {
                    Colony* const colony = state_.findColony(planet);
                    if (colony != nullptr && colony->owner == empire) {
                        seams_.refreshColonyAfterChange(context_, *colony, empire);
                    }
                }
            } else if (options_.playForIdleHumans) {
                if (record.ai_minimal_changes != 0) {
                    modes_[i] = Mode::NothingPlayed;
                } else {
                    modes_[i] = Mode::MinistersPlay;
                    savedMinisters_.push_back(SavedMinisters{empire, record.allMinistersOn()});
                }
            } else {
                modes_[i] = Mode::HumanPlays;
            }
        }
    }

    [[nodiscard]] bool ministersPlan(std::size_t i) const {
        Mode const mode = modes_[i];
        return mode == Mode::Computer ||
               ((mode == Mode::HumanPlays || mode == Mode::MinistersPlay) && ministersHaveWork(state_, empireAt(i)));
    }

    void deliverPlanned(std::int32_t nextTurn, bool noOrders) {
        seams_.deliverDiplomaticMessages(context_, nextTurn, noOrders ? 1 : 0);
    }

    void planComputerPlayers() {
        // Each empire's anger update and plans score every empire; between
        // them the scores seldom change, and the memo sees when they may.
        ScoreMemoScope const scores;
        // So do their runs work out the same lists of a galaxy seldom written.
        ai::GalaxyListScope const galaxyLists;
        scoresAsked_ = 0;
        recordsMatch_ = 0;
        std::int32_t const nextTurn = state_.turn + 1;
        for (std::size_t i = 0; i < empireCount_; ++i) {
            progress_.advance(1);
            EmpireId const empire = empireAt(i);
            if (completeAtStart_ || !isAlive(state_, empire)) {
                continue;
            }
            bool const noOrders = ordersByEmpire_[i] == nullptr;
            if (context_.scriptPlays(empire)) {
                scoresAsked_ = 0;
                recordsMatch_ = 0;
                planScriptPlayed(empire, nextTurn, noOrders);
                scoresAsked_ = 0;
            } else {
                planBuiltIn(i, nextTurn, noOrders);
            }
        }
    }


    void planScriptPlayed(EmpireId empire, std::int32_t nextTurn, bool noOrders) {
        bool const builtInStart = context_.wantsBuiltInStart(empire);
        std::optional<ai::TurnStartSnapshot> situation;
        if (builtInStart) {
            situation = seams_.analyzeSituation(rules_, state_, empire);
            seams_.computerTurnStart(context_, empire, false);
        }
        std::vector<SystemId> const claimed = state_.findEmpire(empire)->claimed_systems;
        if (builtInStart) {
            seams_.reviewDiplomaticMessages(context_, empire, ai::messageReviewOf(state_, empire));
        }
        context_.setSituation(empire, situation);
        context_.setClaimedSystems(empire, claimed);
        ApplyFunction const apply = context_.recordingApplier(empire);
        context_.plan(empire, PlanCall::Politics, apply, [&] {
            context_.applyCommands(empire, seams_.planPolitics(rules_, state_, empire, kAllMinisterAreas));
        });
        deliverPlanned(nextTurn, noOrders);
        std::optional<ai::EconomyPlan> prepared;
        if (builtInStart) {
            prepared = seams_.prepareEconomy(rules_, state_, empire, claimed);
        }
        context_.plan(empire, PlanCall::Orders, apply, [&] {
            ai::OrdersPlan plan = seams_.planOrders(rules_, state_, empire, claimed, situation, kAllMinisterAreas);
            context_.applyCommands(empire, plan.commands);
            if (!builtInStart) {
                context_.setEconomyPlan(empire, std::move(plan.economy));
            }
        });
        if (builtInStart) {
            context_.setEconomyPlan(empire, std::move(prepared));
        }
        deliverPlanned(nextTurn, noOrders);
    }

    // Between the computer players' steps the state mostly stands in all
    // that the scores read: the last ask of the scores of the state while
    // it still reads as then (0: none known), handed to the memo for the
    // next step's first ask.
    template <typename Step>
    auto readingScores(Step&& step) {
        struct Close {
            SimultaneousTurn& turn;
            std::uint64_t before;
            ~Close() {
                scoresStandSince(0);
                if (scoreAsks() != before) {
                    turn.scoresAsked_ = typeid(turn.seams_) == typeid(TurnSeams) ? lastScoreAskOf(turn.state_) : 0;
                }
            }
        };
        Close const close{*this, scoreAsks()};
        scoresStandSince(scoresAsked_);
        return step();
    }

    // Whether the state took every command as the run's copy did: none
    // refused.
    bool applyPlanned(EmpireId empire, std::vector<cmd::Command> const& commands) {
        if (!std::all_of(commands.begin(), commands.end(), leavesScoreInputs)) {
            scoresAsked_ = 0;
        }
        std::size_t const refused = context_.refusals.size();
        context_.applyCommands(empire, commands);
        return context_.refusals.size() == refused;
    }

    // A run's copy took its commands one by one from the state its refresh
    // copied, and the state takes the accepted ones in the same order from
    // that same state: their vehicles, colonies and battles come out the
    // same. Only with the default seams of the turn and of the planners, whose
    // runs write their copy through their commands alone.
    [[nodiscard]] bool copiesMatch(bool defaultSeams) const {
        ai::PlannerSeams& planners = ai::plannerSeams();
        return defaultSeams && typeid(planners) == typeid(ai::PlannerSeams);
    }

    // Whether the delivery may have acted on a message (and so written what
    // the scores or a kept situation read).
    bool deliverPlannedActs(std::int32_t nextTurn, bool noOrders) {
        bool const acts = context_.deliveryMayAct();
        if (acts) {
            scoresAsked_ = 0;
        }
        deliverPlanned(nextTurn, noOrders);
        return acts;
    }

    // Runs a planning step whose copy's refresh may leave the vehicles,
    // colonies and battles as they stand, when the records match since the
    // refresh stamped `since` (0: not known to), and with them every empire
    // record but those of the two empires named; the promise serves that
    // step's refresh alone.
    template <typename Step>
    auto refreshingMatched(std::uint64_t since, EmpireId written, EmpireId writing, Step&& step) {
        struct Close {
            ~Close() { ai::recordsStandSince(0); }
        };
        Close const close;
        if (since != 0) {
            ai::recordsStandSince(since);
            ai::empiresStandBut(written, writing);
        }
        return readingScores(std::forward<Step>(step));
    }

    void planBuiltIn(std::size_t i, std::int32_t nextTurn, bool noOrders) {
        EmpireId const empire = empireAt(i);
        // The records matched since the last empire's orders run, while
        // nothing but the steps below came between.
        std::uint64_t const standing = std::exchange(recordsMatch_, 0);
        // Of the empire records, only the last run's empire's (its copy's)
        // and this empire's (its turn start, anger update, review of
        // messages and claim) may differ since; a delivery writes its
        // messages and the turn logs, which a refresh takes over anyway.
        EmpireId const lastRun = recordsMatchEmpire_;
        // Only the default seams' steps are the ones the scores' standing
        // below is reasoned from.
        bool const defaultSeams = typeid(seams_) == typeid(TurnSeams);
        if (!defaultSeams) {
            scoresAsked_ = 0;
        }
        std::optional<ai::TurnStartSnapshot> situation;
        if (ministersPlan(i)) {
            situation = readingScores([&] { return seams_.analyzeSituation(rules_, state_, empire); });
        }
        // The turn start's reading of the situation serves the orders
        // planning too while the state stands as kept_situation.h says;
        // only with the default seams, whose steps are the ones it names.
        std::optional<ai::SituationKeeping> keeping;
        if (situation && defaultSeams) {
            keeping.emplace(empire);
        }
        // The default turn start writes the empire's computer-player state,
        // its settings and its relations' counters; the anger update its
        // anger, the messages' review where they were read to, and the
        // claim its claimed systems: nothing the scores read.
        readingScores([&] { seams_.computerTurnStart(context_, empire, true); });
        std::vector<SystemId> const claimed = state_.empires[i].claimed_systems;
        if (modes_[i] == Mode::NothingPlayed) {
            return;
        }
        readingScores([&] { seams_.reviewDiplomaticMessages(context_, empire, ai::messageReviewOf(state_, empire)); });
        seams_.recomputeClaimedSystems(context_, empire);
        if (!ministersPlan(i)) {
            return;
        }
        std::uint64_t const beforePolitics = ai::refreshStamp();
        std::vector<cmd::Command> const politics = refreshingMatched(
            standing, lastRun, empire, [&] { return seams_.planPolitics(rules_, state_, empire, kAllMinisterAreas); });
        // The politics run's own refresh, when it was the one refresh of the
        // run: its copy took the run's commands alone.
        std::uint64_t const politicsRefresh = ai::onlyRefreshSince(beforePolitics);
        if (keeping && !ai::leavesSituationStanding(politics)) ai::forgetKeptSituation();
        bool const politicsWhole = applyPlanned(empire, politics);
        bool const deliveryActs = deliverPlannedActs(nextTurn, noOrders);
        if (keeping && deliveryActs) ai::forgetKeptSituation();
        // The commands taken alike, and a delivery that does nothing with
        // the messages among them, leave every vehicle, colony and battle of
        // the state as those of the copy the politics run planned on: the
        // orders run's refresh of the same copy need not compare them.
        bool const politicsMatch = copiesMatch(defaultSeams) && politicsWhole && !deliveryActs && politicsRefresh != 0;
        std::uint64_t const beforeOrders = ai::refreshStamp();
        ai::OrdersPlan plan = refreshingMatched(politicsMatch ? politicsRefresh : 0, empire, empire, [&] {
            return seams_.planOrders(rules_, state_, empire, claimed, situation, kAllMinisterAreas);
        });
        std::uint64_t const ordersRefresh = ai::onlyRefreshSince(beforeOrders);
        keeping.reset();
        bool const ordersWhole = applyPlanned(empire, plan.commands);
        context_.setEconomyPlan(empire, std::move(plan.economy));
        context_.setSituation(empire, situation);
        bool const ordersDeliveryActs = deliverPlannedActs(nextTurn, noOrders);
        // The same for the next empire's politics run: its turn start, anger
        // update, review of messages and claim write only empire records.
        if (copiesMatch(defaultSeams) && ordersWhole && !ordersDeliveryActs && ordersRefresh != 0) {
            recordsMatch_ = ordersRefresh;
            recordsMatchEmpire_ = empire;
        }
    }

    void move() {
        seams_.resetMovementPoints(context_);
        seams_.runMovement(context_);
        seams_.resetMovementPoints(context_);
        state_.removeDestroyedVehicles();
        seams_.updateKnowledge(rules_, state_);
    }

    void endEmpireTurns() {
        // The refresh of the last economy run, while the state has since
        // taken that run's commands, as its copy did, and the end of that
        // empire's turn wrote no vehicle or colony but its own, no battle
        // and no message (0: not known to). Only with the default seams of
        // the turn and of the planners, and without rules mods, whose phases
        // are the ones reasoned from: each writes the empire's own vehicles
        // and colonies, adds its new vehicles after the others and removes
        // its lost ones, but for an intelligence operation, which may write
        // any record, and the empire's destruction.
        std::uint64_t standing = 0;
        EmpireId written;
        bool const defaultSeams = copiesMatch(typeid(seams_) == typeid(TurnSeams)) && context_.rulesHooks == nullptr;
        for (std::size_t i = 0; i < empireCount_; ++i) {
            progress_.advance(1);
            EmpireId const empire = empireAt(i);
            if (!isAlive(state_, empire)) {
                continue;
            }
            bool const planEconomy = modes_[i] == Mode::Computer ? true
                                     : modes_[i] == Mode::NothingPlayed
                                         ? false
                                         : ministersHaveWork(state_, empire);
            bool const builtIn = planEconomy && !context_.scriptPlays(empire);
            std::uint64_t const before = ai::refreshStamp();
            std::size_t const refused = context_.refusals.size();
            std::uint32_t const operations = context_.intelOperations;
            {
                struct Close {
                    ~Close() { ai::recordsStandSince(0); }
                };
                Close const close;
                if (builtIn) ai::recordsStandButOwnedBy(standing, written);
                empireEndOfTurn(context_, empire, planEconomy);
            }
            // A human empire that lost everything during this turn gets one
            // more turn to find a way back before it is destroyed.
            seams_.destroyEmpire(context_, empire, emptyAtStart_[i]);
            // The economy run was the one refresh, its commands were all
            // taken, no operation ran and the empire stands.
            std::uint64_t const refresh = ai::onlyRefreshSince(before);
            bool const ownWrites = defaultSeams && builtIn && refresh != 0 && context_.refusals.size() == refused &&
                                   context_.intelOperations == operations && isAlive(state_, empire);
            standing = ownWrites ? refresh : 0;
            written = empire;
        }
    }

    void closeTurn() {
        std::int32_t const nextTurn = state_.turn + 1;
        if (nextTurn % kTurnsPerNewYear == 0) {
            seams_.removeUnusedObsoleteDesigns(context_);
        }
        seams_.reportLostContacts(context_);
        seams_.checkVictory(context_, nextTurn);
        if (state_.game_over == 0 && state_.last_turn == 0) {
            context_.runRulesHook(RulesHook::CheckVictory, RulesHookArgs{});
        }
        context_.deliverRulesEvents();
        seams_.blackHoleDamage(context_);
        EventSeed const seed = drawEventSeed(state_.random_state);
        seams_.fireScheduledEvents(context_, seed);
        seams_.drawRandomEvents(context_, nextTurn, seed);
        if (context_.rulesHooks != nullptr) {
            context_.rulesHooks->raiseEvents(context_, seed);
        }
        context_.deliverRulesEvents();
        state_.removeDestroyedVehicles();
        if (context_.rulesHooks != nullptr) {
            context_.runRulesHook(RulesHook::TurnEnd, RulesHookArgs{});
            context_.deliverRulesEvents();
            state_.removeDestroyedVehicles();
        }
        for (Empire& empire : state_.empires) {
            for (Relation& relation : empire.relations) {
                relation.message_sent_this_turn = 0;
            }
        }
        seams_.updateKnowledge(rules_, state_);
        seams_.reviewComputerStates(context_);
        for (SavedMinisters const& saved : savedMinisters_) {
            state_.empires[static_cast<std::size_t>(saved.empire.value)].restoreMinisters(saved.switches);
        }
        std::erase_if(context_.eventNotes,
                      [this](EventNote const& note) { return !isAlive(state_, note.empire); });
        state_.event_notes = std::move(context_.eventNotes);
        context_.eventNotes.clear();
    }

    TurnResult finish() {
        players_.finish();
        state_.turn += 1;
        std::int32_t const turn = state_.turn;
        std::erase_if(state_.player_notices.first,
                      [turn](PlayerNotice const& entry) { return entry.turn + 1 < turn; });
        seams_.updateEconomySummaries(rules_, state_);
        TurnResult result;
        result.refusals = std::move(context_.refusals);
        result.turnReports = std::move(context_.turnReports);
        return result;
    }

    Rules const& rules_;
    GameState& state_;
    TurnOptions const& options_;
    TurnSeams& seams_;
    TurnContext context_;
    PlayersAttachment players_;
    std::size_t empireCount_;
    Progress progress_;
    bool completeAtStart_;
    std::uint64_t scoresAsked_ = 0;
    // The refresh of the last orders run, while the state has since taken
    // the same writes to its vehicles, colonies and battles as that run's
    // copy (0: not known to).
    std::uint64_t recordsMatch_ = 0;
    EmpireId recordsMatchEmpire_;  // whose orders run that was
    std::vector<Mode> modes_;
    std::vector<bool> emptyAtStart_;
    std::vector<EmpireOrders const*> ordersByEmpire_;
    std::vector<SavedMinisters> savedMinisters_;
};

}  // namespace

std::vector<EmpireOrders const*> sortOrders(GameState const& state, std::span<EmpireOrders const> orders,
                                            std::vector<Refusal>& refusals) {
    std::vector<EmpireOrders const*> byEmpire(state.empires.size(), nullptr);
    for (EmpireOrders const& given : orders) {
        if (given.empire.value < 0 || static_cast<std::size_t>(given.empire.value) >= byEmpire.size()) {
            continue;
        }
        if (static_cast<std::int64_t>(given.turn) == state.turn) {
            byEmpire[static_cast<std::size_t>(given.empire.value)] = &given;
        } else {
            refusals.push_back(
                Refusal{given.empire, core::format("Orders for turn {} ignored on turn {}", given.turn, state.turn)});
        }
    }
    return byEmpire;
}

TurnResult simultaneousTurn(Rules const& rules, GameState& state, std::span<EmpireOrders const> orders,
                            TurnOptions const& options, TurnContext::Battles* battles) {
    SimultaneousTurn turn(rules, state, options, battles);
    return turn.run(orders);
}

}  // namespace vastrel::game::detail
