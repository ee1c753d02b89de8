/*
 * Chooses the best facility or component an empire qualifies for, and thins lists of table numbers
 * to the last of each run of a family. Results are positions in the rules' tables, not records, so
 * they hold only while the table order stays put. The three searches pass over records whose
 * requirements the empire does not meet and return nothing when none is left. They differ in
 * ranking: by numeral, by table position or by the strength of an ability.
 */
#include "game/rules/rules.h"

namespace vastrel::game {
namespace {

// The numbers of `numbers` that end a run of one family, in order; a
// number that names no record ends no run and is left out.
template <typename Record>
std::vector<std::uint32_t> lastOfEachFamily(std::vector<Record> const& table, std::span<std::uint32_t const> numbers,
                                            std::int32_t Record::*family) {
    std::vector<std::uint32_t> kept;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] >= table.size()) continue;
        // Only neighbours are compared: families 1, 1, 2, 1 keep the second, third and fourth
        // numbers. The bound test must come before the next number indexes the table.
        bool const last = i + 1 == numbers.size() || numbers[i + 1] >= table.size() ||
                          table[numbers[i + 1]].*family != table[numbers[i]].*family;
        if (last) kept.push_back(numbers[i]);
    }
    return kept;
}

}  // namespace

std::optional<std::uint32_t> Rules::bestFacility(Empire const& empire, std::int32_t family) const noexcept {
    std::optional<std::uint32_t> best;
    for (std::uint32_t i = 0; i < facilities.size(); ++i) {
        Facility const& candidate = facilities[i];
        if (candidate.family != family || !meetsRequirements(empire, candidate.requirements)) continue;
        // Strictly greater, so the first of equal numerals stays.
        if (!best || candidate.romanNumeral > facilities[*best].romanNumeral) best = i;
    }
    return best;
}

std::optional<std::uint32_t> Rules::latestComponent(Empire const& empire, std::int32_t family) const noexcept {
    // Walks back from the end, so the first match is the one latest in the table; an empty table
    // skips the loop.
    for (std::size_t i = components.size(); i-- > 0;) {
        Component const& candidate = components[i];
        if (candidate.family == family && meetsRequirements(empire, candidate.requirements))
            return static_cast<std::uint32_t>(i);
    }
    return std::nullopt;
}

std::vector<std::uint32_t> Rules::lastOfEachFacilityFamily(std::span<std::uint32_t const> numbers) const {
    return lastOfEachFamily(facilities, numbers, &Facility::family);
}

std::vector<std::uint32_t> Rules::lastOfEachComponentFamily(std::span<std::uint32_t const> numbers) const {
    return lastOfEachFamily(components, numbers, &Component::family);
}

std::optional<std::uint32_t> Rules::bestFacilityWith(Empire const& empire, AbilityType kind) const noexcept {
    // Yards and spaceports have no strength of their own: the most advanced
    // one is the one that needs the most research.
    bool const byResearch = kind == AbilityType::SpaceYard || kind == AbilityType::Spaceport;
    std::optional<std::uint32_t> best;
    std::int64_t bestValue = 0;
    for (std::uint32_t i = 0; i < facilities.size(); ++i) {
        Facility const& candidate = facilities[i];
        AbilityList const abilities = abilitiesOfFacility(i);
        if (!meetsRequirements(empire, candidate.requirements) || !hasAbility(abilities, kind)) continue;
        std::int64_t value = 0;
        if (byResearch) {
            // Requirements at levels 3 and 2 count as 5.
            for (TechRequirement const& requirement : candidate.requirements) value += requirement.level;
        } else {
            value = maxAbility(abilities, kind);
        }
        // On a tie the later facility wins, unlike in bestFacility. Testing best first lets an
        // opening candidate of negative value in.
        if (!best || value >= bestValue) {
            best = i;
            bestValue = value;
        }
    }
    return best;
}

}  // namespace vastrel::game
