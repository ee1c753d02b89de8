#pragma once
// Which ability kinds a list holds, as one bit per kind: a walk over many
// lists looking for a few kinds can pass over a list that holds none of
// them with one test instead of reading its entries.

#include "game/abilities/ability.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace vastrel::game {

class AbilityKinds {
public:
    constexpr AbilityKinds() noexcept = default;
    constexpr AbilityKinds(std::initializer_list<AbilityType> kinds) noexcept {
        for (AbilityType const kind : kinds) add(kind);
    }

    // The kinds of the list's entries.
    [[nodiscard]] static AbilityKinds of(std::span<ParsedAbility const> list) noexcept {
        AbilityKinds kinds;
        for (ParsedAbility const& entry : list) kinds.add(entry.type);
        return kinds;
    }
    // Every kind there is: a walk asked with it passes nothing over.
    [[nodiscard]] static constexpr AbilityKinds all() noexcept {
        AbilityKinds kinds;
        for (int k = 0; k < kAbilityTypeCount; ++k) kinds.add(static_cast<AbilityType>(k));
        return kinds;
    }

    constexpr void add(AbilityType kind) noexcept {
        auto const k = static_cast<std::size_t>(kind);
        if (k < kBits) words_[k / 64] |= std::uint64_t{1} << (k % 64);
    }
    constexpr void add(AbilityKinds const& other) noexcept {
        for (std::size_t w = 0; w < kWords; ++w) words_[w] |= other.words_[w];
    }

    [[nodiscard]] constexpr bool holds(AbilityType kind) const noexcept {
        auto const k = static_cast<std::size_t>(kind);
        return k < kBits && (words_[k / 64] >> (k % 64) & 1U) != 0;
    }
    [[nodiscard]] constexpr bool holdsAnyOf(AbilityKinds const& other) const noexcept {
        std::uint64_t shared = 0;
        for (std::size_t w = 0; w < kWords; ++w) shared |= words_[w] & other.words_[w];
        return shared != 0;
    }
    [[nodiscard]] constexpr bool empty() const noexcept {
        for (std::uint64_t const word : words_)
            if (word != 0) return false;
        return true;
    }

    friend constexpr bool operator==(AbilityKinds const&, AbilityKinds const&) = default;

private:
    static constexpr std::size_t kBits = static_cast<std::size_t>(kAbilityTypeCount);
    static constexpr std::size_t kWords = (kBits + 63) / 64;
    std::array<std::uint64_t, kWords> words_{};
};

}  // namespace vastrel::game
