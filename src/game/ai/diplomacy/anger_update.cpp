/*
 * Works out one empire's anger toward the empires it has met, a number kept between 0 and 100. A
 * window says which battles, reports and messages are news, makeAngerContext turns it into flags
 * and scores for one empire, and updateAnger hands both to an AngerUpdate that lives for that
 * single call. The old anger then runs through a fixed chain of steps, each bounded before the
 * next, so their order is part of the result. Lists of vehicles, colonies and messages are
 * gathered once and reused, which holds only while the update itself leaves them alone.
 */
#include "game/ai/diplomacy/anger_update.h"

#include "game/ai/data/ai_rules.h"
#include "game/ai/situation/analysis_tables.h"
#include "game/ai/situation/measures.h"
#include "game/ai/situation/mega_evil_empire.h"
#include "game/ai/planning/planner_seams.h"
#include "game/ai/data/race_ai_cache.h"
#include "game/ai/situation/seen_vehicles.h"
#include "game/names/model_names.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"
#include "game/score/statistics_sheet.h"
#include "game/turn/turn_queries.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <deque>
#include <optional>

namespace vastrel::game::ai {

namespace {

// A high bit added to the id given to computerNotices, so that vehicle 5 and planet 5 ask with
// different numbers. Ids from 0 up stay far below bit 40, so the two ranges cannot meet.
constexpr std::uint64_t kVehicleSalt = std::uint64_t{1} << 40;
constexpr std::uint64_t kPlanetSalt = std::uint64_t{1} << 41;
constexpr std::uint8_t kStellarReport = 3;
constexpr std::uint8_t kTribute = 12;
constexpr std::uint8_t kAcceptGift = 13;
constexpr std::uint8_t kRefuseGift = 14;
constexpr std::int64_t kTeamModeStep = 20;
constexpr std::int64_t kStopHostilitiesStep = 20;
// Colonies near another empire's claims count within this many jumps.
constexpr std::int32_t kNearJumps = 2;

std::int64_t clampAnger(std::int64_t value) noexcept { return std::clamp<std::int64_t>(value, 0, 100); }

// Race weights go up to 2^31 and counts are unbounded: the product and the
// sum saturate before the clamp, so no data set flips the sign.
std::int64_t addWeighted(std::int64_t anger, std::int64_t count, std::int64_t weight) noexcept {
    return clampAnger(saturatingAdd(anger, saturatingMultiply(count, weight)));
}

bool treatyCountsHostilities(std::uint8_t treaty) noexcept {
    // Rests on the numeric order of Treaty: None and the values below it count battles and ships,
    // those above it do not. Renumbering the enum would change which relations are affected.
    return treaty <= static_cast<std::uint8_t>(Treaty::None);
}

std::size_t indexOf(EmpireId id) { return static_cast<std::size_t>(id.value); }

// News of one kind in the window: the first `seen` of the window's turn are
// old, later ones new; later turns are news when the window says so.
template <typename Entry>
std::vector<std::uint8_t> newsFlags(std::vector<Entry> const& entries, AngerWindow const& window, std::int32_t seen) {
    // With the window at turn 7, `seen` 2 and entries of turns 6, 7, 7, 7 and 8, the flags are 0,
    // 0, 0, 1 and, for the last, what laterTurns says. Only the position within the turn tells old
    // from new, so entries must keep the order they had when the count was taken.
    std::vector<std::uint8_t> flags(entries.size(), 0);
    if (!window.byTurn) return flags;
    std::int32_t ofTurn = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::int32_t const turn = entries[i].turn;
        if (turn == window.turn) {
            flags[i] = ofTurn >= seen ? 1 : 0;
            ++ofTurn;
        } else if (turn > window.turn) {
            flags[i] = window.laterTurns ? 1 : 0;
        }
    }
    return flags;
}

bool messageIsNews(Message const& message, AngerWindow const& window) {
    // The date test goes first because a simultaneous window can have byDate and byTurn both set:
    // its byTurn is meant for battles and reports, while messages go by id and date together.
    if (window.byDate) return message.id >= window.firstMessageId && message.dated >= window.firstDate;
    if (!window.byTurn) return false;
    bool const inTurn =
        message.sent_turn == window.turn || (message.sent_turn > window.turn && window.laterTurns);
    return inTurn && message.id >= window.firstMessageId;
}

bool contains(std::vector<std::uint8_t> const& flags, SystemId system) {
    // A negative or too large system is simply not in the set, and an empty flag list contains
    // nothing; ownTerritory relies on the latter.
    return system.value >= 0 && static_cast<std::size_t>(system.value) < flags.size() &&
           flags[static_cast<std::size_t>(system.value)] != 0;
}

// The systems within two jumps of the claims, each claim at distance 0.
std::vector<std::uint8_t> nearClaims(GameState const& state, std::vector<SystemId> const& claims) {
    std::size_t const count = state.galaxy.systems.size();
    // Breadth-first search from all claims at once, with -1 for a system not reached. On a chain
    // A-B-C-D with A claimed, the distances are 0, 1, 2 and -1, so A, B and C are flagged. The
    // test for a distance already set drops repeated claims and keeps loops in the map from
    // running forever.
    std::vector<std::int32_t> distance(count, -1);
    std::deque<std::size_t> queue;
    for (SystemId const system : claims) {
        auto const x = static_cast<std::size_t>(system.value);
        if (system.value < 0 || x >= count || distance[x] >= 0) continue;
        distance[x] = 0;
        queue.push_back(x);
    }
    while (!queue.empty()) {
        std::size_t const x = queue.front();
        queue.pop_front();
        // A system at the limit is flagged but not expanded, which is what keeps the third jump
        // out.
        if (distance[x] >= kNearJumps) continue;
        for (SystemId const next : state.galaxy.linkedSystems(SystemId{static_cast<std::int32_t>(x)})) {
            auto const y = static_cast<std::size_t>(next.value);
            if (next.value < 0 || y >= count || distance[y] >= 0) continue;
            distance[y] = distance[x] + 1;
            queue.push_back(y);
        }
    }
    std::vector<std::uint8_t> near(count, 0);
    for (std::size_t x = 0; x < count; ++x) near[x] = distance[x] >= 0 ? 1 : 0;
    return near;
}

std::optional<SystemId> planetSystem(GameState const& state, ObjectId planet) {
    // An object id outside the galaxy's list gives no system, and the callers then leave that
    // colony out.
    if (planet.value < 0 || static_cast<std::size_t>(planet.value) >= state.galaxy.objects.size()) return std::nullopt;
    return state.galaxy.objects[static_cast<std::size_t>(planet.value)].system;
}

// The change a message makes: its type's weight, but an answer to a tribute
// weighs as one.
std::int64_t messageWeight(GameState const& state, Message const& message, AngerRules const& anger) {
    std::uint8_t const type = message.type;
    if (type == kAcceptGift || type == kRefuseGift) {
        // The answer's type is the same for gifts and tributes, so the message it replies to has
        // to be found. If that is no longer in the list, the plain weight of the answer's type
        // applies.
        auto const answered = std::find_if(state.messages.begin(), state.messages.end(),
                                           [&](Message const& m) { return m.id == message.in_reply_to; });
        if (answered != state.messages.end() && answered->type == kTribute) {
            return anger.receive[type == kAcceptGift ? kReceiveAcceptTribute : kReceiveRefuseTribute];
        }
    }
    // Types past the end of the weight table change nothing; the bound also guards the index.
    return type < kMessageRuleCount ? anger.receive[type] : 0;
}

class AngerUpdate {
public:
    // Members are initialised in the order they are declared, and atWarWithStrong and ownLogNews
    // read the empire, state and context. Those references must therefore stay declared before
    // strongWar_ and logIsNews_.
    AngerUpdate(Rules const& rules, GameState& state, Empire& empire, AngerContext const& context)
        : rules_(rules),
          state_(state),
          empire_(empire),
          context_(context),
          aiData_(raceAiDataFor(rules, empire)),
          strongWar_(atWarWithStrong()),
          megaEvil_(megaEvilEmpire(rules, context.scores, state, empire.id)),
          logIsNews_(ownLogNews()) {}

