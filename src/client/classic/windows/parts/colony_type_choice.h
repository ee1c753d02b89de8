#pragma once
// What the colony type question of a newly founded colony offers and what
// its answers become: the rows (the empire's colony types, the colony's own
// type first when the empire does not list it), and the empire's new list
// after a type is added or deleted. The list the window draws them with
// reports one answer a frame.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vastrel::client::classic {

// The most colony types an empire lists.
inline constexpr std::size_t kMostColonyTypes = 255;

// What the type list reports in a frame.
struct ColonyTypeAnswer {
    enum class Kind : std::uint8_t { None, Chosen, Cancelled, Add, Delete };
    Kind kind = Kind::None;
    std::string name;  // the type chosen, added or deleted
};

[[nodiscard]] std::vector<std::string> colonyTypeRows(std::span<std::string const> types, std::string const& current);

// A copy of the list with the name appended when it is not empty, not
// listed already and the list has room; else the list unchanged.
[[nodiscard]] std::vector<std::string> colonyTypesWith(std::span<std::string const> types, std::string const& name);
// A copy of the list without the name wherever it occurs.
[[nodiscard]] std::vector<std::string> colonyTypesWithout(std::span<std::string const> types, std::string const& name);

}  // namespace vastrel::client::classic
