#pragma once
// The small status marks of the report panels: which icons of the general
// sheet's 20-pixel row a vehicle, a colony, a planet or a fleet shows, in the
// order they are drawn. Everything here reads the rules' own answers
// (abilities, supply, space yards, breathing); none is decided here.

#include "game/model/cargo.h"
#include "game/model/colony.h"
#include "game/model/fleet.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/vehicle.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// Icon n is cell n + 1 of the general sheet's 20-pixel icons. The marks of
// one thing, in their order, held in place: list rows ask for them every
// frame, and a row's marks are never more than the kinds of mark there are.
class StatusIcons {
public:
    static constexpr std::size_t kCapacity = 24;
    using value_type = std::uint32_t;
    using const_iterator = std::uint32_t const*;
    using iterator = const_iterator;

    StatusIcons() = default;
    StatusIcons(std::initializer_list<std::uint32_t> icons) noexcept {
        for (std::uint32_t const icon : icons) push_back(icon);
    }

    // Ignored once full.
    void push_back(std::uint32_t icon) noexcept {
        if (size_ < kCapacity) icons_[size_++] = icon;
    }
    // Only ever shortens.
    void resize(std::size_t size) noexcept {
        if (size < size_) size_ = size;
    }

    [[nodiscard]] std::size_t size() const noexcept { return size_; }
    [[nodiscard]] bool empty() const noexcept { return size_ == 0; }
    [[nodiscard]] std::uint32_t const* data() const noexcept { return icons_.data(); }
    [[nodiscard]] std::uint32_t const* begin() const noexcept { return icons_.data(); }
    [[nodiscard]] std::uint32_t const* end() const noexcept { return icons_.data() + size_; }
    [[nodiscard]] std::uint32_t operator[](std::size_t at) const noexcept { return icons_[at]; }

    friend bool operator==(StatusIcons const& a, StatusIcons const& b) noexcept {
        if (a.size_ != b.size_) return false;
        for (std::size_t at = 0; at < a.size_; ++at) {
            if (a.icons_[at] != b.icons_[at]) return false;
        }
        return true;
    }

private:
    std::array<std::uint32_t, kCapacity> icons_{};
    std::size_t size_ = 0;
};

namespace status_icon {
inline constexpr std::uint32_t kSpaceYard = 0;
inline constexpr std::uint32_t kRepeats = 2;
inline constexpr std::uint32_t kSentry = 3;
inline constexpr std::uint32_t kLowSupply = 4;
inline constexpr std::uint32_t kNoSupply = 5;
inline constexpr std::uint32_t kMothballed = 6;
inline constexpr std::uint32_t kCloaked = 9;
inline constexpr std::uint32_t kMinister = 10;
inline constexpr std::uint32_t kRepairs = 11;
inline constexpr std::uint32_t kBuilding = 12;
inline constexpr std::uint32_t kRuins = 15;
inline constexpr std::uint32_t kRepairsHere = 16;
inline constexpr std::uint32_t kUnbreathable = 17;
inline constexpr std::uint32_t kFighters = 18;
inline constexpr std::uint32_t kSatellites = 19;
inline constexpr std::uint32_t kMines = 20;
inline constexpr std::uint32_t kPopulation = 22;
inline constexpr std::uint32_t kTroops = 25;
inline constexpr std::uint32_t kPlatforms = 26;
inline constexpr std::uint32_t kNoSpaceport = 30;
inline constexpr std::uint32_t kDamaged = 33;
inline constexpr std::uint32_t kRemoteMining = 36;
inline constexpr std::uint32_t kDrones = 37;
}  // namespace status_icon

[[nodiscard]] StatusIcons vehicleStatusIcons(game::Rules const& rules, game::GameState const& state,
                                             game::Vehicle const& vehicle);
// What the hold carries, by the hulls of its units, then people.
void cargoStatusIcons(game::Rules const& rules, game::GameState const& state, game::Cargo const& cargo,
                      StatusIcons& icons);
// The vehicle mines uncolonised planets from afar now (the economy's own
// remote-mining abilities).
[[nodiscard]] bool isRemoteMiner(game::Rules const& rules, game::GameState const& state,
                                 game::Vehicle const& vehicle);
// `spaceport`: the colony's output reaches the empire.
[[nodiscard]] StatusIcons colonyStatusIcons(game::Rules const& rules, game::GameState const& state,
                                            game::Colony const& colony, bool spaceport);
// As the empire sees the object: its own colony's marks, else the ruins of
// the planet alone. -1 or an object the state lacks shows nothing.
[[nodiscard]] StatusIcons planetStatusIcons(game::Rules const& rules, game::GameState const& state,
                                            game::EmpireId empire, std::int32_t object);
[[nodiscard]] StatusIcons fleetStatusIcons(game::GameState const& state, game::Fleet const& fleet);

}  // namespace vastrel::client::classic
