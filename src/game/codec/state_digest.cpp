/*
 * Hashes a game state, whole or section by section, so that two states can be compared by numbers
 * and their differences named. The hasher stands where a writer would, so the digests follow the
 * codec's own layout at the current format.
 */
#include "game/codec/state_digest.h"

namespace vastrel::game {

namespace {

constexpr std::array<std::string_view, kDigestSectionCount> kSectionNames{
    "date and options", "galaxy", "colonies", "empires",        "designs",     "vehicles", "fleets",
    "messages",         "events", "battles",  "counters",       "random numbers", "player turn", "map",
};
// A list with too few names would still compile and end in empty ones; this catches it.
static_assert(kSectionNames.back() == "map");

}  // namespace

std::span<std::string_view const> digestSectionNames() noexcept { return kSectionNames; }

std::uint64_t stateDigest(GameState const& state) {
    StateHasher hasher(kCurrentFormat);
    writeRecord(hasher, state);
    return hasher.value();
}

std::vector<std::uint64_t> sectionDigests(GameState const& state) {
    std::vector<std::uint64_t> digests;
    digests.reserve(kDigestSectionCount);
    for (std::size_t section = 0; section < kDigestSectionCount; ++section) {
        // A fresh hasher for each section keeps a difference in one out of the digests after it.
        StateHasher hasher(kCurrentFormat);
        writeWith(hasher, state,
                  [section](auto& io, GameState& s) { describeSection(io, s, section); });
        digests.push_back(hasher.value());
    }
    return digests;
}

std::vector<std::string> differingSections(std::span<std::uint64_t const> first,
                                           std::span<std::uint64_t const> second) {
    // Lists of another length cannot be matched to the names by index.
    if (first.size() != kDigestSectionCount || second.size() != kDigestSectionCount) return {"everything"};
    std::vector<std::string> names;
    for (std::size_t i = 0; i < kDigestSectionCount; ++i) {
        if (first[i] != second[i]) names.emplace_back(kSectionNames[i]);
    }
    return names;
}

}  // namespace vastrel::game
