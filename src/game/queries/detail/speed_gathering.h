#pragma once
// The abilities a speed reads, gathered entry by entry over the lists they
// would be copied from, each kind combined as the list totals combine it:
// the speeds answer as over a copied list without making one, and most
// components hold none of these kinds.

#include "game/abilities/ability.h"
#include "game/abilities/ability_kinds.h"
#include "game/abilities/ability_totals.h"
#include "game/numbers/saturating.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace vastrel::game::detail {

// What a ship's speed takes of the abilities gathered.
struct SpeedFigures {
    std::int64_t engineTotal = 0;  // Standard Ship Movement, as sumAbilityValue adds it
    std::int64_t bonus = 0;        // the least Movement Bonus and the Extra Movement Generation, added
    bool reactor = false;
    bool master = false;
    bool bridge = false;  // a bridge or an auxiliary control
    bool crew = false;
    bool life = false;
};

class SpeedGathering {
public:
    // The kinds it reads.
    static constexpr AbilityKinds kKinds{
        AbilityType::StandardShipMovement, AbilityType::MovementBonus,   AbilityType::ExtraMovementGeneration,
        AbilityType::QuantumReactor,       AbilityType::MasterComputer,  AbilityType::ShipBridge,
        AbilityType::ShipAuxiliaryControl, AbilityType::ShipCrewQuarters, AbilityType::ShipLifeSupport};

    void add(AbilityList list) {
        for (ParsedAbility const& entry : list) add(entry);
    }

    void add(ParsedAbility const& entry) {
        switch (entry.type) {
        case AbilityType::StandardShipMovement: engines_ = saturatingAdd(engines_, entry.value1); break;
        case AbilityType::MovementBonus: leastBonus_ = std::min(leastBonus_, entry.value1); break;
        case AbilityType::ExtraMovementGeneration: addExtra(entry); break;
        case AbilityType::QuantumReactor: reactor_ = true; break;
        case AbilityType::MasterComputer: master_ = true; break;
        case AbilityType::ShipBridge:
        case AbilityType::ShipAuxiliaryControl: bridge_ = true; break;
        case AbilityType::ShipCrewQuarters: crew_ = true; break;
        case AbilityType::ShipLifeSupport: life_ = true; break;
        default: break;
        }
    }

    // Standard Ship Movement, as sumAbilityValue adds it.
    [[nodiscard]] std::int64_t engineTotal() const noexcept { return std::min(engines_, kAbilityTotalCap); }
    // The least Movement Bonus (as minAbility) and the Extra Movement
    // Generation (as firstPerIdTotal), added.
    [[nodiscard]] std::int64_t bonus() const noexcept {
        return saturatingAdd(leastBonus_ == kNoSmallest ? 0 : leastBonus_, extra_);
    }
    [[nodiscard]] bool reactor() const noexcept { return reactor_; }
    [[nodiscard]] bool master() const noexcept { return master_; }
    // A bridge or an auxiliary control.
    [[nodiscard]] bool bridge() const noexcept { return bridge_; }
    [[nodiscard]] bool crew() const noexcept { return crew_; }
    [[nodiscard]] bool life() const noexcept { return life_; }
    [[nodiscard]] SpeedFigures figures() const noexcept {
        return SpeedFigures{engineTotal(), bonus(), reactor_, master_, bridge_, crew_, life_};
    }

private:
    static constexpr std::int64_t kNoSmallest = 99'999;
    static constexpr std::size_t kFewIds = 16;

    // Only the first entry of each id counts. The usual vehicle holds a few
    // ids, searched in a small array; past those every possible id gets a
    // bit, made only then.
    void addExtra(ParsedAbility const& entry) {
        auto const id = static_cast<std::uint16_t>(static_cast<std::uint64_t>(entry.value2) & 0xFFFF);
        if (manyIds_ != nullptr) {
            if (manyIds_->test(id)) return;
            manyIds_->set(id);
        } else {
            auto const end = ids_.begin() + static_cast<std::ptrdiff_t>(idCount_);
            if (std::find(ids_.begin(), end, id) != end) return;
            if (idCount_ < kFewIds) {
                ids_[idCount_++] = id;
            } else {
                manyIds_ = std::make_unique<std::bitset<65536>>();
                for (std::uint16_t const seen : ids_) manyIds_->set(seen);
                manyIds_->set(id);
            }
        }
        extra_ = saturatingAdd(extra_, entry.value1);
    }

    std::int64_t engines_ = 0;
    std::int64_t leastBonus_ = kNoSmallest;
    std::int64_t extra_ = 0;
    std::array<std::uint16_t, kFewIds> ids_{};
    std::size_t idCount_ = 0;
    std::unique_ptr<std::bitset<65536>> manyIds_;
    bool reactor_ = false;
    bool master_ = false;
    bool bridge_ = false;
    bool crew_ = false;
    bool life_ = false;
};

}  // namespace vastrel::game::detail
