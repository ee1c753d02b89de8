/*
 * Builds the turn and orders file names from one cleaned stem and the empire's number, so the two
 * differ only in their ending. Different games can share a stem: "A b" and "A_b" both give "A_b".
 */
#include "pbem/turn_file_name.h"

#include "core/format.h"

namespace vastrel::net {

std::string fileNameStem(std::string_view name) {
    std::string stem;
    stem.reserve(name.size());
    for (char const c : name) {
        bool const kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        stem += kept ? c : '_';
    }
    return stem.empty() ? std::string("game") : stem;
}

std::string turnFileName(game::SavedGameHeader const& header, std::uint32_t empire) {
    // Widened before adding 1, so the largest 32-bit id does not wrap to 0; empire 8 gives "09",
    // empire 99 gives "100".
    return core::format("{}_{:02}{}", fileNameStem(header.gameName), std::uint64_t{empire} + 1, ".turn");
}

std::string ordersFileName(game::SavedGameHeader const& header, std::uint32_t empire) {
    return core::format("{}_{:02}{}", fileNameStem(header.gameName), std::uint64_t{empire} + 1, ".plr");
}

}  // namespace vastrel::net
