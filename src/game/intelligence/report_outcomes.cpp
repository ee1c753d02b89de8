// The effect kinds that report on an empire, steal from it, sabotage its
// treasury or queues, or meddle in its relations with a third empire
// (kinds 8 to 12, 21, 22 and 31 to 43). The reporting kinds change nothing
// in the game; every theft and sabotage checks each index before it uses it
// and is not done before anything changes when it finds nothing to act on.

#include "core/format.h"
#include "game/diplomacy/effect_operations.h"
#include "game/diplomacy/event_texts.h"
#include "game/intelligence/effect_step.h"
#include "game/model/message.h"
#include "game/numbers/saturating.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

constexpr std::uint8_t kDeclareWar = 6;
constexpr std::int32_t kDemandingTone = 2;
constexpr std::size_t kMostTechAreasNamed = 5;

// Indexes without a bounds check. Callers must first rule out a missing empire, through isNone,
// livingSource or livingOther.
Empire& empireOf(GameState& state, EmpireId id) { return state.empires[static_cast<std::size_t>(id.value)]; }

// The smallest 64-bit value has no positive counterpart, so it becomes the largest one instead of
// overflowing.
std::int64_t absolute(std::int64_t value) noexcept {
    if (value == std::numeric_limits<std::int64_t>::min()) return std::numeric_limits<std::int64_t>::max();
    return value < 0 ? -value : value;
}

// An unknown system gives an empty name, so a report line is still written.
std::string systemName(GameState const& state, SystemId id) {
    System const* const system = state.findSystem(id);
    return system != nullptr ? system->name : std::string{};
}

// Design ids are indexes into the list; a negative or too large one gives null, which callers must
// check.
Design const* designOf(GameState const& state, std::int32_t design) {
    if (design < 0 || static_cast<std::size_t>(design) >= state.designs.size()) return nullptr;
    return &state.designs[static_cast<std::size_t>(design)];
}

std::string hullName(Rules const& rules, GameState const& state, std::int32_t design) {
    Design const* const made = designOf(state, design);
    if (made == nullptr) return {};
    Hull const* const hull = rules.vehicleSize(static_cast<std::uint32_t>(made->hull));
    return hull != nullptr ? hull->name : std::string{};
}

// A vehicle record with a count below 1 is passed over, as are units.
bool isShipOrBase(EffectStep const& step, Vehicle const& vehicle) {
    return vehicle.count >= 1 && !isUnit(step.rules.vehicleType(step.state, vehicle));
}

// Null for an unknown empire, for no partner, or for a relation list too short to hold the
// partner. The unsigned cast turns a negative id into a huge index, so the one comparison catches
// both ends.
Relation const* relationOf(GameState const& state, EmpireId from, EmpireId toward) {
    Empire const* const empire = state.findEmpire(from);
    if (empire == nullptr || toward.isNone()) return nullptr;
    auto const index = static_cast<std::uint32_t>(toward.value);
    return index < empire->relations.size() ? &empire->relations[index] : nullptr;
}

// One side's view of the treaty. A missing relation reads as Treaty::None, so callers need no
// check of their own.
Treaty treatyToward(GameState const& state, EmpireId from, EmpireId toward) {
    Relation const* const relation = relationOf(state, from, toward);
    return relation != nullptr ? static_cast<Treaty>(relation->treaty) : Treaty::None;
}

enum class Counted : std::uint8_t { ShipsAndBases, Yards };

// The system with the most of the target's counted things, with its count.
void reportMost(EffectStep& step, std::vector<std::int64_t> const& counts, Counted counted) {
    // The counts are indexed like galaxy.systems, and the callers size them from it, so the index
    // found can be used there directly. Without one, no line is written and the step is not done.
    std::optional<std::size_t> const most = mostIndex(counts);
    if (!most.has_value()) return;
    std::string const title = empireTitle(step.state, step.targetEmpire);
    std::string const& where = step.state.galaxy.systems[*most].name;
    std::int64_t const count = counts[*most];
    step.outcome.lines.push_back(
        counted == Counted::ShipsAndBases
            ? core::format("The {} has the most ships and bases in the {} system: {}.", title, where, count)
            : core::format("The {} has the most ship-building construction queues in the {} system: {}.", title,
                           where, count));
    step.done(count);
}

// --- Ships and designs. ---

