#pragma once
// Fleets looked up by id while nothing adds, removes or reorders them (the
// day's pass over every vehicle asks for the fleet of each vehicle whose
// fleet differs from the one before). A fleet at the place its id guesses is
// found there, as GameState::fleet finds it; where the ids have gaps, the
// others are found in a table of every fleet's place by id, made at the
// first miss, rather than by a search for each. Where the table would not
// answer as the search does (ids that do not ascend) or would be far longer
// than the list, the search answers.

#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vastrel::game::movement {

class FleetPlaces {
public:
    // `table` is the caller's room for the table, kept from pass to pass.
    FleetPlaces(GameState& state, std::vector<std::int32_t>& table) noexcept
        : state_(state), table_(table), first_(state.fleets.data()), count_(state.fleets.size()),
          firstId_(state.fleets.empty() ? 0 : first_->id.value) {}

    // GameState::fleet.
    [[nodiscard]] [[gnu::always_inline]] Fleet* find(FleetId id) {
        // A place below 0 wraps past the length.
        auto const place = static_cast<std::uint64_t>(std::int64_t{id.value} - firstId_);
        if (place < count_ && first_[place].id == id) [[likely]] return first_ + place;
        return miss(id);
    }

private:
    [[gnu::noinline]] Fleet* miss(FleetId id) {
        if (!made_) make();
        if (!usable_) return state_.fleet(id);
        std::int64_t const offset = std::int64_t{id.value} - firstId_;
        if (offset < 0 || offset >= static_cast<std::int64_t>(table_.size())) return nullptr;
        std::int32_t const place = table_[static_cast<std::size_t>(offset)];
        return place < 0 ? nullptr : first_ + place;
    }

    void make() {
        made_ = true;
        usable_ = false;
        if (count_ == 0) return;
        std::int64_t const span = std::int64_t{first_[count_ - 1].id.value} - firstId_ + 1;
        if (span <= 0 || span > static_cast<std::int64_t>(8 * count_ + 1024)) return;
        table_.assign(static_cast<std::size_t>(span), -1);
        std::int64_t before = firstId_ - 1;
        for (std::size_t place = 0; place < count_; ++place) {
            std::int64_t const value = first_[place].id.value;
            if (value <= before) return;  // not ascending: the search answers
            before = value;
            table_[static_cast<std::size_t>(value - firstId_)] = static_cast<std::int32_t>(place);
        }
        usable_ = true;
    }

    GameState& state_;
    std::vector<std::int32_t>& table_;
    Fleet* first_;
    std::size_t count_;
    std::int64_t firstId_;
    bool made_ = false;
    bool usable_ = false;
};

}  // namespace vastrel::game::movement