    void run() {
        for (Empire const& other : state_.empires) {
            if (other.id == empire_.id || !other.isAlive()) continue;
            if (indexOf(other.id) >= empire_.relations.size()) continue;
            Relation& relation = empire_.relations[indexOf(other.id)];
            // Without contact the stored anger stays as it was; it is not reset.
            if (relation.contact == 0) continue;
            // The result lies between 0 and 100, so the narrowing cast loses nothing.
            relation.anger = static_cast<std::int32_t>(angerToward(other, relation));
        }
        for (Empire const& other : state_.empires) {
            if (other.id == empire_.id || other.isAlive() || indexOf(other.id) >= empire_.relations.size()) continue;
            empire_.relations[indexOf(other.id)].anger = 0;
        }
    }

private:
    std::int64_t angerToward(Empire const& other, Relation& relation) {
        // Every step bounds its result, so the order matters: from 95, plus 20 and then minus 10
        // gives 90, while minus 10 and then plus 20 gives 100. Besides returning the new anger,
        // this method counts down the relation's stop-hostilities counter, so it must run just
        // once per empire and update.
        AngerRules const& weights = aiData_.anger;
        std::int64_t a = clampAnger(relation.anger);
        bool const hostilities = treatyCountsHostilities(relation.treaty);
        if (hostilities) a = afterBattles(a, other.id);
        a = afterReports(a, other.id);
        if (std::optional<std::int64_t> const change = messageChange(other.id)) a = clampAnger(saturatingAdd(a, *change));

        std::int64_t b = clampAnger(saturatingAdd(a, weights.regularDecrease));
        if (megaEvil_ == other.id) {
            b = clampAnger(saturatingAdd(b, weights.megaEvilEmpire));
        }
        if (state_.options.team_mode) {
            // A human and a computer player grow 20 angrier at each other per update; two humans
            // or two computer players grow 20 calmer.
            bool const oneHuman = empire_.isHuman() != other.isHuman();
            b = clampAnger(b + (oneHuman ? kTeamModeStep : -kTeamModeStep));
        }
        // The counter is used up by one per update, even when the anger is already 0. An anger of
        // 35 becomes 15, and one of 20 or less becomes 0.
        if (relation.stop_hostilities_count >= 1) {
            --relation.stop_hostilities_count;
            b = b > kStopHostilitiesStep ? b - kStopHostilitiesStep : 0;
        }

        std::int64_t c = addWeighted(b, attackLocations(other, relation.treaty), weights.perAttackLocation);
        if (hostilities) {
            // With no treaty the milder or harsher no-treaty weight applies; the values numbered
            // below None use the enemy weight.
            std::int64_t const weight =
                relation.treaty == static_cast<std::uint8_t>(Treaty::None) ? weights.perNoTreatyShip : weights.perEnemyShip;
            c = addWeighted(c, shipsInTerritory(other.id), weight);
        }
        // The floor comes last, so no calming step above can take the anger under the race's
        // minimum, which is itself bounded to 0 to 100.
        return std::max(c, clampAnger(weights.minimumAnger));
    }