void shipLocations(EffectStep& step) {
    // Reads the wanted target directly instead of targetEmpire and makes no check for none. The
    // step is done even with no ships, with a result of 0 and a line that says so.
    std::int64_t written = 0;
    for (Vehicle const& vehicle : step.state.vehicles) {
        if (vehicle.owner != step.target.target || !isShipOrBase(step, vehicle)) continue;
        // The coordinates go through a signed byte, so 255 would print as -1.
        step.outcome.lines.push_back(core::format("{} ({}) in {} at ({}, {})", vehicle.name,
                                                  hullName(step.rules, step.state, vehicle.design),
                                                  systemName(step.state, vehicle.location.system),
                                                  static_cast<int>(static_cast<std::int8_t>(vehicle.location.sector.x)),
                                                  static_cast<int>(static_cast<std::int8_t>(vehicle.location.sector.y))));
        ++written;
    }
    if (written == 0) step.outcome.lines.emplace_back("They have no ships.");
    step.done(written);
}

// Counts vehicle records by system, leaving out systems the target itself has not explored.
void shipConcentrations(EffectStep& step) {
    if (step.targetEmpire.isNone()) return;
    Empire const& target = empireOf(step.state, step.targetEmpire);
    std::vector<std::int64_t> counts(step.state.galaxy.systems.size(), 0);
    for (Vehicle const& vehicle : step.state.vehicles) {
        if (vehicle.owner != step.targetEmpire || !isShipOrBase(step, vehicle)) continue;
        auto const system = static_cast<std::uint32_t>(vehicle.location.system.value);
        // The bounds check comes first; a vehicle in no valid system becomes a huge unsigned index
        // here and is skipped before anything is indexed.
        if (system >= counts.size() || !target.knowledge.hasExplored(vehicle.location.system)) continue;
        ++counts[system];
    }
    reportMost(step, counts, Counted::ShipsAndBases);
}

// Each colony with a yard and each vehicle with a yard adds one to its system: two such colonies
// and one such ship in a system make 3. Unlike the ship count, it does not ask what the target has
// explored.
void constructionInfo(EffectStep& step) {
    if (step.targetEmpire.isNone()) return;
    std::vector<std::int64_t> counts(step.state.galaxy.systems.size(), 0);
    for (std::optional<Colony> const& colony : step.state.colonies) {
        if (!colony.has_value() || colony->owner != step.targetEmpire) continue;
        if (!step.rules.colonyHasSpaceYard(*colony)) continue;
        Object const* const planet = step.state.findObject(colony->planet);
        if (planet == nullptr) continue;
        auto const system = static_cast<std::uint32_t>(planet->system.value);
        if (system < counts.size()) ++counts[system];
    }
    for (Vehicle const& vehicle : step.state.vehicles) {
        if (vehicle.owner != step.targetEmpire || vehicle.count < 1) continue;
        auto const system = static_cast<std::uint32_t>(vehicle.location.system.value);
        if (system >= counts.size() || !step.rules.hasSpaceYard(step.state, vehicle)) continue;
        ++counts[system];
    }
    reportMost(step, counts, Counted::Yards);
}

// Candidates are designs the target has built at some time and can still build, and that the thief
// has not seen. The highest id wins: of 4, 9 and 12 with 12 already seen, 9 is taken. With no
// candidate left the step is not done.
void stealDesign(EffectStep& step, bool units) {
    if (step.targetEmpire.isNone() || !step.livingSource()) return;
    Empire const& target = empireOf(step.state, step.targetEmpire);
    Empire& thief = empireOf(step.state, step.target.source);
    std::optional<std::int32_t> newest;
    for (std::int32_t const id : designsOfKind(step.rules, step.state, step.targetEmpire, units)) {
        Design const& design = step.state.designs[static_cast<std::size_t>(id)];
        if (design.ever_built == 0 || thief.knowledge.hasSeenDesign(id)) continue;
        if (!step.rules.canBuildDesign(target, design)) continue;
        if (!newest.has_value() || id > *newest) newest = id;
    }
    if (!newest.has_value()) return;
    thief.knowledge.markDesignSeen(*newest, step.state.turn);
    std::string const& name = step.state.designs[static_cast<std::size_t>(*newest)].name;
    step.outcome.texts.DesignName = name;
    step.outcome.lines.push_back(core::format("We now know the {} {} design.", name, units ? "unit" : "ship"));
    step.done(1);
}

// --- Planets. ---

