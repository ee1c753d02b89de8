// The two searches that pick the design a planner builds: the empire's
// newest acceptable design of a type, or made from a template.

#include "datafile/names.h"
#include "game/ai/planning/ai_context.h"

namespace vastrel::game::ai {
namespace {

// The empire's design with the highest created turn among those `admit`
// lets in; the earlier one on a tie.
template <typename Admit>
std::optional<std::int32_t> newestOf(AiContext& context, Admit admit) {
    Empire const* const own = context.self();
    if (own == nullptr) return std::nullopt;
    std::optional<std::int32_t> chosen;
    std::int32_t chosenTurn = 0;
    // A copy: designInfo may grow the cache, never the list, but the list is
    // the empire's and planners may submit designs meanwhile.
    std::vector<std::int32_t> const designs = own->designs;
    for (std::int32_t const id : designs) {
        if (id < 0 || static_cast<std::size_t>(id) >= context.state.designs.size()) continue;
        Design const& design = context.state.designs[static_cast<std::size_t>(id)];
        if (!admit(design)) continue;
        DesignInfo const& info = context.designInfo(id);
        if (!info.stats.problems.empty()) continue;
        if (chosen && design.created_turn <= chosenTurn) continue;
        chosen = id;
        chosenTurn = design.created_turn;
    }
    return chosen;
}

}  // namespace

std::optional<std::int32_t> AiContext::newestDesignOfType(std::string_view typeName, bool allowObsolete) {
    return newestOf(*this, [&](Design const& design) {
        return (allowObsolete || design.obsolete == 0) &&
               datafile::sameName(designInfo(design.id).typeName, typeName);
    });
}

std::optional<std::int32_t> AiContext::newestDesignFromTemplate(std::string_view templateName) {
    return newestOf(*this, [&](Design const& design) {
        return !design.template_name.empty() && datafile::sameName(design.template_name, templateName);
    });
}

}  // namespace vastrel::game::ai