    std::int64_t afterBattles(std::int64_t a, EmpireId other) const {
        // Attacking won, lost, stalemate, then defending.
        std::array<std::int64_t, 6> counts{};
        for (std::size_t i = 0; i < state_.battles.size(); ++i) {
            // A battle without a flag counts as old, so a context made before later battles were
            // added still reads within its bounds.
            if (i >= context_.battleIsNews.size() || context_.battleIsNews[i] == 0) continue;
            BattleRecord const& battle = state_.battles[i];
            auto const takesPart = [&](EmpireId id) {
                return std::find(battle.participants.begin(), battle.participants.end(), id) != battle.participants.end();
            };
            if (!takesPart(empire_.id) || !takesPart(other)) continue;
            std::int32_t const outcome = std::clamp(battle.outcomeFor(empire_.id), 0, 2);
            // The side picks the half of the table and the outcome the place in it: a battle lost
            // in another empire's turn goes to 3 + 1 = 4, the defending-lost weight. The order of
            // `weights` below must match this.
            std::size_t const side = battle.turn_empire == empire_.id.value ? 0 : 3;
            ++counts[side + static_cast<std::size_t>(outcome)];
        }
        AngerRules const& w = aiData_.anger;
        std::array<std::int64_t, 6> const weights{w.combatAttackingWon,  w.combatAttackingLost,  w.combatAttackingStalemate,
                                                  w.combatDefendingWon, w.combatDefendingLost, w.combatDefendingStalemate};
        for (std::size_t i = 0; i < counts.size(); ++i) {
            // Equal results are weighed together and bounded once: three losses at weight 40 add
            // 120 in one step, and the next kind starts from at most 100.
            if (counts[i] > 0) a = addWeighted(a, counts[i], weights[i]);
        }
        return a;
    }

