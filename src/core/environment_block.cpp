/*
 * Merges overrides into a list of "NAME=value" texts and lays such a list out as one
 * zero-separated UTF-16 block.
 */
#include "core/environment_block.h"

#include "core/text_encoding.h"

#include <algorithm>
#include <string_view>

namespace vastrel::core {
namespace {

bool entryHasName(std::string_view entry, std::string_view name, LetterCase letterCase) {
    // The size test keeps the index in range, and the '=' must follow at once, so "PATH" does not
    // match "PATHEXT=.EXE".
    return entry.size() > name.size() && entry[name.size()] == '=' &&
           equalNames(entry.substr(0, name.size()), name, letterCase);
}

}  // namespace

std::vector<std::string> mergeEnvironment(std::vector<std::string> entries, EnvironmentOverrides const& overrides,
                                          LetterCase letterCase) {
    for (auto const& variable : overrides) {
        std::string const& name = variable.first;
        // Erasing comes before appending, or the new entry would be removed too.
        std::erase_if(entries, [&](std::string const& entry) { return entryHasName(entry, name, letterCase); });
        entries.push_back(name + '=' + variable.second);
    }
    return entries;
}

std::u16string windowsEnvironmentBlock(std::vector<std::string> const& entries) {
    std::u16string block;
    // A block without entries still needs its two closing zeros.
    if (entries.empty()) block += u'\0';
    for (std::string const& entry : entries) {
        block += widenUtf8(entry);
        block += u'\0';
    }
    // Closes the list: "A=1" alone gives five units, the text and two zeros.
    block += u'\0';
    return block;
}

}  // namespace vastrel::core
