#pragma once
// The computer-player fixture over the designer's data set (designer_data.h)
// instead of the economy's hulls and parts, with builders of templates and
// a count of a part in a design.

#include "ai_fixture.h"
#include "designer_data.h"
#include "game/ai/data/ai_plans.h"
#include "game/ai/designs/design_builder.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game::testing {

class DesignerFixture : public AiFixture {
protected:
    DesignerFixture() { useDesignerRules([](ruleset::Ruleset&) {}); }

    // The designer's data set after `adjust`.
    void useDesignerRules(std::function<void(ruleset::Ruleset&)> const& adjust) {
        useRules([&](ruleset::Ruleset& ruleset) {
            ruleset.vehicleSizes.clear();
            ruleset.components.clear();
            appendDesignerData(ruleset);
            adjust(ruleset);
        });
    }

    // A template of that design type for the vehicle type, with no size
    // limits of its own and nothing else asked.
    static ai::DesignTemplate plainTemplate(std::string designType, VehicleType vehicleType = VehicleType::Ship) {
        ai::DesignTemplate made;
        made.name = designType;
        made.designType = std::move(designType);
        made.vehicleType = vehicleType;
        made.sizeMinimumKt = 1;
        made.sizeMaximumKt = 5000;
        return made;
    }

    std::optional<Design> build(ai::DesignTemplate const& wanted, std::uint32_t hull) {
        return ai::DesignBuilder(*rules, us(), wanted, hull).build();
    }

    static std::int64_t countOf(Design const& design, std::uint32_t part) {
        auto const isPart = [&](DesignEntry const& entry) { return entry.component == static_cast<std::int32_t>(part); };
        return std::count_if(design.entries.begin(), design.entries.end(), isPart);
    }

    static std::vector<std::int32_t> partsOf(Design const& design) {
        std::vector<std::int32_t> parts;
        for (DesignEntry const& entry : design.entries) parts.push_back(entry.component);
        return parts;
    }
};

}  // namespace vastrel::game::testing
