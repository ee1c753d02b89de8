// The Game Setup screen's initial page and its summary line.
#include "client/classic/front/game_setup_screen.h"
#include "client/classic/front/quadrant_page.h"
#include "client/classic/new_game/random_empires.h"

#include "core/format.h"
#include "game/galaxy/galaxy_queries.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cctype>

namespace vastrel::client::classic {
namespace {

// Keeps ASCII letters and digits and lowers the case, so "Game Settings" and "game-settings" both
// become "gamesettings". Other bytes are dropped, and text made only of them gives an empty name.
std::string normalisedName(std::string_view text) {
    std::string name;
    for (char const c : text) {
        auto const byte = static_cast<unsigned char>(c);
        if (byte >= 'A' && byte <= 'Z') {
            name += static_cast<char>(byte - 'A' + 'a');
        } else if ((byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')) {
            name += c;
        }
    }
    return name;
}

// Starts with a comma so that it can be appended to the summary: limits of 3 and 3 give ", 3
// random computer", limits of 2 and 5 give ", 2-5 random computer".
std::string randomEmpiresText(game::Rules const& rules, bool neutral, std::int32_t level) {
    EmpireCountRange const range = randomEmpireLimits(rules, neutral, level);
    char const* const kind = neutral ? "neutral" : "computer";
    if (range.minimum == range.maximum) return core::format(", {} random {}", range.minimum, kind);
    return core::format(", {}-{} random {}", range.minimum, range.maximum, kind);
}

}  // namespace

InitialSetupPage initialSetupPage(std::string_view text) {
    InitialSetupPage chosen;
    // Tested on the raw text, before case and punctuation are removed, so only a lower-case
    // "empire" at the start leads here.
    if (text.size() > 5 && text.starts_with("empire")) {
        chosen.empireSetup = true;
        std::size_t const colon = text.find(':');
        // "empire:traits" sets the page to "traits", while plain "empire" leaves empirePage at its
        // default.
        if (colon != std::string_view::npos) chosen.empirePage = std::string(text.substr(colon + 1));
        return chosen;
    }
    std::string const wanted = normalisedName(text);
    // Every name starts with an empty text, so without this return the second loop would pick the
    // first page.
    if (wanted.empty()) return chosen;
    // Whole names are tried before beginnings, so a name that also begins an earlier page's name
    // still finds its own page. The index is cast to the enum, so the names must stay in enum
    // order.
    for (std::size_t page = 0; page < kGameSetupPageNames.size(); ++page) {
        if (normalisedName(kGameSetupPageNames[page]) == wanted) {
            chosen.page = static_cast<GameSetupPage>(page);
            return chosen;
        }
    }
    // With several matching beginnings, the first page in the list wins; with none, the default
    // page is returned.
    for (std::size_t page = 0; page < kGameSetupPageNames.size(); ++page) {
        if (normalisedName(kGameSetupPageNames[page]).starts_with(wanted)) {
            chosen.page = static_cast<GameSetupPage>(page);
            return chosen;
        }
    }
    return chosen;
}

std::string setupSummary(game::Rules const& rules, NewGameForm const& form) {
    auto const humans = std::count_if(form.empires.begin(), form.empires.end(),
                                      [](game::EmpireSetup const& empire) { return empire.kind == game::kEmpireHuman; });
    // Every listed empire that is not human counts as a computer one. The plural follows this
    // number alone: 2 and 1 give "2 human and 1 computer empire listed".
    auto const others = static_cast<std::ptrdiff_t>(form.empires.size()) - humans;
    std::string text = core::format("{} human and {} computer empire{} listed", humans, others, others == 1 ? "" : "s");
    if (form.randomComputerEmpires) text += randomEmpiresText(rules, false, form.randomComputerLevel);
    if (form.randomNeutralEmpires) text += randomEmpiresText(rules, true, form.randomNeutralLevel);
    // A chosen map decides the system count first, then a fixed number of at least 1; otherwise
    // the range for the quadrant size is shown.
    if (form.map) {
        text += core::format("; the map {} ({} systems).", form.map->name, form.map->galaxy.systems.size());
    } else if (form.options.systems >= 1) {
        text += core::format("; {} systems.", form.options.systems);
    } else {
        game::SystemCountRange const range = systemsForSize(rules, form.options.quadrant_size);
        text += core::format("; {} to {} systems.", range.smallest, range.largest);
    }
    if (humans > 1) text += " Humans take turns on this computer (hotseat).";
    return text;
}

}  // namespace vastrel::client::classic
