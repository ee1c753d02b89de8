#pragma once
// The forces of a space battle by owner: ships and units counted by hull
// and up to five planets, each with how many are in the battle now and how
// many have gone since it began. Fed from a battle being fought (its live
// pieces) or a recorded one as it plays (the playback's piece states); the
// first count after a reset remembers what each owner had, later counts
// only remake the lines, so a loss is the most seen less the number now.
// Draws nothing.

#include "client/classic/windows/combat/combat_playback.h"
#include "game/model/battle_record.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game {
struct GameState;
class Rules;
}  // namespace vastrel::game

namespace vastrel::game::combat {
struct PieceView;
}

namespace vastrel::client::classic {

class CombatForces {
public:
    struct Group {
        std::int32_t owner = -1;
        // (hull index, the most of it seen), ascending by hull.
        std::vector<std::pair<std::int32_t, std::int32_t>> hulls;
        std::vector<std::string> planets;  // in the order first met, at most five
    };

    struct Line {
        std::string name;
        std::int32_t current = 0;
        std::int32_t lost = 0;
        friend bool operator==(Line const&, Line const&) = default;
    };

    struct Row {
        std::int32_t owner = -1;
        std::vector<Line> lines;  // the hulls, then the planets
        friend bool operator==(Row const&, Row const&) = default;
    };

    static constexpr std::size_t kPlanetsKept = 5;

    void clear();
    void resetFromPieces(game::Rules const& rules, game::GameState const& state,
                         std::span<game::combat::PieceView const> pieces);
    void updateFromPieces(game::Rules const& rules, game::GameState const& state,
                          std::span<game::combat::PieceView const> pieces);
    void resetFromPlayback(game::Rules const& rules, game::GameState const& state, game::BattleRecord const& record,
                           std::span<CombatPlayback::PieceState const> states);
    void updateFromPlayback(game::Rules const& rules, game::GameState const& state, game::BattleRecord const& record,
                            std::span<CombatPlayback::PieceState const> states);

    [[nodiscard]] bool setUp() const noexcept { return setUp_; }
    [[nodiscard]] std::vector<Row> const& rows() const noexcept { return rows_; }
    [[nodiscard]] std::vector<Group> const& groups() const noexcept { return groups_; }

private:
    // One count, thrown away once the rows are made. Owners and hulls
    // order as unsigned numbers.
    struct Counts {
        std::map<std::pair<std::uint32_t, std::uint32_t>, std::int64_t> hulls;
        std::map<std::uint32_t, std::vector<std::string>> planets;
    };

    [[nodiscard]] static Counts countPieces(game::Rules const& rules, game::GameState const& state,
                                            std::span<game::combat::PieceView const> pieces);
    [[nodiscard]] static Counts countPlayback(game::Rules const& rules, game::GameState const& state,
                                              game::BattleRecord const& record,
                                              std::span<CombatPlayback::PieceState const> states);
    void setGroups(Counts const& counts);
    void buildRows(game::Rules const& rules, Counts const& counts);

    std::vector<Group> groups_;
    std::vector<Row> rows_;
    bool setUp_ = false;
};

}  // namespace vastrel::client::classic
