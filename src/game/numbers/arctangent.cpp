#include "game/numbers/arctangent.h"

namespace vastrel::game {
namespace {

// Written out rather than converted, so that no order of static
// initialisation between files can leave them zero when the table is built.
constexpr Extended kOne{false, -63, 0x8000000000000000};
constexpr Extended kTwo{false, -62, 0x8000000000000000};
constexpr Extended kFive{false, -61, 0xA000000000000000};

EdgeAngleTable buildEdgeAngleTable() {
    EdgeAngleTable table;
    Extended const degreesPerHalfTurn = Extended::fromInteger(180);
    for (int i = 0; i < kEdgeAngleCount; ++i) {
        table[static_cast<std::size_t>(i)] = arctangent((Extended::fromInteger(i) * kPi) / degreesPerHalfTurn);
    }
    return table;
}

}  // namespace

Extended atanSeries(Extended x) {
    Extended const square = x * x;
    Extended result = x;
    Extended term = x;
    for (int i = 1; i <= 40; ++i) {
        term = term * square;
        Extended const q = term / Extended::fromInteger(2 * i + 1);
        result = (i % 2 == 1) ? result - q : result + q;
    }
    return result;
}

Extended arctangent(Extended x) {
    if (x > kOne) {
        // 1 / x is below 1, so this recurses once at most.
        return kHalfPi + -arctangent(kOne / x);
    }
    if (x * kFive <= kTwo) {
        return atanSeries(x);
    }
    return kQuarterPi + atanSeries((x - kOne) / (x + kOne));
}

EdgeAngleTable const& edgeAngleTable() {
    static EdgeAngleTable const table = buildEdgeAngleTable();
    return table;
}

}  // namespace vastrel::game
