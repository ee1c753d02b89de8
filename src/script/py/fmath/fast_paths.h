#pragma once
// Quick double-double evaluations of the transcendental functions. Each
// returns true with the correctly rounded result when its error bound
// settles the rounding, and false otherwise (or outside its range), in
// which case the caller computes the result exactly. Either way the bits
// are the same; these only save time.

#include <atomic>

namespace vastrel::script::py::fmath::fast {

[[nodiscard]] bool exp(double x, double& out) noexcept;
[[nodiscard]] bool log(double x, double& out) noexcept;
[[nodiscard]] bool log1p(double x, double& out) noexcept;
[[nodiscard]] bool sin(double x, double& out) noexcept;
[[nodiscard]] bool cos(double x, double& out) noexcept;
[[nodiscard]] bool tan(double x, double& out) noexcept;
[[nodiscard]] bool atan(double x, double& out) noexcept;
[[nodiscard]] bool atan2(double y, double x, double& out) noexcept;
[[nodiscard]] bool asin(double x, double& out) noexcept;
[[nodiscard]] bool acos(double x, double& out) noexcept;
[[nodiscard]] bool expm1(double x, double& out) noexcept;
[[nodiscard]] bool sinh(double x, double& out) noexcept;
[[nodiscard]] bool cosh(double x, double& out) noexcept;
[[nodiscard]] bool tanh(double x, double& out) noexcept;
[[nodiscard]] bool asinh(double x, double& out) noexcept;
[[nodiscard]] bool acosh(double x, double& out) noexcept;
[[nodiscard]] bool atanh(double x, double& out) noexcept;
[[nodiscard]] bool erf(double x, double& out) noexcept;
[[nodiscard]] bool erfc(double x, double& out) noexcept;
// For positive x only; the reflection for negative x is left to the exact
// path.
[[nodiscard]] bool gamma(double x, double& out) noexcept;
[[nodiscard]] bool lgamma(double x, double& out) noexcept;
// For x above 0 and y finite.
[[nodiscard]] bool pow(double x, double y, double& out) noexcept;

// Off makes every function take its exact path; results do not change,
// which is what the accuracy tools check.
// Inline, as every quick path asks first.
namespace detail {
inline std::atomic<bool> gEnabled{true};
}  // namespace detail

inline void setEnabled(bool on) noexcept { detail::gEnabled.store(on, std::memory_order_relaxed); }
[[nodiscard]] inline bool enabled() noexcept { return detail::gEnabled.load(std::memory_order_relaxed); }

}  // namespace vastrel::script::py::fmath::fast
