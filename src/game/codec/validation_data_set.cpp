// The table sizes a state is checked against, taken from a data set.

#include "game/codec/validation.h"

#include "ruleset/ruleset.h"

namespace vastrel::game {

DataSetSizes dataSetSizes(ruleset::Ruleset const& dataSet) {
    return DataSetSizes{.system_types = dataSet.systemTypes.size(),
                        .facilities = dataSet.facilities.size(),
                        .hulls = dataSet.vehicleSizes.size(),
                        .components = dataSet.components.size(),
                        .mounts = dataSet.mounts.size(),
                        .tech_areas = dataSet.techAreas.size()};
}

}  // namespace vastrel::game
