#include "client/classic/windows/empire/score_texts.h"

#include "core/format.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr std::array<std::string_view, kStatisticCount> kNames{
    "Score", "Resources", "Research", "Intelligence", "Tech Levels", "Systems",
    "Planets", "Population", "Units", "Ships", "Bases",
};

// |x| without overflow at the lowest value.
std::uint64_t magnitude(std::int64_t x) noexcept {
    return x < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(x) : static_cast<std::uint64_t>(x);
}

// The tenths text with a unit letter: thousands below a million either
// way, else the value divided by 1000 as the larger unit.
std::string scaledText(std::int64_t value, char small, char large) {
    if (value > -1'000'000 && value < 1'000'000) return tenthsText(value) + small;
    return tenthsText(value / 1000) + large;
}

// x / 1000 rounded half up to a whole number, with its sign.
std::string wholeThousandsText(std::int64_t x) {
    std::uint64_t const rounded = (magnitude(x) + 500) / 1000;
    return core::format("{}{}", x < 0 && rounded != 0 ? "-" : "", rounded);
}

// The tenths text when it fits, else the same unit without its tenths,
// else (below a million) the larger unit; the last when none fits.
std::string fittedScaled(std::int64_t value, char small, char large, float width) {
    std::vector<std::string> forms{scaledText(value, small, large)};
    if (value > -1'000'000 && value < 1'000'000) {
        forms.push_back(wholeThousandsText(value) + small);
        forms.push_back(tenthsText(value / 1000) + large);
    } else {
        forms.push_back(wholeThousandsText(value / 1000) + large);
    }
    for (std::string& form : forms) {
        if (ImGui::CalcTextSize(form.c_str()).x <= width) return std::move(form);
    }
    return std::move(forms.back());
}

}  // namespace

std::string_view statisticName(std::int32_t statistic) noexcept {
    if (statistic < 0 || statistic >= kStatisticCount) return "?";
    return kNames[static_cast<std::size_t>(statistic)];
}

std::int64_t statisticValue(game::EmpireStats const& stats, std::int32_t statistic) noexcept {
    switch (statistic) {
        case 0: return stats.score;
        case 1: return stats.production.minerals + stats.production.organics + stats.production.radioactives;
        case 2: return stats.research;
        case 3: return stats.intelligence;
        case 4: return stats.tech_levels;
        case 5: return stats.systems;
        case 6: return stats.planets;
        case 7: return stats.population;
        case 8: return stats.units;
        case 9: return stats.ships;
        case 10: return stats.bases;
        default: return 0;
    }
}

std::string tenthsText(std::int64_t x) {
    std::uint64_t const rounded = magnitude(x) + 50;
    return core::format("{}{}.{}", x <= -50 ? "-" : "", rounded / 1000, (rounded / 100) % 10);
}

std::string thousandsText(std::int64_t value) { return scaledText(value, 'K', 'M'); }

std::string billionsText(std::int64_t millions) { return scaledText(millions, 'B', 'T'); }

std::string fittedThousands(std::int64_t value, float width) { return fittedScaled(value, 'K', 'M', width); }

std::string fittedBillions(std::int64_t millions, float width) { return fittedScaled(millions, 'B', 'T', width); }

std::string ordinalText(std::int32_t rank) {
    switch (rank) {
        case 1: return "1st";
        case 2: return "2nd";
        case 3: return "3rd";
        default: return core::format("{}th", rank);
    }
}

std::vector<std::int32_t> denseRanks(std::vector<std::int64_t> const& scores) {
    std::vector<std::int64_t> distinct = scores;
    std::sort(distinct.begin(), distinct.end(), std::greater<>());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    std::vector<std::int32_t> ranks;
    ranks.reserve(scores.size());
    for (std::int64_t const score : scores) {
        auto const at = std::lower_bound(distinct.begin(), distinct.end(), score, std::greater<>());
        ranks.push_back(static_cast<std::int32_t>(at - distinct.begin()) + 1);
    }
    return ranks;
}

std::vector<std::string> shortCountForms(std::int64_t value) {
    struct Unit {
        std::uint64_t size;
        char letter;
    };
    constexpr std::array<Unit, 3> kUnits{{{1'000'000'000, 'B'}, {1'000'000, 'M'}, {1'000, 'k'}}};
    std::uint64_t const v = magnitude(value);
    char const* const sign = value < 0 ? "-" : "";
    std::vector<std::string> forms;
    for (Unit const& unit : kUnits) {
        if (unit.size > v) continue;
        // Tenths only while they add a figure to one or two whole ones.
        if (v / (unit.size / 10) < 100) {
            forms.push_back(core::format("{}{}.{}{}", sign, v / unit.size, (v / (unit.size / 10)) % 10, unit.letter));
        }
        forms.push_back(core::format("{}{}{}", sign, v / unit.size, unit.letter));
    }
    return forms;
}

std::string shortenedCount(std::int64_t value, float width) {
    auto const fits = [width](std::string const& text) { return ImGui::CalcTextSize(text.c_str()).x <= width; };
    std::string whole = core::format("{}", value);
    if (fits(whole)) return whole;
    std::vector<std::string> forms = shortCountForms(value);
    if (forms.empty()) return whole;
    for (std::string& form : forms) {
        if (fits(form)) return std::move(form);
    }
    return std::move(forms.back());
}

}  // namespace vastrel::client::classic
