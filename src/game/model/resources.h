#pragma once
// Minerals, organics and radioactives: costs, stores, incomes and spending.

#include <cstdint>

namespace vastrel::game {

struct Resources {
    std::int64_t minerals = 0;
    std::int64_t organics = 0;
    std::int64_t radioactives = 0;

    friend bool operator==(Resources const&, Resources const&) = default;
};

}  // namespace vastrel::game
