#pragma once
// The two modal popups that scrap colony facilities for their refund:
// "Select Facilities" checks single facilities of one colony, "Scrap
// Facility Types" checks whole facility types across the empire's colonies
// (all of them, or the listed ones). Each is a record its window keeps: the
// window calls open once and draw every frame inside its own window, with
// its status text, which reports what was scrapped or the last refusal.
// Every refund shown is the one the Scrap command pays, asked the same way:
// single facilities with Resource Reclamation, whole types without.

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/resources.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

class UiContext;
struct StatusText;

inline constexpr char const* kScrapFacilitiesTitle = "Select Facilities###scrapfacilities";
inline constexpr char const* kScrapTypesTitle = "Scrap Facility Types###scraptypes";

// "{} / {} / {}": minerals, organics and radioactives.
[[nodiscard]] std::string resourceTriple(game::Resources const& amounts);

// "Scrapped {} facilit{} on {}".
[[nodiscard]] std::string scrappedFacilitiesText(std::size_t count, std::string_view planet);
// "Scrapped {} facilit{} of {} type{}".
[[nodiscard]] std::string scrappedTypesText(std::size_t facilities, std::size_t types);

struct ScrapFacilitiesDialog {
    bool openRequest = false;
    game::ObjectId colony;
    std::vector<std::uint8_t> checked;  // per facility slot, non-zero when checked

    // The colony's planet; every check cleared.
    void open(game::ObjectId planet);
    // Every frame, open or not. A colony gone or no longer the current
    // empire's closes the popup without a word.
    void draw(UiContext& ui, StatusText& status);
};

// One facility type summed over the colonies a types dialog takes.
struct ScrapTypeTotal {
    std::uint32_t facility = 0;
    std::int32_t count = 0;     // facilities of the type
    std::int32_t colonies = 0;  // colonies holding at least one
    game::Resources refund;     // of them all, at the setting's percent alone

    friend bool operator==(ScrapTypeTotal const&, ScrapTypeTotal const&) = default;
};

// The empire's colonies in colony order, only those on the listed planets
// unless the list is empty.
[[nodiscard]] std::vector<game::Colony const*> scrapColonies(game::GameState const& state, game::EmpireId empire,
                                                            std::span<game::ObjectId const> planets);
// Their facilities by type, ascending by type id.
[[nodiscard]] std::vector<ScrapTypeTotal> scrapTypeTotals(game::Rules const& rules, game::GameState const& state,
                                                          std::span<game::Colony const* const> colonies);

struct ScrapTypesDialog {
    bool openRequest = false;
    std::vector<game::ObjectId> colonies;     // empty: every colony of the empire
    std::vector<std::uint32_t> checkedTypes;  // in the order they were checked

    // Takes the list; every check cleared.
    void open(std::vector<game::ObjectId> planets);
    // Every frame, open or not. Checked types no longer found among the
    // colonies are dropped.
    void draw(UiContext& ui, StatusText& status);
};

}  // namespace vastrel::client::classic
