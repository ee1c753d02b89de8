#pragma once
// Where the records of a list kept in id order stand, for a pass that looks
// up many of them by id in a long game: removals there have left so many
// gaps that the place an id is first tried at mostly misses, and each miss
// costs a binary search. For every block of kBlockIds ids the table holds
// the place of the first record at or past the block's first id, so a
// look-up reads one or two entries and the few records of its block. An
// answer is always a record with the id, so a list changed since the table
// was made still gives the plain look-up's answer once that is asked.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vastrel::game {

template <typename Record>
class IdPlaces {
public:
    // The table for the list as it stands; none where its ids spread too
    // far for a table of that many entries.
    void take(std::vector<Record> const& records) {
        starts_.clear();
        first_ = 0;
        if (records.empty()) return;
        std::int64_t const first = records.front().id.value;
        std::int64_t const span = std::int64_t{records.back().id.value} - first + 1;
        auto const size = static_cast<std::int64_t>(records.size());
        if (span <= 0 || span > kMostIdsPerRecord * size + kMostIdsBesides) return;
        first_ = first;
        auto const blocks = static_cast<std::size_t>((span + kBlockIds - 1) / kBlockIds);
        starts_.resize(blocks + 1);
        std::size_t at = 0;
        for (std::size_t block = 0; block <= blocks; ++block) {
            std::int64_t const from = first + static_cast<std::int64_t>(block) * kBlockIds;
            while (at < records.size() && records[at].id.value < from) ++at;
            starts_[block] = static_cast<std::uint32_t>(at);
        }
    }

    // The record with the id among those of its block where the table
    // placed them, else null: the caller then asks the plain look-up.
    template <typename IdType>
    [[nodiscard]] Record const* find(std::vector<Record> const& records, IdType id) const noexcept {
        auto const offset = static_cast<std::uint64_t>(std::int64_t{id.value} - first_);
        auto const block = static_cast<std::size_t>(offset / kBlockIds);
        if (block + 1 >= starts_.size()) return nullptr;
        std::size_t const end = std::min<std::size_t>(starts_[block + 1], records.size());
        for (std::size_t at = starts_[block]; at < end; ++at) {
            if (records[at].id == id) return &records[at];
        }
        return nullptr;
    }
    template <typename IdType>
    [[nodiscard]] Record* find(std::vector<Record>& records, IdType id) const noexcept {
        return const_cast<Record*>(find(static_cast<std::vector<Record> const&>(records), id));
    }

private:
    static constexpr std::int64_t kBlockIds = 8;
    // At most this many ids a record, and this many besides: beyond, the
    // table is not made and every look-up is the plain one.
    static constexpr std::int64_t kMostIdsPerRecord = 64;
    static constexpr std::int64_t kMostIdsBesides = 1 << 16;

    std::vector<std::uint32_t> starts_;  // by block, and one past the last
    std::int64_t first_ = 0;
};

}  // namespace vastrel::game