    [[nodiscard]] std::vector<std::uint8_t> ownLogNews() const {
        std::size_t const own = indexOf(empire_.id);
        // A window with no count for this empire, as in a simultaneous turn, takes every entry of
        // its turn as new.
        std::int32_t const seen = own < context_.window.logSeen.size() ? context_.window.logSeen[own] : 0;
        return newsFlags(empire_.turn_log.list(), context_.window, seen);
    }

    std::int64_t afterReports(std::int64_t a, EmpireId other) const {
        std::vector<std::uint8_t> const* const news = &logIsNews_;
        AngerRules const& w = aiData_.anger;
        // All intelligence reports are applied before the first stellar loss, in two passes,
        // because the bounds make the order count. An entry may match in both passes and then
        // weighs in both.
        for (std::size_t i = 0; i < empire_.turn_log.size() && i < news->size(); ++i) {
            if ((*news)[i] == 0) continue;
            LogEntry const& entry = empire_.turn_log[i];
            if (state_.reportNamesEmpire(entry, other)) a = clampAnger(saturatingAdd(a, w.intelligenceAgainstUs));
        }
        for (std::size_t i = 0; i < empire_.turn_log.size() && i < news->size(); ++i) {
            if ((*news)[i] == 0) continue;
            LogEntry const& entry = empire_.turn_log[i];
            if (entry.category == kStellarReport && state_.reportsStellarLoss(entry, other)) {
                // A destroyed planet or star weighs as two lost defences: with a weight of 15 it
                // adds 30.
                a = addWeighted(a, 2, w.combatDefendingLost);
            }
        }
        return a;
    }

    // Only the message with the lowest id in the window counts.
    std::optional<std::int64_t> messageChange(EmpireId other) const {
        // Holds pointers into the state's message list, so nothing may add or remove messages
        // while this object is in use.
        if (!news_) {
            // Found once for every empire asked about, in the list's order.
            news_.emplace();
            for (Message const& message : state_.messages) {
                if (message.to_empire != empire_.id || message.delivered == 0) continue;
                if (messageIsNews(message, context_.window)) news_->push_back(&message);
            }
        }
        Message const* first = nullptr;
        for (Message const* const message : *news_) {
            if (message->from_empire != other) continue;
            if (first == nullptr || message->id < first->id) first = message;
        }
        // No value means no message, which the caller treats as no change; a message whose weight
        // is 0 ends the same way.
        if (first == nullptr) return std::nullopt;
        return messageWeight(state_, *first, aiData_.anger);
    }

    [[nodiscard]] bool atWarWithStrong() const {
        std::int64_t const own = scoreOf(empire_.id);
        for (Empire const& other : state_.empires) {
            if (other.id == empire_.id || !other.isAlive() || indexOf(other.id) >= empire_.relations.size()) continue;
            if (empire_.relations[indexOf(other.id)].treaty != static_cast<std::uint8_t>(Treaty::War)) continue;
            // Strong means more than a quarter of our score, in whole numbers: with 1000 of our
            // own, an enemy at 251 counts and one at 250 does not. While such a war lasts,
            // attackLocations leaves out the nearby systems.
            if (scoreOf(other.id) > own / 4) return true;
        }
        return false;
    }

    [[nodiscard]] std::int64_t scoreOf(EmpireId id) const {
        return indexOf(id) < context_.scores.size() ? context_.scores[indexOf(id)] : 0;
    }

