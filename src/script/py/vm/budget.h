#pragma once
// The budget counter that meters a script call, and the three ways of
// charging it. A step charge stops a script at a predictable instruction; a
// work charge pays for long library work up front; a silent charge only
// lowers the counter, so the next step charge stops the script. Once the
// counter has run out, every step charge fails again, so a script that
// catches the failure cannot go on working.
//
// The charges return false when the caller must raise BudgetExceeded.

#include <cstdint>
#include <limits>

namespace vastrel::script::py {

struct Budget {
    // Signed: silent charges may take it below 0.
    std::int64_t remaining = std::numeric_limits<std::int64_t>::max();
};

namespace budget_detail {
// Far below anything a script could reach, and far above the end of the
// range, so that subtracting never wraps.
inline constexpr std::int64_t kFloor = std::numeric_limits<std::int64_t>::min() / 2;

inline void subtract(Budget& budget, std::int64_t amount) noexcept {
    if (amount < 0) amount = 0;
    if (budget.remaining < kFloor + amount)
        budget.remaining = kFloor;
    else
        budget.remaining -= amount;
}
}  // namespace budget_detail

// Charged before every instruction: a decrement and a sign test.
[[nodiscard]] inline bool chargeStep(Budget& budget) noexcept {
    bool const ranOut = budget.remaining <= 0;
    if (budget.remaining > budget_detail::kFloor) --budget.remaining;
    return !ranOut;
}

// Gives back a step charge taken for work that did not happen (finding
// that an iterator is exhausted).
inline void refundStep(Budget& budget) noexcept {
    if (budget.remaining < std::numeric_limits<std::int64_t>::max()) ++budget.remaining;
}

[[nodiscard]] inline bool chargeWork(Budget& budget, std::int64_t amount) noexcept {
    budget_detail::subtract(budget, amount);
    return budget.remaining >= 0;
}

inline void chargeSilent(Budget& budget, std::int64_t amount) noexcept { budget_detail::subtract(budget, amount); }

}  // namespace vastrel::script::py
