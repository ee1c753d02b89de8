/*
 * Gives a message's stored type number its display name by plain table lookup.
 */
#include "game/model/message.h"

#include <array>

namespace vastrel::game {

std::string_view messageTypeName(std::uint8_t type) noexcept {
    // The index is the type number, so 0 gives "General Message" and 34 "Refuse Demand"; moving an
    // entry renames messages already stored with that number. A row too many does not compile, but
    // one too few leaves an empty name at the end.
    static constexpr std::array<std::string_view, kMessageTypeCount> names = {
        "General Message",
        "Propose Treaty",
        "Accept Treaty",
        "Refuse Treaty",
        "Counter Treaty",
        "Break Treaty",
        "Declare War",
        "Propose Trade",
        "Accept Trade",
        "Refuse Trade",
        "Counter Trade",
        "Gift",
        "Tribute",
        "Accept Gift",
        "Refuse Gift",
        "Surrender",
        "Grant Independence",
        "Demand Gift",
        "Demand Tribute",
        "Demand Surrender",
        "Demand Remove Ships",
        "Demand Remove Colonies",
        "Demand Leave Planet",
        "Request Stop Hostilities",
        "Request Break Treaty",
        "Request Declare War",
        "Request Make Peace",
        "Request Support",
        "Request Attack Empire",
        "Request Attack Planet",
        "Demand Stop Espionage",
        "Demand Stop Sabotage",
        "Demand Stop Attacks",
        "Accept Demand",
        "Refuse Demand",
    };
    // Types from 35 up fail the bound and give "?" instead of reading past the table.
    return type < names.size() ? names[type] : std::string_view{"?"};
}

}  // namespace vastrel::game