    [[nodiscard]] std::vector<std::uint8_t> const& ownTerritory() const {
        // The flags in the context belong to one empire. For another one the territory reads as
        // empty instead of borrowing the wrong flags; the list is static because a reference to it
        // is returned.
        static std::vector<std::uint8_t> const none;
        return context_.empire == empire_.id ? context_.inTerritory : none;
    }

    std::int64_t attackLocations(Empire const& other, std::uint8_t treaty) const {
        AiSettings const& settings = aiData_.settings;
        bool const enemy = treatyCountsHostilities(treaty);
        if (!(enemy ? settings.angryOverEnemyColonizable : settings.angryOverAlliedColonizable)) return 0;
        bool const hostile = empire_.regardsAsHostile(other.id);
        std::vector<std::uint8_t> near;
        if (!strongWar_) near = nearClaims(state_, claimedSystemsOf(state_, other.id));
        // Marks systems that have already paid their 3 or 10 points, so several colonies in one
        // system pay them once. The point for a planet we could colonize is outside this and
        // counts per colony.
        std::vector<std::uint8_t> counted(state_.galaxy.systems.size(), 0);
        std::int64_t s = 0;
        for (Colony const* const colony : colonies().of(other.id)) {
            // A colony of an empire we regard as hostile must be noticed first; those of other
            // empires go straight on.
            if (hostile && !state_.computerNotices(empire_.id, kPlanetSalt + static_cast<std::uint64_t>(colony->planet.value))) {
                continue;
            }
            std::optional<SystemId> const system = planetSystem(state_, colony->planet);
            if (!system) continue;
            if (empire_.knowledge.hasExplored(*system) &&
                plannerSeams().canColonize(rules_, state_, empire_.id, colony->planet)) {
                ++s;
            }
            if (system->value < 0 || static_cast<std::size_t>(system->value) >= counted.size()) continue;
            auto const x = static_cast<std::size_t>(system->value);
            if (counted[x] != 0) continue;
            // Our own territory is tested before nearness, so a system that is both gives 3, not
            // 10. Two colonies there on planets we could colonize give 1 + 3 + 1 = 5 before the
            // percentage is taken.
            if (contains(ownTerritory(), *system)) {
                counted[x] = 1;
                s += 3;
            } else if (!strongWar_ && contains(near, *system)) {
                counted[x] = 1;
                s += 10;
            }
        }
        return percentOf(s, settings.attackLocationPercent[enemy ? 1 : 0]);
    }

    std::int64_t shipsInTerritory(EmpireId other) const {
        std::int64_t k = 0;
        // Found once for every empire asked about: the update moves no
        // vehicle.
        if (!seen_) seen_ = seenVehicles(state_, empire_.knowledge.seen_vehicles);
        for (Vehicle const* const vehicle : *seen_) {
            std::int32_t const id = vehicle->id.value;
            // A vehicle entry adds one however large its count is; entries with a count of 0 are
            // ignored.
            if (vehicle->owner != other || vehicle->count <= 0) continue;
            if (!contains(ownTerritory(), vehicle->location.system)) continue;
            if (rules_.vehicleType(state_, *vehicle) == VehicleType::Mine) continue;
            if (state_.computerNotices(empire_.id, kVehicleSalt + static_cast<std::uint64_t>(id))) ++k;
        }
        // Populated colonies inside our territory add to the same number as ships, and so carry
        // the same weight, but only in systems we have explored.
        for (Colony const* const colony : colonies().of(other)) {
            if (colony->totalPopulation() <= 0) continue;
            std::optional<SystemId> const system = planetSystem(state_, colony->planet);
            if (!system || !contains(ownTerritory(), *system) || !empire_.knowledge.hasExplored(*system)) continue;
            if (state_.computerNotices(empire_.id, kPlanetSalt + static_cast<std::uint64_t>(colony->planet.value))) ++k;
        }
        return k;
    }

