// Drawing the systems' names from the data set's list.

#include "game/galaxy/system_names.h"

#include "core/format.h"

#include <cstddef>
#include <string_view>

namespace vastrel::game {
namespace {

bool onlyBlanks(std::string_view text) noexcept {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

std::vector<std::string> drawSystemNames(std::span<std::string const> dataSetNames, std::uint32_t wanted,
                                         Random& random, std::vector<std::string>& warnings) {
    std::vector<std::string const*> usable;
    usable.reserve(dataSetNames.size());
    for (std::string const& name : dataSetNames) {
        if (!onlyBlanks(name)) usable.push_back(&name);
    }
    std::size_t const count = usable.size();
    std::vector<bool> used(count, false);
    std::vector<std::string> names;
    names.reserve(wanted);
    std::uint32_t generated = 0;
    for (std::uint32_t number = 1; number <= wanted; ++number) {
        if (number <= count) {
            // Fewer names have been taken than there are, so the search ends
            // on a free one within one round of the list.
            std::size_t at = static_cast<std::size_t>(random.below(count));
            while (used[at]) at = (at + 1) % count;
            used[at] = true;
            names.push_back(*usable[at]);
            continue;
        }
        if (generated == 0) {
            warnings.push_back(core::format("SystemNames.txt has {} names for {} systems; the rest get generated names.",
                                           count, wanted));
        }
        names.push_back(core::format("System {}", ++generated));
    }
    return names;
}

}  // namespace vastrel::game
