/*
 * Adds a member by raising the count and words first, so the word its bit belongs to exists.
 */
#include "classicfile/member_set.h"

#include <limits>

namespace vastrel::classicfile {

void ClassicMemberSet::add(std::size_t member) {
    if (member >= std::numeric_limits<std::uint16_t>::max()) return;
    // Member 32 makes the count 33.
    if (member + 1 > member_count) member_count = static_cast<std::uint16_t>(member + 1);
    if (words.size() < wordsFor(member_count)) words.resize(wordsFor(member_count), 0U);
    words[member / 32] |= std::uint32_t{1} << (member % 32);
}

}  // namespace vastrel::classicfile
