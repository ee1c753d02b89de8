// SetResearch and SetIntel: the research and intelligence queues. The points
// already spent on an entry belong to the engine: a new queue keeps them for
// the entries it still holds, whatever progress the command carries.

#include "core/format.h"
#include "game/commands/dispatch/command_handlers.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game::detail {
namespace {

constexpr std::size_t kMostResearchProjects = 12;
// As many as the Intelligence window shows and the intelligence phase carries
// out; a longer queue would be cut there without a word to its sender.
constexpr std::size_t kMostIntelProjects = 12;

bool isNoneOrBelow(std::int32_t index, std::size_t count) noexcept {
    return index == -1 || static_cast<std::uint32_t>(index) < count;
}

std::optional<std::string> checkResearchArea(Rules const& rules, GameState const& state, Empire const& empire,
                                             std::int32_t area) {
    auto const index = static_cast<std::uint32_t>(area);
    TechArea const* const found = rules.techArea(index);
    if (found == nullptr) return std::string{"Unknown technology"};
    if (!rules.canResearch(state, empire, index)) return core::format("{} cannot be researched", found->name);
    if (empire.research.level(index) >= found->maximumLevel) return core::format("{} is complete", found->name);
    return std::nullopt;
}

std::int64_t researchProgress(ResearchState const& research, std::int32_t area) noexcept {
    auto const found = std::find_if(research.queue.begin(), research.queue.end(),
                                    [&](ResearchItem const& item) { return item.area == area; });
    return found != research.queue.end() ? found->progress : 0;
}

// Every target but the vehicle is an index into the empires, the galaxy or
// the data set; the vehicle is an id, of one that exists when the queue is set.
std::optional<std::string> checkIntelItem(Rules const& rules, GameState const& state, Empire const& empire,
                                          IntelItem const& item) {
    auto const project = static_cast<std::uint32_t>(item.project);
    if (project >= rules.intelProjects.size()) return std::string{"Unknown project"};
    if (!rules.meetsRequirements(empire, rules.intelProjects[project].requirements)) {
        return std::string{"Project not available"};
    }
    if (!isNoneOrBelow(item.target_empire, state.empires.size()) || item.target_empire == empire.id.value) {
        return std::string{"Invalid target"};
    }
    if (!isNoneOrBelow(item.target_planet, state.galaxy.objects.size())) return std::string{"Invalid target planet"};
    if (item.target_vehicle != -1 && state.findVehicle(VehicleId{item.target_vehicle}) == nullptr)
        return std::string{"Invalid target vehicle"};
    if (!isNoneOrBelow(item.third_empire, state.empires.size())) return std::string{"Invalid third empire"};
    if (!isNoneOrBelow(item.target_tech, rules.techAreas.size())) return std::string{"Invalid target technology"};
    return std::nullopt;
}

bool sameProject(IntelItem const& a, IntelItem const& b) noexcept {
    return a.project == b.project && a.target_empire == b.target_empire && a.target_planet == b.target_planet &&
           a.target_vehicle == b.target_vehicle && a.third_empire == b.third_empire && a.target_tech == b.target_tech;
}

// Each old entry passes its progress on once, to the first new entry of the
// same project and targets.
std::vector<IntelItem> keepIntelProgress(std::vector<IntelItem> const& current, std::vector<IntelItem> wanted) {
    std::vector<bool> taken(current.size(), false);
    for (IntelItem& item : wanted) {
        item.progress = 0;
        for (std::size_t i = 0; i < current.size(); ++i) {
            if (!taken[i] && sameProject(current[i], item)) {
                taken[i] = true;
                item.progress = current[i].progress;
                break;
            }
        }
    }
    return wanted;
}

}  // namespace

CommandResult handleCommand(Rules const& rules, GameState& state, EmpireId empire, cmd::SetResearch const& command) {
    Empire* const researcher = state.findEmpire(empire);
    if (researcher == nullptr) return CommandResult::refused("Unknown empire");
    if (command.queue.size() > kMostResearchProjects) {
        return CommandResult::refused(core::format("At most {} research projects", kMostResearchProjects));
    }
    for (ResearchItem const& item : command.queue) {
        if (auto problem = checkResearchArea(rules, state, *researcher, item.area)) {
            return CommandResult::refused(std::move(*problem));
        }
    }

    std::vector<ResearchItem> queue;
    for (ResearchItem const& item : command.queue) {
        bool const listed = std::any_of(queue.begin(), queue.end(),
                                        [&](ResearchItem const& kept) { return kept.area == item.area; });
        if (!listed) queue.push_back(ResearchItem{item.area, researchProgress(researcher->research, item.area)});
    }
    researcher->research.queue = std::move(queue);
    researcher->research.spend_evenly = command.evenly ? 1 : 0;
    researcher->research.repeat = command.repeat ? 1 : 0;
    return CommandResult::success();
}

CommandResult handleCommand(Rules const& rules, GameState& state, EmpireId empire, cmd::SetIntel const& command) {
    Empire* const spymaster = state.findEmpire(empire);
    if (spymaster == nullptr) return CommandResult::refused("Unknown empire");
    if (!command.queue.empty() && !state.options.allow_intel) {
        return CommandResult::refused("Intelligence is disabled in this game");
    }
    if (command.queue.size() > kMostIntelProjects) {
        return CommandResult::refused(core::format("At most {} intelligence projects", kMostIntelProjects));
    }
    for (IntelItem const& item : command.queue) {
        if (auto problem = checkIntelItem(rules, state, *spymaster, item)) {
            return CommandResult::refused(std::move(*problem));
        }
    }

    spymaster->intelligence.queue = keepIntelProgress(spymaster->intelligence.queue, command.queue);
    spymaster->intelligence.spend_evenly = command.evenly ? 1 : 0;
    spymaster->intelligence.repeat = command.repeat ? 1 : 0;
    return CommandResult::success();
}

}  // namespace vastrel::game::detail
