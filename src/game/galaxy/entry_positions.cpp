// Where in its system a system type's entry puts its object: the Position
// texts Ring, Coord, Same and Circle Radius, and random free sectors for
// anything else.

#include "game/galaxy/system_contents.h"

#include "core/format.h"
#include "game/galaxy/galaxy_builder.h"
#include "game/galaxy/galaxy_queries.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

constexpr int kRingAttempts = 101;
constexpr std::int64_t kLargestNumber = 99999;
constexpr std::int32_t kOuterRing = 7;

enum class Form : std::uint8_t { Ring, Coord, Same, Circle, Unrecognised };

struct Word {
    std::string_view text;  // lower case
    Form form;
};

// Tried in this order; the first found anywhere in the text decides.
constexpr Word kWords[] = {
    {"ring", Form::Ring},
    {"coord", Form::Coord},
    {"same", Form::Same},
    {"circle radius", Form::Circle},
};

std::string lowered(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// The run of digits from the first digit at or after `from` (and before
// `end`), taken while the number stays at most 99999; none without a digit.
std::optional<std::int64_t> numberFrom(std::string_view text, std::size_t from,
                                       std::size_t end = std::string_view::npos) {
    end = std::min(end, text.size());
    std::size_t at = from;
    while (at < end && !isDigit(text[at])) ++at;
    if (at >= end) return std::nullopt;
    std::int64_t number = 0;
    for (; at < text.size() && isDigit(text[at]); ++at) {
        std::int64_t const next = number * 10 + (text[at] - '0');
        if (next > kLargestNumber) break;
        number = next;
    }
    return number;
}

Sector sectorAt(std::int64_t x, std::int64_t y) noexcept {
    return Sector{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)};
}

bool isUsed(GalaxyBuilder const& builder, Sector sector) {
    return std::find(builder.usedSectors.begin(), builder.usedSectors.end(), sector) != builder.usedSectors.end();
}

// One attempt on ring r (2 to 7): a side of the square from 7 - r to r + 5
// and a place along it.
Sector ringAttempt(Random& random, std::int32_t ring) {
    std::uint64_t const d1 = random.next();
    std::uint64_t const d2 = random.next();
    auto const t = static_cast<std::int32_t>(random.below(static_cast<std::uint64_t>(2 * ring - 1)));
    std::int32_t const along = 7 - ring + t;
    std::int32_t const side = (d2 % 2 != 0) ? ring + 5 : 7 - ring;
    return (d1 % 2 != 0) ? sectorAt(side, along) : sectorAt(along, side);
}

// Ring 0 is anywhere inside the edge; rings 2 to 7 are square borders about
// the centre. A used sector is drawn anew, up to 101 attempts in all.
Sector ringSector(GalaxyBuilder& builder, std::int32_t ring) {
    Sector sector;
    for (int attempt = 0; attempt < kRingAttempts; ++attempt) {
        if (ring == 0) {
            auto const x = static_cast<std::int64_t>(1 + builder.random.below(11));
            auto const y = static_cast<std::int64_t>(1 + builder.random.below(11));
            sector = sectorAt(x, y);
        } else {
            sector = ringAttempt(builder.random, ring);
        }
        if (!isUsed(builder, sector)) break;
    }
    return sector;
}

// Every unused sector whose distance from the centre lies in [N, N + 1),
// in row order; (0, 0) when there is none.
Sector circleSector(GalaxyBuilder& builder, std::int64_t radius) {
    std::int64_t const inner = radius * radius;
    std::int64_t const outer = (radius + 1) * (radius + 1);
    std::vector<Sector> candidates;
    for (std::int64_t y = 0; y < kSectorGridSize; ++y) {
        for (std::int64_t x = 0; x < kSectorGridSize; ++x) {
            std::int64_t const squared = (x - 6) * (x - 6) + (y - 6) * (y - 6);
            Sector const sector = sectorAt(x, y);
            if (squared >= inner && squared < outer && !isUsed(builder, sector)) candidates.push_back(sector);
        }
    }
    if (candidates.empty()) return Sector{0, 0};
    return candidates[builder.random.below(candidates.size())];
}

Sector randomFreeSector(GalaxyBuilder& builder, std::uint32_t system) {
    std::vector<Sector> const free =
        freeSectors(builder.galaxy, SystemId{static_cast<std::int32_t>(system)});
    if (!free.empty()) return free[builder.random.below(free.size())];
    auto const x = static_cast<std::int64_t>(builder.random.below(kSectorGridSize));
    auto const y = static_cast<std::int64_t>(builder.random.below(kSectorGridSize));
    return sectorAt(x, y);
}

}  // namespace

Sector entrySector(GalaxyBuilder& builder, std::uint32_t system, std::string_view position,
                   std::span<Sector const> slots) {
    std::string const lower = lowered(position);
    Form form = Form::Unrecognised;
    std::size_t after = 0;  // just past the deciding word
    for (Word const& word : kWords) {
        std::size_t const at = lower.find(word.text);
        if (at == std::string::npos) continue;
        form = word.form;
        after = at + word.text.size();
        break;
    }
    std::string const& name = builder.galaxy.systems[system].name;
    switch (form) {
        case Form::Ring: {
            // Only the first digit counts: "Ring10" is ring 1.
            std::size_t digit = after;
            while (digit < lower.size() && !isDigit(lower[digit])) ++digit;
            if (digit >= lower.size()) break;
            std::int32_t ring = lower[digit] - '0';
            if (ring == 1) return Sector{kSectorCentre, kSectorCentre};
            if (ring > kOuterRing) {
                builder.warnings.push_back(
                    core::format("System '{}': position '{}' is beyond the grid; using Ring 7.", name, position));
                ring = kOuterRing;
            }
            return ringSector(builder, ring);
        }
        case Form::Coord: {
            std::size_t const comma = lower.find(',', after);
            if (comma == std::string::npos) break;
            std::optional<std::int64_t> const x = numberFrom(lower, after, comma);
            std::optional<std::int64_t> const y = numberFrom(lower, comma + 1);
            if (!x || !y || *x > kSectorMax || *y > kSectorMax) break;
            return sectorAt(*x, *y);
        }
        case Form::Same: {
            std::optional<std::int64_t> const entry = numberFrom(lower, after);
            if (!entry || *entry == 0 || *entry > static_cast<std::int64_t>(slots.size())) return Sector{0, 0};
            return slots[static_cast<std::size_t>(*entry - 1)];
        }
        case Form::Circle: {
            std::optional<std::int64_t> const radius = numberFrom(lower, after);
            if (!radius) break;
            return circleSector(builder, *radius);
        }
        case Form::Unrecognised:
            break;
    }
    builder.warnings.push_back(
        core::format("System '{}': unrecognized position '{}'; placed randomly.", name, position));
    return randomFreeSector(builder, system);
}

}  // namespace vastrel::game
