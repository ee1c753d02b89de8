#pragma once
// Fleets looked up by id for a movement run (the day's pass over every
// vehicle asks for the fleet of each vehicle whose fleet differs from the
// one before), as GameState::fleet finds them: a table of every fleet's
// place by id, read inline, each place it gives checked against the list as
// it stands. So the table is kept while the list keeps its length and room,
// as it does through most days of a run, and made again at the first miss
// after the list changed. Where the table would not answer as the search
// does (ids that do not ascend) or would be far longer than the list, and
// for ids it holds no fleet for, the search answers.

#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vastrel::game::movement {

class FleetPlaces {
public:
    // GameState::fleet.
    [[nodiscard]] [[gnu::always_inline]] Fleet* find(GameState& state, FleetId id) {
        // A place below 0, or none (-1), wraps past the length.
        auto const offset = static_cast<std::uint64_t>(std::int64_t{id.value} - firstId_);
        if (offset < table_.size()) [[likely]] {
            auto const place = static_cast<std::uint32_t>(table_[static_cast<std::size_t>(offset)]);
            std::vector<Fleet>& fleets = state.fleets;
            if (place < fleets.size() && fleets[place].id == id) [[likely]] return &fleets[place];
        }
        return miss(state, id);
    }

private:
    [[gnu::noinline]] Fleet* miss(GameState& state, FleetId id) {
        std::vector<Fleet> const& fleets = state.fleets;
        if (!made_ || fleets.size() != takenCount_ || fleets.data() != takenRecords_) {
            make(fleets);
            auto const offset = static_cast<std::uint64_t>(std::int64_t{id.value} - firstId_);
            if (offset < table_.size()) {
                std::int32_t const place = table_[static_cast<std::size_t>(offset)];
                if (place >= 0) return &state.fleets[static_cast<std::size_t>(place)];
            }
        }
        return state.fleet(id);
    }

    // An unusable table is left empty: every look then asks the search.
    void make(std::vector<Fleet> const& fleets) {
        made_ = true;
        takenCount_ = fleets.size();
        takenRecords_ = fleets.data();
        table_.clear();
        firstId_ = 0;
        std::size_t const count = fleets.size();
        if (count == 0) return;
        std::int64_t const first = fleets.front().id.value;
        std::int64_t const span = std::int64_t{fleets.back().id.value} - first + 1;
        if (span <= 0 || span > static_cast<std::int64_t>(8 * count + 1024)) return;
        table_.assign(static_cast<std::size_t>(span), -1);
        std::int64_t before = first - 1;
        for (std::size_t place = 0; place < count; ++place) {
            std::int64_t const value = fleets[place].id.value;
            if (value <= before) {  // not ascending: the search answers
                table_.clear();
                return;
            }
            before = value;
            table_[static_cast<std::size_t>(value - first)] = static_cast<std::int32_t>(place);
        }
        firstId_ = first;
    }

    std::vector<std::int32_t> table_;  // by id less the first, its place in the list, -1 for none
    std::int64_t firstId_ = 0;
    bool made_ = false;
    // The list's length and records as the table was made.
    std::size_t takenCount_ = 0;
    Fleet const* takenRecords_ = nullptr;
};

}  // namespace vastrel::game::movement
