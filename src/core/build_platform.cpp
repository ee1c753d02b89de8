/*
 * Compares system names byte by byte, folding ASCII capitals on both sides when case is ignored.
 */
#include "core/build_platform.h"

namespace vastrel::core {
namespace {

constexpr char foldAscii(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool equalNames(std::string_view a, std::string_view b, LetterCase letterCase) noexcept {
    // Folding never changes a length, and equal sizes let one index serve both names.
    if (a.size() != b.size()) return false;
    if (letterCase == LetterCase::Exact) return a == b;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (foldAscii(a[i]) != foldAscii(b[i])) return false;
    }
    return true;
}

}  // namespace vastrel::core