    Rules const& rules_;
    GameState& state_;
    Empire& empire_;
    AngerContext const& context_;
    RaceAiData const& aiData_;
    bool strongWar_;
    EmpireId megaEvil_;
    std::vector<std::uint8_t> logIsNews_;  // per entry of the empire's turn log
    // Each empire's colonies, asked about every empire met: the update
    // moves no colony.
    [[nodiscard]] ColoniesByOwner const& colonies() const {
        if (!colonies_) colonies_.emplace(state_);
        return *colonies_;
    }

    // Filled on first use from const methods, hence mutable. They hold or rest on data of the
    // state and are never refreshed, which fits an object that serves one update.
    mutable std::optional<std::vector<Vehicle const*>> seen_;
    mutable std::optional<ColoniesByOwner> colonies_;
    // The news delivered to the empire, by every sender.
    mutable std::optional<std::vector<Message const*>> news_;
};

}  // namespace

AngerWindow turnBasedAngerWindow(GameState const& state, LastPlayerTurn const& mark) {
    std::int32_t const now = state.turn;
    // Turn 0 has no turn before it, so the window then starts at turn 0 itself.
    std::int32_t const previous = now > 0 ? now - 1 : 0;
    AngerWindow window;
    window.byTurn = true;
    window.laterTurns = true;
    window.byDate = false;
    // In turn 12 a mark from turn 11 or 12 is used, while one from turn 10, or from a turn later
    // than 12, is dropped. With a mark of turn 11 and 2 battles, news starts at the third battle
    // of turn 11 and takes in all of turn 12.
    if (mark.set != 0 && mark.turn >= previous && mark.turn <= now) {
        window.turn = mark.turn;
        window.battlesSeen = mark.battles;
        window.logSeen = mark.log_entries;
        window.firstMessageId = mark.next_message_id;
    } else {
        window.turn = previous;
    }
    return window;
}

AngerContext makeAngerContext(Rules const& rules, GameState const& state, AngerWindow const& window,
                              EmpireId empire) {
    AngerContext context;
    context.empire = empire;
    context.window = window;
    std::size_t const systems = state.galaxy.systems.size();
    // Every living empire's score from one pass over the colonies and
    // vehicles, not one pass each.
    std::vector<EmpireId> living;
    for (Empire const& each : state.empires)
        if (each.isAlive()) living.push_back(each.id);
    context.scores = scoresByEmpire(rules, state, living);
    // For no empire or an unknown one the territory flags stay empty, which reads as no territory
    // at all.
    if (!empire.isNone() && state.findEmpire(empire) != nullptr) {
        context.inTerritory.assign(systems, 0);
        for (SystemId const system : plannerSeams().territoryOf(rules, state, empire)) {
            if (system.value >= 0 && static_cast<std::size_t>(system.value) < systems) {
                context.inTerritory[static_cast<std::size_t>(system.value)] = 1;
            }
        }
    }
    context.battleIsNews = newsFlags(state.battles, window, window.battlesSeen);
    return context;
}

void updateAnger(Rules const& rules, GameState& state, EmpireId empire, AngerContext const& context) {
    Empire* const found = state.findEmpire(empire);
    if (found == nullptr || !found->isAlive()) return;
    if (!ministerAreaActive(*found, static_cast<std::uint32_t>(Minister::Politics))) return;
    // The object keeps references to the arguments, so it is used up within this statement and not
    // stored.
    AngerUpdate(rules, state, *found, context).run();
}

}  // namespace vastrel::game::ai

namespace vastrel::game {

ai::AngerWindow simultaneousAngerWindow(ai::MessageReview const& review) {
    ai::AngerWindow window;
    // In turn 0 byTurn stays false: no battle or report is news then, and only messages can be.
    if (review.currentTurn != 0) {
        window.turn = review.previousTurn;
        window.byTurn = true;
    }
    // battlesSeen and logSeen keep their defaults, so the previous turn's entries all count, and
    // entries of the current turn wait for the next update.
    window.laterTurns = false;
    window.byDate = true;
    window.firstDate = review.currentTurn;
    window.firstMessageId = review.nextMessageId;
    return window;
}

ai::AngerWindow simultaneousAngerWindow(GameState const& state, EmpireId empire) {
    return simultaneousAngerWindow(ai::messageReviewOf(state, empire));
}

}  // namespace vastrel::game
