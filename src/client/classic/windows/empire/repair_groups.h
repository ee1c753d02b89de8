#pragma once
// The component groups the Repair Priorities window offers to add to the
// empire's repair order.

#include <span>
#include <string>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// The data set's default priorities, then the components' groups in
// component order, each once and none the list holds. Names compare as the
// engine compares a list's names, and a name it would refuse in a list
// (nothing once cleaned, or longer than a listed name may be) is never
// offered: one such name would have the whole list refused.
[[nodiscard]] std::vector<std::string> availableRepairGroups(game::Rules const& rules,
                                                             std::span<std::string const> list);

}  // namespace vastrel::client::classic