std::string facilityText(Rules const& rules, Colony const& colony) {
    // Counting in a map merges repeats and orders them by id: facilities 7, 3, 7 list 3 first,
    // then 7 with \"x2\". A single one gets no count.
    std::map<std::int32_t, std::int64_t> kinds;
    for (std::int32_t const facility : colony.facilities) ++kinds[facility];
    std::string text;
    for (auto const& [facility, count] : kinds) {
        if (!text.empty()) text += ", ";
        Facility const* const record = rules.facility(static_cast<std::uint32_t>(facility));
        text += record != nullptr ? record->name : std::string{};
        if (count >= 2) text += core::format(" x{}", count);
    }
    return text;
}

// Unit stacks come first, then the people of all races as one figure: groups of 10 and 20 end the
// text with \"30M population\".
std::string cargoText(GameState const& state, Colony const& colony) {
    std::string text;
    for (UnitStack const& stack : colony.cargo.units) {
        Design const* const design = designOf(state, stack.design);
        // Skipped before the separator is added, so an unknown design leaves no stray comma.
        if (design == nullptr) continue;
        if (!text.empty()) text += ", ";
        text += core::format("{} x{}", design->name, stack.count);
    }
    std::int64_t people = 0;
    for (PopulationGroup const& group : colony.cargo.population) people = saturatingAdd(people, group.amount);
    if (people > 0) {
        if (!text.empty()) text += ", ";
        text += core::format("{}M population", people);
    }
    return text;
}

// Needs both the colony and its planet. Empty lists are written as \"none\" so that the sentence
// stays whole.
void planetInfo(EffectStep& step) {
    Colony const* const colony = step.foundColony();
    Object const* const planet = step.foundObjectToRead();
    if (colony == nullptr || planet == nullptr) return;
    std::string facilities = facilityText(step.rules, *colony);
    std::string cargo = cargoText(step.state, *colony);
    step.outcome.lines.push_back(core::format("{}: facilities: {}; cargo: {}.", planet->name,
                                              facilities.empty() ? "none" : facilities,
                                              cargo.empty() ? "none" : cargo));
    step.done(1);
}

// Gives totals, not places; the number of colonized worlds is the result, and it may be 0 on a
// step that is done.
void planetLocations(EffectStep& step) {
    if (step.targetEmpire.isNone()) return;
    EmpireStats const stats = step.rules.empireStatistics(step.state, step.targetEmpire);
    step.outcome.lines.push_back(core::format("The {} spans {} systems, with {} colonized worlds and a population of {}M.",
                                              empireTitle(step.state, step.targetEmpire), stats.systems,
                                              stats.planets, stats.population));
    step.done(stats.planets);
}

// --- Treasury and queues. ---

void changePoints(EffectStep& step) {
    // The amount is applied to each of the three stores, which do not go below 0. The result adds
    // up the sizes of the real changes: -500 on stores of 300, 1000 and 0 leaves 0, 500 and 0 and
    // reports 800.
    if (step.targetEmpire.isNone()) return;
    Resources& stored = empireOf(step.state, step.targetEmpire).stored;
    std::int64_t changed = 0;
    for (std::int64_t* const store : {&stored.minerals, &stored.organics, &stored.radioactives}) {
        std::int64_t const old = *store;
        std::int64_t const sum = cappedAdd(old, step.amount);
        *store = sum < 1 ? 0 : sum;
        changed = saturatingAdd(changed, absolute(saturatingSubtract(*store, old)));
    }
    step.done(changed);
}

// The limit holds for each resource separately: at 500, a store of 300 is emptied and one of 800
// drops to 300. A negative amount steals just as much as its positive twin.
void stealPoints(EffectStep& step) {
    if (step.targetEmpire.isNone() || !step.livingSource()) return;
    // The amount's magnitude in 64 bits: the most negative 32-bit amount has
    // none in 32.
    std::int64_t const most = absolute(step.amount);
    Resources& robbed = empireOf(step.state, step.targetEmpire).stored;
    Resources& thief = empireOf(step.state, step.target.source).stored;
    std::int64_t taken = 0;
    auto const steal = [&](std::int64_t& from, std::int64_t& to) {
        // A store in debt gives nothing; the minimum would otherwise be negative and move points
        // from the thief to the victim.
        std::int64_t const take = from < 0 ? 0 : std::min(from, most);
        from -= take;
        to = cappedAdd(to, take);
        // Counts what left the robbed store, whatever cappedAdd let the thief's store keep.
        taken = saturatingAdd(taken, take);
    };
    steal(robbed.minerals, thief.minerals);
    steal(robbed.organics, thief.organics);
    steal(robbed.radioactives, thief.radioactives);
    step.done(taken);
}

