/*
 * Makes changed copies of a list of colony types and leaves the caller's list as it was.
 */
#include "client/classic/windows/parts/colony_type_choice.h"

#include <algorithm>

namespace vastrel::client::classic {

std::vector<std::string> colonyTypeRows(std::span<std::string const> types, std::string const& current) {
    std::vector<std::string> rows(types.begin(), types.end());
    // A current type missing from the list still gets a row, at the top: A, B with current C gives
    // C, A, B.
    if (std::ranges::find(rows, current) == rows.end()) rows.insert(rows.begin(), current);
    return rows;
}

std::vector<std::string> colonyTypesWith(std::span<std::string const> types, std::string const& name) {
    std::vector<std::string> list(types.begin(), types.end());
    // An empty or repeated name, or a full list, returns the copy unchanged.
    if (!name.empty() && std::ranges::find(list, name) == list.end() && list.size() < kMostColonyTypes) {
        list.push_back(name);
    }
    return list;
}

std::vector<std::string> colonyTypesWithout(std::span<std::string const> types, std::string const& name) {
    std::vector<std::string> list(types.begin(), types.end());
    std::erase(list, name);
    return list;
}

}  // namespace vastrel::client::classic
