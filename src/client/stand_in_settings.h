#pragma once
// The settings pages in a Dear ImGui window of their own, which the classic
// mode's stand-in opens until the Settings front screen hosts them: a tab
// per page, the Graphics page only with the App's window services.

#include "client/mode.h"
#include "client/settings_pages.h"

namespace vastrel::client {

struct StandInSettings {
    bool open = false;
    SettingsPageState pages;  // dropped when the window closes
};

// Draws the window while it is open. Its close button closes it, and so
// does Escape while the window has the focus, unless a key capture was
// under way as the frame began (that Escape is the capture's).
void drawStandInSettings(StandInSettings& window, AppControl* app, float scale);

}  // namespace vastrel::client