void stealResearch(EffectStep& step) {
    if (step.targetEmpire.isNone() || !step.livingSource()) return;
    TechArea const* const area = step.rules.techArea(step.target.tech);
    if (area == nullptr) return;
    // Set before the refusals below, so the event text can name the area even when nothing is
    // stolen.
    step.outcome.texts.TechName = area->name;
    // Racial and unique areas cannot be stolen; the step ends not done.
    if (area->racialArea > 0 || area->uniqueArea > 0) return;
    std::int32_t const ours = empireOf(step.state, step.target.source).research.level(step.target.tech);
    std::int32_t const theirs = empireOf(step.state, step.targetEmpire).research.level(step.target.tech);
    // One level at a time, however far ahead the target is: 2 against 5 becomes 3.
    if (ours < theirs) step.context.raiseTechLevel(step.target.source, step.target.tech, ours + 1, "espionage");
    // Read again instead of assuming ours + 1, because the level may not have moved. In that case
    // a line says there was nothing to learn, and the step is still done, with the unchanged level
    // as its result.
    std::int32_t const after = empireOf(step.state, step.target.source).research.level(step.target.tech);
    if (after == ours) {
        step.outcome.lines.push_back(core::format("The {} knows nothing of {} that we do not know already.",
                                                  empireTitle(step.state, step.targetEmpire), area->name));
    }
    step.done(after);
}

// Each queue entry is equally likely to go. The progress it had gathered is the result, which may
// be 0 on a step that is done.
void deleteResearchProject(EffectStep& step) {
    if (step.targetEmpire.isNone()) return;
    std::vector<ResearchItem>& queue = empireOf(step.state, step.targetEmpire).research.queue;
    if (queue.empty()) return;
    auto const pick = static_cast<std::size_t>(step.random.below(queue.size()));
    // A copy, since after the erase this place in the queue holds the next entry or none at all.
    ResearchItem const removed = queue[pick];
    queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(pick));
    if (TechArea const* const area = step.rules.techArea(static_cast<std::uint32_t>(removed.area))) {
        step.outcome.texts.TechName = area->name;
    }
    step.done(removed.progress);
}

void deleteIntelProject(EffectStep& step) {
    if (step.targetEmpire.isNone()) return;
    std::vector<IntelItem>& queue = empireOf(step.state, step.targetEmpire).intelligence.queue;
    if (queue.empty()) return;
    auto const pick = static_cast<std::size_t>(step.random.below(queue.size()));
    // Taken before the erase for the same reason as in deleteResearchProject; this kind fills in
    // no name for the texts.
    std::int64_t const progress = queue[pick].progress;
    queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(pick));
    step.done(progress);
}

// --- Politics. ---

void disruptTrade(EffectStep& step) {
    EmpireId const other = step.target.other;
    // Relies on the order of the Treaty values: whatever ranks below TradeAlliance has no trade to
    // disrupt. A missing relation reads as Treaty::None and ends here, which is why the target's
    // relation can be indexed below without a check.
    if (treatyToward(step.state, step.targetEmpire, other) < Treaty::TradeAlliance) return;
    // Read before the counters are cleared, so the figure reported is the one that held up to now.
    std::uint32_t const percent = step.rules.tradePercent(step.state, step.targetEmpire, other);
    empireOf(step.state, step.targetEmpire).relations[static_cast<std::size_t>(other.value)].trade_turns = 0;
    Empire& partner = empireOf(step.state, other);
    // The check above covered only the target's relation list; the partner's own list may be
    // shorter.
    if (static_cast<std::size_t>(step.targetEmpire.value) < partner.relations.size()) {
        partner.relations[static_cast<std::size_t>(step.targetEmpire.value)].trade_turns = 0;
    }
    step.done(percent);
}

