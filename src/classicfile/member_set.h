#pragma once
// A set of small members (explored and claimed systems, a ship's destroyed
// parts) as the classic files store it: a member count and the 32-bit words
// of a bit vector, member i being bit i % 32 of word i / 32.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vastrel::classicfile {

struct ClassicMemberSet {
    std::uint16_t member_count = 0;
    std::vector<std::uint32_t> words;

    ClassicMemberSet() = default;
    // No members, and the words that many members need.
    explicit ClassicMemberSet(std::uint16_t members) : member_count(members), words(wordsFor(members)) {}

    // The words a member count needs: (members + 31) / 32.
    [[nodiscard]] static constexpr std::size_t wordsFor(std::size_t members) noexcept { return (members + 31) / 32; }

    // The number of members the set can hold.
    [[nodiscard]] std::size_t size() const noexcept { return member_count; }

    // Whether the member's bit is set; false for one beyond the words.
    [[nodiscard]] bool contains(std::size_t member) const noexcept {
        std::size_t const word = member / 32;
        return word < words.size() && ((words[word] >> (member % 32)) & 1U) != 0;
    }

    // Sets the member's bit, raising the member count to member + 1 when it
    // is below; a member above 65,534 is not added.
    void add(std::size_t member);

    friend bool operator==(ClassicMemberSet const&, ClassicMemberSet const&) = default;
};

}  // namespace vastrel::classicfile
