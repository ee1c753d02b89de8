/*
 * Prints the closing table from figures already gathered in the report, one row per name in the
 * report's order, then the totals and the first failure. It computes only the win percentage and
 * the column width itself and takes means, medians and time per turn from the helpers shared with
 * the report files.
 */
#include "tools/sdk/arena_summary.h"

#include "core/text_encoding.h"

#include <algorithm>
#include <string>

namespace vastrel::sdktool {

namespace {

constexpr std::size_t kNarrowest = 8;
constexpr std::size_t kWidest = 40;

// The longest name sets the width, held between the two limits: 3 bytes give 8, 12 give 12 and 60
// give 40.
int playerColumn(ArenaReport const& report) {
    std::size_t width = kNarrowest;
    for (std::string const& name : report.names) width = std::max(width, name.size());
    return static_cast<int>(std::min(width, kWidest));
}

}  // namespace

void printArenaSummary(ArenaReport const& report, std::filesystem::path const& folder, double seconds,
                       std::FILE* out) {
    int const w = playerColumn(report);
    // The widths here must match the row format below; battles, for example, is 9 wide because a
    // row prints 4 digits, a slash and 4 more.
    std::fprintf(out, "\n%-*s %5s %5s %6s %9s %9s %8s %7s %6s %6s %9s %5s %9s %8s %7s\n", w, "player", "games",
                 "wins", "win%", "score", "median", "colonies", "systems", "techs", "ships", "battles", "elim",
                 "fail/fb", "ms/turn", "elo");
    for (std::string const& name : report.names) {
        // Relies on players having an entry for each listed name, as ArenaReport requires.
        ArenaPlayerStats const& s = report.players.find(name)->second;
        // The format pads a short name but does not cut a long one, which would push the row out
        // of line.
        std::string const shown = name.substr(0, static_cast<std::size_t>(w));
        // Counted per game, not per seat: 3 wins in 8 games give 37.5. The test avoids dividing
        // zero by zero.
        double const percent = s.games == 0 ? 0.0 : static_cast<double>(s.wins) * 100.0 / static_cast<double>(s.games);
        std::fprintf(out, "%-*s %5d %5d %5.1f%% %9.0f %9.0f %8.1f %7.1f %6.1f %6.1f %4lld/%-4lld %5d %4lld/%-4lld %8.2f %7.1f\n",
                     w, shown.c_str(), s.games, s.wins, percent, meanOf(s.score), medianOf(s.score),
                     meanOf(s.colonies), meanOf(s.systems), meanOf(s.techLevels), meanOf(s.ships),
                     static_cast<long long>(s.battlesWon), static_cast<long long>(s.battlesLost), s.eliminations,
                     static_cast<long long>(s.failures), static_cast<long long>(s.fallbacks), playerMsPerTurn(s),
                     s.rating);
    }
    std::fprintf(out, "\n%zu games in %.1f s; report in %s (report.json, report.csv, games.csv, over_time.csv)\n",
                 report.games.size(), seconds, core::pathToUtf8(folder).c_str());
    if (!report.failures.empty()) {
        std::fprintf(out, "%zu games failed: %s\n", report.failures.size(), report.failures.front().c_str());
    }
    std::fflush(out);
}

}  // namespace vastrel::sdktool