// Looks at messages in both directions between the two empires and quotes the latest. The message
// itself stays as it was, so neither side loses it.
void interceptMessages(EffectStep& step) {
    EmpireId const target = step.targetEmpire;
    EmpireId const other = step.target.other;
    auto const now = static_cast<std::uint32_t>(step.state.turn);
    Message const* latest = nullptr;
    for (Message const& message : step.state.messages) {
        bool const between = (message.from_empire == target && message.to_empire == other) ||
                             (message.from_empire == other && message.to_empire == target);
        auto const sent = static_cast<std::uint32_t>(message.sent_turn);
        // Keeps messages of this turn and the one before: on turn 12, those of 11 and 12. Adding
        // to the sent turn instead of subtracting from the current one avoids an unsigned wrap on
        // turn 0.
        if (!between || sent + 1U < now) continue;
        // Later turn first, then the higher id among messages of the same turn, so the choice does
        // not depend on the order of the list.
        if (latest == nullptr || sent > static_cast<std::uint32_t>(latest->sent_turn) ||
            (sent == static_cast<std::uint32_t>(latest->sent_turn) && message.id > latest->id)) {
            latest = &message;
        }
    }
    if (latest == nullptr) return;
    step.outcome.lines.push_back(core::format("{} from the {} to the {}{}{}", messageTypeName(latest->type),
                                              empireTitle(step.state, latest->from_empire),
                                              empireTitle(step.state, latest->to_empire),
                                              latest->text.empty() ? "" : ": ", latest->text));
    step.done(1);
}

// Forges a message from the target to the third empire and delivers it at once. The target's
// relations are not touched here; whatever follows from the message comes through its delivery.
void fakeDeclaration(EffectStep& step) {
    GameState& state = step.state;
    Message made;
    // The id is what deliverMessageNow is given below, so the message must be in the list under it
    // before that call.
    made.id = state.next_message_id++;
    made.from_empire = step.targetEmpire;
    made.to_empire = step.target.other;
    made.sent_turn = state.turn;
    made.type = kDeclareWar;
    made.tone = kDemandingTone;
    made.text = core::format("The {} declares war on the {}.", empireTitle(state, made.from_empire),
                             empireTitle(state, made.to_empire));
    made.treaty = static_cast<std::uint8_t>(Treaty::None);
    state.messages.push_back(made);
    // The declarer never hears of its own declaration: the message is planted.
    step.context.deliverMessageNow(made.id, state.phaseTurn(), 0, true);
    // In simultaneous games a second copy joins the list under an id of its own, so the two stay
    // distinct. This one is not delivered here.
    if (state.options.simultaneous) {
        Message copy = made;
        copy.id = state.next_message_id++;
        state.messages.push_back(std::move(copy));
    }
    step.done(1);
}

// The result is the number of messages dropped; the step is done even when that is 0.
void preventMessages(EffectStep& step) {
    step.done(static_cast<std::int64_t>(dropRecentMessages(step.state, step.targetEmpire, step.target.other)));
}

// Reports the target's side of the relation. With no relation on record it names Treaty::None and
// is still done.
void treatyInfo(EffectStep& step) {
    Treaty const treaty = treatyToward(step.state, step.targetEmpire, step.target.other);
    step.outcome.texts.TreatyName = std::string{treatyName(treaty)};
    step.outcome.lines.push_back(core::format("The {} and the {}: {}", empireTitle(step.state, step.targetEmpire),
                                              empireTitle(step.state, step.target.other),
                                              step.outcome.texts.TreatyName));
    step.done(1);
}

// --- Information. ---

void systemInfo(EffectStep& step) {
    // Passes on one system that the target has explored and the thief has not. Without such a
    // system nothing is charted and the step is not done.
    if (step.targetEmpire.isNone() || !step.livingSource()) return;
    GameState& state = step.state;
    Empire const& target = empireOf(state, step.targetEmpire);
    std::optional<SystemId> chosen;
    // Runs from the last system down, so the highest index wins: if the target has explored 2, 5
    // and 9 and the thief 9, system 5 is chosen. Testing i before the decrement ends the loop
    // cleanly at 0 and with no systems at all.
    for (std::size_t i = state.galaxy.systems.size(); i-- > 0 && !chosen.has_value();) {
        SystemId const system{static_cast<std::int32_t>(i)};
        if (target.knowledge.hasExplored(system) && !empireOf(state, step.target.source).knowledge.hasExplored(system)) {
            chosen = system;
        }
    }
    if (!chosen.has_value()) return;
    state.chartSystem(step.target.source, *chosen);
    // Taken after chartSystem, so that nothing this call does to the list can leave the reference
    // dangling.
    std::vector<std::uint8_t>& known = empireOf(state, step.target.source).knowledge.objects_known;
    for (ObjectId const point : state.galaxy.warpPointsIn(*chosen)) {
        auto const index = static_cast<std::uint32_t>(point.value);
        // Passes on just the warp points whose links the target knows, and skips those beyond the
        // end of the thief's list.
        if (target.knowledge.knowsLink(point) && index < known.size()) known[index] = 1;
    }
    step.outcome.texts.setLocation(state, Location{*chosen, Sector{}});
    step.done(1);
}

