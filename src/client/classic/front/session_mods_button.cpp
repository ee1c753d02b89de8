/*
 * Builds the summary text from the session's mods at each call and leaves the drawing and the
 * click result to summaryButton, which takes the summary's y before its x.
 */
#include "client/classic/front/session_mods_button.h"

#include "client/classic/front/front_screen.h"
#include "client/classic/front/setup_panels.h"
#include "client/classic/session/session_mods.h"

#include <string>

namespace vastrel::client::classic {

bool drawSessionModsButton(MenuContext const& context, ImVec2 summaryPosition, ImVec2 buttonPosition,
                           ImVec2 buttonSize, float wrapWidth) {
    return summaryButton(context, "Mods", "Mods: " + sessionModsText(sessionMods()), summaryPosition.y,
                         summaryPosition.x, buttonPosition, buttonSize, wrapWidth);
}

}  // namespace vastrel::client::classic
