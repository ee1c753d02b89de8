// Every gain of a tech level, whatever its cause, goes through
// applyTechLevel, so that mods see each one and the empire hears of the
// level, of the items it makes available and of the areas it opens.

#include "core/format.h"
#include "game/numbers/random.h"
#include "game/queries/rule_subjects.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <limits>

namespace vastrel::game {
namespace {

constexpr std::int32_t kResearchMessages = static_cast<std::int32_t>(LogCategory::Research);
// Tries to find an area for one random gain. A gain found only on one of
// the last two tries (attempts 999 and 1000, counted from 0) is skipped.
constexpr std::int32_t kRandomAreaTries = 1001;
constexpr std::int32_t kFirstSkippedAttempt = 999;

// Stops at the largest 32-bit value, where adding one would overflow.
std::int32_t nextLevel(std::int32_t level) noexcept {
    return level < std::numeric_limits<std::int32_t>::max() ? level + 1 : level;
}

void post(TurnContext& context, EmpireId empire, std::string title, std::string text, std::string subject) {
    context.postMessage(empire, kResearchMessages, std::move(title), std::move(text), std::nullopt,
                        std::move(subject));
}

// Intelligence projects come last in the item numbering. With 10 components, 5 facilities and 3
// vehicle sizes, item 17 is still something to build and item 18 is the first project.
bool isIntelProject(Rules const& rules, std::size_t item) noexcept {
    return item >= rules.components.size() + rules.facilities.size() + rules.vehicleSizes.size();
}

}  // namespace

// Sets the level exactly as given, without holding it to the area's maximum or asking whether the
// area is open; those checks belong to the caller. An unknown empire or area changes nothing and
// posts nothing.
void TurnContext::applyTechLevel(EmpireId empireId, std::uint32_t area, std::int32_t level, std::string_view source) {
    Empire* empire = state->findEmpire(empireId);
    TechArea const* const tech = rules->techArea(area);
    if (empire == nullptr || tech == nullptr) return;
    std::vector<std::int32_t>& levels = empire->research.tech_levels;
    // The empire's list may be shorter than the table of areas. Missing entries become level 0, so
    // the write to levels[area] below has a place to land.
    if (levels.size() < rules->techAreas.size()) levels.resize(rules->techAreas.size(), 0);

    // Availability is read on both sides of the write, with nothing else in between, so every
    // difference comes from this level alone. Taking the second pair after the hook would credit
    // the hook's own changes to this level.
    std::vector<bool> const itemsBefore = rules->itemAvailability(*empire);
    std::vector<bool> const areasBefore = rules->researchableFlags(*state, *empire);
    levels[area] = level;
    std::vector<bool> const itemsAfter = rules->itemAvailability(*empire);
    std::vector<bool> const areasAfter = rules->researchableFlags(*state, *empire);

    // The hook may change the empires, so `empire` and `levels` must not be used from here on. The
    // messages below need only the empire's id, the rules and the lists taken above.
    if (rulesHooks != nullptr) {
        RulesHookArgs args;
        args.empire = empireId;
        args.area = static_cast<std::int32_t>(area);
        args.level = level;
        runRulesHook(RulesHook::TechResearched, args);
    }

    post(*this, empireId, "New Tech Level", core::format("{} is now at level {} ({}).", tech->name, level, source),
         "NewTechLevel");
    for (std::size_t item = 0; item < itemsAfter.size(); ++item) {
        // Only a change from unavailable to available is announced; an item the empire already
        // had, or one it lost, is passed over.
        if (!itemsAfter[item] || itemsBefore[item]) continue;
        std::string_view const name = rules->unlockableItemName(item);
        if (isIntelProject(*rules, item)) {
            post(*this, empireId, core::format("{} Developed", name),
                 core::format("Our agents can now carry out {}, thanks to {} level {}.", name, tech->name, level),
                 developedSubject(*rules, static_cast<std::int32_t>(item)));
        } else {
            post(*this, empireId, core::format("{} Discovered", name),
                 core::format("{} is now available thanks to {} level {}.", name, tech->name, level),
                 developedSubject(*rules, static_cast<std::int32_t>(item)));
        }
    }
    for (std::size_t opened = 0; opened < areasAfter.size(); ++opened) {
        if (!areasAfter[opened] || areasBefore[opened]) continue;
        post(*this, empireId, "New Tech Area Discovered",
             core::format("{} can now be researched, thanks to {} level {}.", rules->techAreas[opened].name,
                          tech->name, level),
             "NewTechArea");
    }
}

// `wanted` is the level to reach, not a number of levels to add, and an empire is never lowered.
// With a maximum of 10, an empire at 8 asked for 12 goes to 10 in one step, so the hook runs once
// and one level message is posted.
void TurnContext::raiseTechLevel(EmpireId empireId, std::uint32_t area, std::int32_t wanted, std::string_view source) {
    Empire const* const empire = state->findEmpire(empireId);
    TechArea const* const tech = rules->techArea(area);
    if (empire == nullptr || tech == nullptr) return;
    std::int32_t const target = std::min(tech->maximumLevel, wanted);
    if (empire->research.level(area) < target && rules->isAreaOpen(*state, *empire, area)) {
        applyTechLevel(empireId, area, target, source);
    }
}

// Gives one level in an open area. False means that the empire or area is unknown or the area is
// closed, and that nothing was changed.
bool TurnContext::analyseTech(EmpireId empireId, std::uint32_t area) {
    Empire const* const empire = state->findEmpire(empireId);
    if (empire == nullptr || rules->techArea(area) == nullptr || !rules->isAreaOpen(*state, *empire, area)) {
        return false;
    }
    applyTechLevel(empireId, area, nextLevel(empire->research.level(area)), "analysis");
    return true;
}

// Each gain picks its area afresh, so one area may rise several times in a single call. A count of
// 0 or less grants nothing.
void TurnContext::grantRandomTechLevels(EmpireId empireId, std::int32_t count, RandomState& random,
                                        std::string_view source) {
    std::size_t const areas = rules->techAreas.size();
    if (areas == 0 || state->findEmpire(empireId) == nullptr) return;
    for (std::int32_t gain = 0; gain < count; ++gain) {
        // A rules hook of an earlier gain may have changed the empires.
        Empire const* const empire = state->findEmpire(empireId);
        if (empire == nullptr) return;
        for (std::int32_t attempt = 0; attempt < kRandomAreaTries; ++attempt) {
            // With a single area no random number is drawn, which leaves the random state as it
            // was for whatever draws next.
            auto const candidate = areas == 1 ? 0U : static_cast<std::uint32_t>(random.below(areas));
            std::int32_t const level = empire->research.level(candidate);
            TechArea const& tech = rules->techAreas[candidate];
            // An unsuitable area costs one try and another is drawn. If every try fails, this gain
            // is lost and the loop goes on to the next.
            if (level >= tech.maximumLevel || !rules->canResearch(*state, *empire, candidate)) continue;
            std::int32_t const target = std::min(tech.maximumLevel, nextLevel(level));
            // The first suitable area settles the gain even when this test refuses it: a closed
            // area uses the gain up and no other is drawn.
            if (attempt < kFirstSkippedAttempt && level < target && rules->isAreaOpen(*state, *empire, candidate)) {
                applyTechLevel(empireId, candidate, target, source);
            }
            // Leaving at once also matters for `empire`, which may be stale after the hook in
            // applyTechLevel; the next gain looks it up again.
            break;
        }
    }
}

}  // namespace vastrel::game