// The stored resources come from the empire's own record, the other figures from one statistics
// call, so those agree with each other. The score is the result.
void empireInfo(EffectStep& step) {
    if (step.targetEmpire.isNone()) return;
    Resources const& stored = empireOf(step.state, step.targetEmpire).stored;
    EmpireStats const stats = step.rules.empireStatistics(step.state, step.targetEmpire);
    std::vector<std::string>& lines = step.outcome.lines;
    lines.push_back(core::format("Stored resources: {} minerals, {} organics, {} radioactives", stored.minerals,
                                 stored.organics, stored.radioactives));
    lines.push_back(core::format("Production per turn: {} minerals, {} organics, {} radioactives",
                                 stats.production.minerals, stats.production.organics,
                                 stats.production.radioactives));
    lines.push_back(core::format("Research {} and intelligence {} per turn", stats.research, stats.intelligence));
    lines.push_back(core::format("{} planets in {} systems, {}M population", stats.planets, stats.systems,
                                 stats.population));
    lines.push_back(core::format("{} ships, {} bases, {} units", stats.ships, stats.bases, stats.units));
    lines.push_back(core::format("{} technology levels, score {}", stats.tech_levels, stats.score));
    step.done(stats.score);
}

void techLevelInfo(EffectStep& step) {
    // Gathers the areas where the target has a level above 0, then names up to five of them at
    // random. An empire with three such areas has all three named, in random order, and the result
    // is 3.
    if (step.targetEmpire.isNone() || step.rules.techAreas.empty()) return;
    ResearchState const& research = empireOf(step.state, step.targetEmpire).research;
    std::vector<std::uint32_t> areas;
    for (std::size_t area = 0; area < step.rules.techAreas.size(); ++area) {
        if (research.level(area) > 0) areas.push_back(static_cast<std::uint32_t>(area));
    }
    if (areas.empty()) return;
    std::string text;
    std::int64_t named = 0;
    while (named < static_cast<std::int64_t>(kMostTechAreasNamed) && !areas.empty()) {
        auto const pick = static_cast<std::size_t>(step.random.below(areas.size()));
        // Copied out before the erase. Removing each pick keeps an area from being named twice and
        // lets the loop end when fewer than five are known.
        std::uint32_t const area = areas[pick];
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(pick));
        text += core::format("{}{} level {}", named == 0 ? "" : ", ", step.rules.techAreas[area].name,
                             research.level(area));
        ++named;
    }
    step.outcome.lines.push_back(
        core::format("Among the technology of the {}: {}.", empireTitle(step.state, step.targetEmpire), text));
    step.done(named);
}

}  // namespace

// Picks the handler by kind. The check on kinds 36 to 40 is what lets their handlers index the
// target and the third empire without checks of their own; the other handlers test what they need.
// A handler that returns early leaves the step not done.
void reportOutcome(EffectStep& step) {
    // The political kinds all need the target and a living third empire.
    if (step.kind >= 36 && step.kind <= 40 && (step.targetEmpire.isNone() || !step.livingOther())) return;
    switch (step.kind) {
        case 8: shipLocations(step); break;
        case 9: shipConcentrations(step); break;
        case 10: constructionInfo(step); break;
        case 11: stealDesign(step, false); break;
        case 12: stealDesign(step, true); break;
        case 21: planetInfo(step); break;
        case 22: planetLocations(step); break;
        case 31: changePoints(step); break;
        case 32: stealPoints(step); break;
        case 33: stealResearch(step); break;
        case 34: deleteResearchProject(step); break;
        case 35: deleteIntelProject(step); break;
        case 36: disruptTrade(step); break;
        case 37: interceptMessages(step); break;
        case 38: fakeDeclaration(step); break;
        case 39: preventMessages(step); break;
        case 40: treatyInfo(step); break;
        case 41: systemInfo(step); break;
        case 42: empireInfo(step); break;
        case 43: techLevelInfo(step); break;
        default: break;
    }
}

}  // namespace vastrel::game
