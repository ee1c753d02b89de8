/*
 * Walks the empires once in list order and changes the name, leader name or colour of an empire
 * that repeats an earlier one's. The duplicate test looks only at earlier empires, so the first
 * bearer keeps what it has, while the search for a replacement looks at the whole list, so a new
 * value never takes one that a later empire holds. Each change is written in place and is seen by
 * the empires after it.
 */
#include "game/galaxy/empires_apart.h"

#include "core/format.h"
#include "datafile/names.h"
#include "game/names/model_names.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::game {
namespace {

using Text = std::string Empire::*;

bool borne(std::span<Empire const> empires, Text field, std::string_view text) {
    return std::any_of(empires.begin(), empires.end(),
                       [&](Empire const& empire) { return datafile::sameName(empire.*field, text); });
}

bool borneBefore(std::span<Empire const> empires, std::size_t index, Text field) {
    return borne(empires.first(index), field, empires[index].*field);
}

// With "Terran", "Terran", "Terran 2" the second empire becomes "Terran 3", because the third
// already bears "Terran 2", which it then keeps.
std::string numbered(std::span<Empire const> empires, Text field, std::string const& base) {
    for (std::uint64_t n = 2;; ++n) {
        std::string candidate = core::format("{} {}", base, n);
        if (!borne(empires, field, candidate)) return candidate;
    }
}

std::string freeLeader(Rules const& rules, std::span<Empire const> empires, std::string const& base) {
    for (std::string const& name : rules.emperorNames) {
        if (!name.empty() && !borne(empires, &Empire::leader_name, name)) return name;
    }
    return numbered(empires, &Empire::leader_name, base);
}

bool colourBefore(std::span<Empire const> empires, std::size_t index) {
    auto const earlier = empires.first(index);
    return std::any_of(earlier.begin(), earlier.end(),
                       [&](Empire const& empire) { return empire.color == empires[index].color; });
}

// The empire's own colour counts as taken too, which is right because it is known to be a
// duplicate. When a full round of the palette finds nothing free, the empire keeps its shared
// colour.
std::uint32_t freeColour(std::span<Empire const> empires, std::size_t index) {
    for (std::size_t step = 0; step < kEmpirePalette.size(); ++step) {
        std::uint32_t const colour = empireColor(index + step);
        bool const taken = std::any_of(empires.begin(), empires.end(),
                                       [&](Empire const& empire) { return empire.color == colour; });
        if (!taken) return colour;
    }
    return empires[index].color;
}

}  // namespace

void keepEmpiresApart(Rules const& rules, std::span<Empire> empires) {
    // A read-only view of the same elements, not a copy, so the helpers see the changes made in
    // this loop.
    std::span<Empire const> const all(empires.data(), empires.size());
    for (std::size_t i = 0; i < empires.size(); ++i) {
        Empire& empire = empires[i];
        // An empty text is no name of its own: two empires that lack one
        // are told apart by their names.
        if (!empire.name.empty() && borneBefore(all, i, &Empire::name)) {
            empire.name = numbered(all, &Empire::name, empire.name);
        }
        if (!empire.leader_name.empty() && borneBefore(all, i, &Empire::leader_name)) {
            empire.leader_name = freeLeader(rules, all, empire.leader_name);
        }
        if (colourBefore(all, i)) empire.color = freeColour(all, i);
    }
}

}  // namespace vastrel::game
