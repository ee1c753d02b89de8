#pragma once
// One happiness model ("Happiness.txt"): how far a population's anger may
// move in one turn, and the happenings that move it.

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {

struct HappinessTrigger {
    std::string name; // the field's name as written
    std::int32_t value = 0;
};

struct HappinessModel {
    std::string name;
    std::string description;
    std::int32_t maxPositiveChange = 0;
    std::int32_t maxNegativeChange = 0;
    std::vector<HappinessTrigger> triggers; // in field order; a name given twice counts twice
};

}  // namespace vastrel::game
