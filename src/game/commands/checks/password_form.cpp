#include "game/commands/checks/password_form.h"

#include <cstdint>
#include <optional>

namespace vastrel::game {
namespace {

constexpr std::string_view kLocalTag = "fnv1a64:";
constexpr std::size_t kLocalDigits = 16;
constexpr std::string_view kVerifierTag = "pk2:";
constexpr std::size_t kVerifierDigits = 128;
// The Argon2id work that password keys are ever made with.
constexpr std::uint64_t kMinKib = 8;
constexpr std::uint64_t kMaxKib = 1048576;
constexpr std::uint64_t kMinPasses = 1;
constexpr std::uint64_t kMaxPasses = 16;

bool isLowerHex(std::string_view text) noexcept {
    for (char const c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

// A decimal field of 1 to 10 digits without a leading zero, within 32 bits.
std::optional<std::uint64_t> decimalField(std::string_view text) noexcept {
    if (text.empty() || text.size() > 10 || (text.size() > 1 && text.front() == '0')) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (char const c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > 0xFFFFFFFFULL) {
        return std::nullopt;
    }
    return value;
}

bool isVerifierShape(std::string_view text) noexcept {
    std::string_view rest = text.substr(kVerifierTag.size());
    std::size_t const first = rest.find(':');
    if (first == std::string_view::npos) {
        return false;
    }
    std::optional<std::uint64_t> const kib = decimalField(rest.substr(0, first));
    rest.remove_prefix(first + 1);
    std::size_t const second = rest.find(':');
    if (second == std::string_view::npos) {
        return false;
    }
    std::optional<std::uint64_t> const passes = decimalField(rest.substr(0, second));
    rest.remove_prefix(second + 1);
    return kib && passes && *kib >= kMinKib && *kib <= kMaxKib && *passes >= kMinPasses &&
           *passes <= kMaxPasses && rest.size() == kVerifierDigits && isLowerHex(rest);
}

}  // namespace

bool isStorablePasswordCheck(std::string_view text) noexcept {
    if (text.empty()) {
        return true;
    }
    if (text.starts_with(kLocalTag)) {
        std::string_view const digits = text.substr(kLocalTag.size());
        return digits.size() == kLocalDigits && isLowerHex(digits);
    }
    if (text.starts_with(kVerifierTag)) {
        return isVerifierShape(text);
    }
    return false;
}

}  // namespace vastrel::game
