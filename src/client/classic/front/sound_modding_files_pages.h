#pragma once
// The Sound, Modding and Files pages of the client's settings, drawn into
// the current child window of a settings screen with every size in classic
// pixels times `scale`. Until their own pages are built each says that it
// is not available yet.

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

void drawSoundSettingsPage(float scale);
// `rules` may be null: no data set is loaded.
void drawModdingSettingsPage(float scale, game::Rules const* rules);
void drawFilesSettingsPage(float scale, game::Rules const* rules);

}  // namespace vastrel::client::classic
