/*
 * Draws the session's "Mods" button with a summary of how many mods are enabled, the text being
 * made afresh from the menu's rules at each call.
 */
#include "client/classic/session_mods_button.h"

#include "client/classic/front_screen.h"
#include "client/classic/setup_panels.h"
#include "core/format.h"
#include "game/rules/rules.h"

#include <string>

namespace vastrel::client::classic {
namespace {

// Until the Mods screen lists the enabled mods by name, their number.
std::string modsSummary(MenuContext const& context) {
    // Menus may have no rules yet; a null pointer counts as no mods and reads "Mods: none".
    std::size_t const enabled = context.rules != nullptr ? context.rules->mods.size() : 0;
    if (enabled == 0) return "Mods: none";
    return core::format("Mods: {} enabled", enabled);
}

}  // namespace

bool drawSessionModsButton(MenuContext const& context, ImVec2 summaryPosition, ImVec2 buttonPosition,
                           ImVec2 buttonSize, float wrapWidth) {
    // The summary's y goes before its x here, the reverse of the usual order.
    return summaryButton(context, "Mods", modsSummary(context), summaryPosition.y, summaryPosition.x, buttonPosition,
                         buttonSize, wrapWidth);
}

}  // namespace vastrel::client::classic
