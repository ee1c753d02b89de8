#pragma once
// Minerals, organics and radioactives: costs, stores, incomes and spending;
// with research and intelligence points, the figures of income.

#include <cstdint>

namespace vastrel::game {

struct Resources {
    std::int64_t minerals = 0;
    std::int64_t organics = 0;
    std::int64_t radioactives = 0;

    friend bool operator==(Resources const&, Resources const&) = default;
};

// The five figures income, trade and tribute are counted in: the three
// resources, research points and intelligence points.
struct IncomeFigures {
    Resources resources;
    std::int64_t research = 0;
    std::int64_t intelligence = 0;

    friend bool operator==(IncomeFigures const&, IncomeFigures const&) = default;
};

}  // namespace vastrel::game
