/*
 * Matches an event line against a fixed table of line beginnings and gives that row's sound name,
 * or picks one of two names for a storm change. The views returned point at string literals, so
 * they stay valid for the whole run.
 */
#include "client/audiomix/event_sounds.h"

namespace vastrel::client::audiomix {
namespace {

struct EventSound {
    std::string_view start;
    std::string_view sound;
};

constexpr EventSound kEventSounds[] = {
    {"Planet Created: ", "crteplnt"}, {"Planet Destroyed: ", "destplnt"},
    {"Star Created: ", "crtesun"},    {"Star Destroyed: ", "destsun"},
    {"Warp Point Opened to ", "openwp"}, {"Warp Point Closed: ", "closewp"},
    {"Nebulae Created: ", "destsun"}, {"Black Hole Created: ", "destsun"},
};

}  // namespace

std::string_view eventSound(std::string_view line) noexcept {
    // No beginning in the table is a prefix of another, so the order of the rows does not affect
    // the result.
    for (EventSound const& row : kEventSounds) {
        if (line.starts_with(row.start)) return row.sound;
    }
    return {};
}

std::string_view stormSound(bool grew) noexcept { return grew ? "crtestrm" : "deststrm"; }

}  // namespace vastrel::client::audiomix
