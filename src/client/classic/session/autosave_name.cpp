/*
 * Gives the autosave name for a turn, if one is due: interval 5 at turn 20 gives "AutoSav0".
 */
#include "client/classic/session/autosave_name.h"

#include "core/format.h"

namespace vastrel::client::classic {

std::optional<std::string> autosaveName(std::int32_t interval, std::uint32_t turn) {
    if (interval <= 0 || turn == 0 || turn % static_cast<std::uint32_t>(interval) != 0) return std::nullopt;
    return core::format("AutoSav{}", turn % 10);
}

}  // namespace vastrel::client::classic
