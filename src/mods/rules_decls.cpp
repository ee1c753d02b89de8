/*
 * Searches the declaration lists by name and tests words against the fixed tables of the header.
 * The find methods share one linear search and the word tests another, both comparing exactly.
 */
#include "mods/rules_decls.h"

#include <algorithm>

namespace vastrel::mods {

namespace {

// The result points into the list, so it is valid until that vector is changed or destroyed. With
// repeated names the first one wins.
template <typename Decl>
Decl const* findNamed(std::vector<Decl> const& list, std::string_view name) noexcept {
    auto const found = std::find_if(list.begin(), list.end(), [&](Decl const& decl) { return decl.name == name; });
    return found == list.end() ? nullptr : &*found;
}

bool isOneOf(std::span<std::string_view const> names, std::string_view text) noexcept {
    return std::find(names.begin(), names.end(), text) != names.end();
}

}  // namespace

OptionDecl const* RulesDecls::findOption(std::string_view name) const noexcept { return findNamed(options, name); }
EventDecl const* RulesDecls::findEvent(std::string_view name) const noexcept { return findNamed(events, name); }
VictoryDecl const* RulesDecls::findVictory(std::string_view name) const noexcept { return findNamed(victory, name); }
OrderDecl const* RulesDecls::findOrder(std::string_view name) const noexcept { return findNamed(orders, name); }

// Turning on playersSeeModData is enough to count as declaring rules, even with every list empty.
bool RulesDecls::isEmpty() const noexcept {
    return !playersSeeModData && modules.empty() && options.empty() && orders.empty() && events.empty() &&
           intelProjects.empty() && victory.empty();
}

bool isArgumentType(std::string_view text) noexcept { return isOneOf(argumentTypes, text); }
bool isOrderTarget(std::string_view text) noexcept { return isOneOf(orderTargets, text); }
bool isEventTarget(std::string_view text) noexcept { return isOneOf(eventTargets, text); }

std::string quotedList(std::span<std::string_view const> names) {
    std::string text;
    for (std::string_view const name : names) {
        // Text is empty just before the first name, so two names give "a", "b" without a leading
        // comma.
        if (!text.empty()) text += ", ";
        text += '"';
        text += name;
        text += '"';
    }
    return text;
}

}  // namespace vastrel::mods
