// The start of a space battle that movement found: the rules hooks around
// it, the copy of the state a player's question replays from, the battle's
// own generator, the sector's mines, set-up, and then the fight itself:
// directly, by a player's answer, or stopped by a battle question.
//
// A question is raised only for a battle a living human empire fights in;
// every other battle is fought at once, takes no copy of the state and uses
// no answer, so a turn of computers alone never waits for an answer nobody
// can give. The decision reads only the state before the fight, so a turn
// run again with more answers meets the same battles in the same way.

#include "game/battle/battle_start.h"

#include "game/battle/battle.h"
#include "game/model/game_state.h"
#include "game/movement/combat_hooks.h"
#include "game/turn/players.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace vastrel::game::combat {
namespace {

BattleFighting*& installedFighting() noexcept {
    static BattleFighting* installed = nullptr;
    return installed;
}

bool isLivingHuman(GameState const& state, EmpireId empire) {
    Empire const* const found = state.findEmpire(empire);
    return found != nullptr && found->isHuman() && found->isAlive();
}

// A living human empire has a vehicle or a colony in the sector: the
// battle there may need its answer.
bool humanPresentAt(GameState const& state, Location location) {
    for (Vehicle const& vehicle : state.vehicles) {
        if (vehicle.count > 0 && vehicle.location == location && isLivingHuman(state, vehicle.owner)) return true;
    }
    for (ObjectId const planet : state.planetsAt(location)) {
        Colony const* const colony = state.findColony(planet);
        if (colony != nullptr && isLivingHuman(state, colony->owner)) return true;
    }
    return false;
}

std::vector<EmpireId> humanSidesOf(GameState const& state, std::vector<EmpireId> const& sides) {
    std::vector<EmpireId> humans;
    for (EmpireId const side : sides) {
        if (isLivingHuman(state, side)) humans.push_back(side);
    }
    return humans;
}

bool contains(std::vector<EmpireId> const& list, EmpireId empire) {
    return std::find(list.begin(), list.end(), empire) != list.end();
}

void fightDirectly(Battle& battle) {
    battle.controlled.clear();
    battle.autoPlay = 0;
    battle.noneControlled = 1;
    battleFighting().fightToEnd(battle);
    battle.finish();
}

void fightByAnswer(TurnContext& turn, Battle& battle, BattleAnswer const& answer, std::vector<EmpireId> const& humans) {
    GameState const& state = *turn.state;
    bool const tacticalAllowed = !state.options.simultaneous && !state.options.no_tactical_combat;
    battle.controlled.clear();
    if (tacticalAllowed) {
        for (EmpireId const empire : answer.tactical) {
            if (contains(humans, empire) && !contains(battle.controlled, empire)) battle.controlled.push_back(empire);
        }
    }
    if (answer.scriptsMayControl && turn.players != nullptr) turn.players->replayJournal(answer.journal);
    battle.scriptsMayControl = answer.scriptsMayControl ? 1 : 0;
    battle.savedControlled.reset();
    battle.noneControlled = battle.controlled.empty() ? 1 : 0;
    std::vector<TacticalOrder> const orders = ordersOfControlledSides(battle, answer.orders);
    battleFighting().playToEnd(battle, orders);
    battle.finish();
}

}  // namespace

void BattleFighting::fightToEnd(Battle& battle) { battle.run(false); }

void BattleFighting::playToEnd(Battle& battle, std::span<TacticalOrder const> orders) { battle.playToEnd(orders); }

BattleFighting& battleFighting() noexcept {
    static BattleFighting defaults;
    BattleFighting* const installed = installedFighting();
    return installed != nullptr ? *installed : defaults;
}

ScopedBattleFighting::ScopedBattleFighting(BattleFighting& fighting) noexcept : previous_(installedFighting()) {
    installedFighting() = &fighting;
}

ScopedBattleFighting::~ScopedBattleFighting() { installedFighting() = previous_; }

std::vector<TacticalOrder> ordersOfControlledSides(Battle const& battle, std::span<TacticalOrder const> orders) {
    std::vector<TacticalOrder> kept;
    for (TacticalOrder const& order : orders) {
        if (order.empire.isSome() && contains(battle.controlled, order.empire)) kept.push_back(order);
    }
    return kept;
}

void startSpaceBattle(TurnContext& turn, Location location, std::span<VehicleId const> entered,
                      BattleCheck const& check) {
    turn.fightBattle(location, entered, check);
}

}  // namespace vastrel::game::combat

namespace vastrel::game {

void TurnContext::fightBattle(Location location, std::optional<std::span<VehicleId const>> vehicles,
                              combat::BattleCheck const& check) {
    using combat::Battle;
    if (rulesHooks != nullptr) {
        RulesHookArgs args;
        args.location = location;
        args.location_present = true;
        runRulesHook(RulesHook::BeforeBattle, args);
    }

    GameState& game = *state;
    bool const answering = battles != nullptr && battles->answers != nullptr;
    bool const answersLeft = answering && battles->next < battles->answers->size();
    // Taken before anything of the battle happens, so that the question's
    // battle, fought again from it, is this one.
    bool const humanPresent = answering && combat::humanPresentAt(game, location);
    std::shared_ptr<GameState const> before;
    if (humanPresent && !answersLeft) before = std::make_shared<GameState const>(game);

    Random random = Random::fromSeed(game.random_state.next());
    if (!vehicles) {
        runMinefields(location, {}, random);
    } else if (!vehicles->empty()) {
        runMinefields(location, *vehicles, random);
    }

    Battle battle(*this, location, random);
    battle.check = check;
    if (!battle.setUp()) return;
    std::size_t const recordsBefore = game.battles.size();

    std::vector<EmpireId> const humans = combat::humanSidesOf(game, battle.sides);
    // Sides come from what stands in the sector, so a human side was
    // present before the mines too; testing both keeps every question
    // with its copy.
    if (!humanPresent || humans.empty()) {
        combat::fightDirectly(battle);
    } else if (BattleAnswer const* const answer = takeBattleAnswer()) {
        combat::fightByAnswer(*this, battle, *answer, humans);
    } else {
        bool const tacticalAllowed = !game.options.simultaneous && !game.options.no_tactical_combat;
        BattleQuestion question;
        question.kind = tacticalAllowed ? kBattleQuestionTactical : kBattleQuestionStrategic;
        question.location = location;
        if (vehicles) question.vehicles = std::vector<VehicleId>(vehicles->begin(), vehicles->end());
        question.check = check.moving;
        question.humanSides = humans;
        question.sides = battle.sides;
        question.stateBefore = std::move(before);
        raiseBattleQuestion(std::move(question));
    }

    if (rulesHooks != nullptr && game.battles.size() > recordsBefore) {
        RulesHookArgs args;
        args.location = location;
        args.location_present = true;
        args.battle = static_cast<std::int32_t>(game.battles.size() - 1);
        runRulesHook(RulesHook::AfterBattle, args);
    }
}

void TurnContext::fightBattleAt(Location location) { fightBattle(location, std::nullopt, combat::BattleCheck{}); }

}  // namespace vastrel::game
