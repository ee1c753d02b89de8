#include "game/model/fleet_name.h"

#include "core/format.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_set>

namespace vastrel::game {
namespace {

constexpr std::array<std::string_view, 10> kWords{"Alpha", "Beta",    "Gamma", "Delta", "Epsilon",
                                                  "Zeta",  "Eta",     "Theta", "Iota",  "Kappa"};

// Numbers up to 10 take one word; above that, the decimal digits of the
// number less one pick the words, so every number up to 1000 has a name of
// its own and larger ones repeat those of 101 and up.
std::string candidateName(std::int64_t number) {
    std::int64_t const digits = number - 1;
    if (number <= 10) {
        return core::format("{} Fleet", kWords[static_cast<std::size_t>(digits)]);
    }
    if (number <= 100) {
        return core::format("{} {} Fleet", kWords[static_cast<std::size_t>(digits / 10 % 10)],
                            kWords[static_cast<std::size_t>(digits % 10)]);
    }
    return core::format("{} {} {} Fleet", kWords[static_cast<std::size_t>(digits / 100 % 10)],
                        kWords[static_cast<std::size_t>(digits / 10 % 10)],
                        kWords[static_cast<std::size_t>(digits % 10)]);
}

constexpr std::int64_t kCandidates = 100000;
// Above 100 the names come round again every 1000 numbers, so once the
// numbers up to 100 and one whole round above are taken, every later
// candidate is taken too: an empire with a thousand default-named fleets
// would otherwise format all 100,000 candidates for each new fleet.
constexpr std::int64_t kCandidatesWorthTrying = 100 + 1000;

}  // namespace

std::string fleetName(GameState const& state, EmpireId empire) {
    Empire const* const owner = state.findEmpire(empire);
    // A counter read from a file may be anything; counting from 0 keeps the
    // words' positions in range.
    std::int64_t const counter = owner != nullptr && owner->fleets_created > 0 ? owner->fleets_created : 0;
    std::unordered_set<std::string_view> taken;
    for (Fleet const& fleet : state.fleets) {
        if (fleet.owner == empire) {
            taken.insert(fleet.name);
        }
    }
    std::int64_t const last = counter + std::min(kCandidates, kCandidatesWorthTrying);
    for (std::int64_t number = counter + 1; number <= last; ++number) {
        std::string name = candidateName(number);
        if (!taken.contains(name)) {
            return name;
        }
    }
    return core::format("Fleet {}", counter + 1);
}

}  // namespace vastrel::game
