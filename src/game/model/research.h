#pragma once
// An empire's research and intelligence queues.

#include <cstdint>
#include <vector>

namespace vastrel::game {

struct ResearchItem {
    std::int32_t area = -1;      // tech area index
    std::int64_t progress = 0;   // points spent on its next level

    friend bool operator==(ResearchItem const&, ResearchItem const&) = default;
};

struct ResearchState {
    std::vector<std::int32_t> tech_levels;  // by tech area; never longer than the rules' areas
    std::vector<ResearchItem> queue;
    std::uint8_t spend_evenly = 1;
    std::uint8_t repeat = 0;
    std::vector<std::int32_t> unique_areas;
    std::int64_t points = 0;  // not yet spent

    // Areas beyond the list have not been researched at all.
    [[nodiscard]] std::int32_t level(std::size_t area) const noexcept {
        return area < tech_levels.size() ? tech_levels[area] : 0;
    }

    friend bool operator==(ResearchState const&, ResearchState const&) = default;
};

// One intelligence project under way; -1 for each target that does not apply.
struct IntelItem {
    std::int32_t project = 0;  // intelligence project index
    std::int32_t target_empire = -1;
    std::int32_t target_planet = -1;
    std::int32_t target_vehicle = -1;
    std::int32_t third_empire = -1;
    std::int32_t target_tech = -1;
    std::int64_t progress = 0;

    friend bool operator==(IntelItem const&, IntelItem const&) = default;
};

struct IntelState {
    std::vector<IntelItem> queue;
    std::uint8_t spend_evenly = 1;
    std::uint8_t repeat = 0;
    std::int64_t points = 0;  // not yet spent

    friend bool operator==(IntelState const&, IntelState const&) = default;
};

}  // namespace vastrel::game

namespace vastrel::game {

// The names under which commands and scripts carry the queue entries.
using ResearchProject = ResearchItem;
using IntelProjectOrder = IntelItem;

}  // namespace vastrel::game
