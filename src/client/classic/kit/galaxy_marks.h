#pragma once
// How every galaxy view draws the quadrant, shared by the main window's
// galaxy panel and the map windows: the size of a view's cells, how a view
// marks a system, which empires the viewer sees in each system and where a
// label goes beside a cell. Nothing here keeps state or draws.

#include "game/model/ids.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vastrel::game {
class Rules;
struct GameState;
}  // namespace vastrel::game

namespace vastrel::client::classic {

// A galaxy view is laid out for this many columns and rows of cells.
inline constexpr std::int32_t kGalaxyColumns = 68;
inline constexpr std::int32_t kGalaxyRows = 47;

// 0xRRGGBB colours of the system marks.
inline constexpr std::uint32_t kExploredGrey = 0xEEEEEE;
inline constexpr std::uint32_t kUnexploredGrey = 0x7E7E7E;
inline constexpr std::uint32_t kMarkYellow = 0xFFFF00;
inline constexpr std::uint32_t kMarkGreen = 0x008000;

struct CellSize {
    std::int32_t width = 1;
    std::int32_t height = 1;
    friend bool operator==(CellSize const&, CellSize const&) = default;
};

// Whole cells of a view of that size, never below 1 on either side.
[[nodiscard]] CellSize galaxyCellSize(std::int32_t width, std::int32_t height) noexcept;

inline constexpr std::uint32_t kMarkDisc = 0;
inline constexpr std::uint32_t kMarkTriangle = 1;
inline constexpr std::uint32_t kMarkMixedDot = 2;

// How a galaxy view marks one system: in the empire's colour when one is
// named, else in `colour`.
struct SystemMark {
    std::uint32_t shape = kMarkDisc;
    std::optional<game::EmpireId> empire;
    std::uint32_t colour = kUnexploredGrey;
    bool mixed = false;
    friend bool operator==(SystemMark const&, SystemMark const&) = default;
};

[[nodiscard]] SystemMark plainSystemMark(bool explored) noexcept;
// One empire present: a disc in its colour; more: a triangle in the
// viewer's colour when the viewer is among them, else in the highest id's.
[[nodiscard]] SystemMark ownerSystemMark(bool explored, std::span<game::EmpireId const> present,
                                         game::EmpireId viewer) noexcept;
[[nodiscard]] SystemMark ownSystemMark(bool explored, bool flagged, game::EmpireId viewer) noexcept;
// Two or more sides give a yellow dot of mixed ownership.
[[nodiscard]] SystemMark sideSystemMark(bool explored, std::span<game::EmpireId const> sides) noexcept;
[[nodiscard]] SystemMark stateSystemMark(bool explored, bool a, bool b) noexcept;

// Per system of the galaxy, in its order, the empires the viewer knows to
// be there: its own and the vehicles it sees this turn first, then its own
// colonies and the foreign ones it detects in systems it explored; each
// empire once, in the order found. All empty for a viewer that is no
// empire of the state.
[[nodiscard]] std::vector<std::vector<game::EmpireId>> systemPresence(game::Rules const& rules,
                                                                      game::GameState const& state,
                                                                      game::EmpireId viewer);

struct LabelCorner {
    double x = 0;
    double y = 0;
    friend bool operator==(LabelCorner const&, LabelCorner const&) = default;
};

// The top-left corner of a label of that size beside the point: right and
// above, right and below, left and above, else left and below, the first
// that stays inside 0..maxX by 0..maxY.
[[nodiscard]] LabelCorner placeLabel(double x, double y, double dx, double dy, double width, double height,
                                     double maxX, double maxY) noexcept;

}  // namespace vastrel::client::classic
