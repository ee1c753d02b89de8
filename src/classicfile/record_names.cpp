/*
 * Joins the trimmed parts of an empire record into display names, leaving out a part that is blank
 * or already there.
 */
#include "classicfile/record_names.h"

#include "classicfile/classic_numbers.h"
#include "game/diplomacy/event_texts.h"

#include <string_view>

namespace vastrel::classicfile {

std::string empireFullName(ClassicEmpireRecord const& r) {
    std::string const name = trimmedBlanks(r.empire_name);
    std::string const type = trimmedBlanks(r.empire_type);
    return trimmedBlanks(game::empireTitle(name, type));
}

std::string leaderFullName(ClassicEmpireRecord const& r) {
    std::string const title = trimmedBlanks(r.leader_title);
    std::string const name = trimmedBlanks(r.leader_name);
    if (title.empty()) return name;
    if (name.empty()) return title;
    // A name that begins with its title as a word has it already.
    std::string_view const held(name);
    // The equality test comes first, so held[title.size()] is read only when the name is longer
    // than the title. With the title "King", "King Tor" stays as it is, but "Kingsley" becomes
    // "King Kingsley".
    if (held == title || (held.starts_with(title) && held[title.size()] == ' ')) return name;
    return title + " " + name;
}

}  // namespace vastrel::classicfile
