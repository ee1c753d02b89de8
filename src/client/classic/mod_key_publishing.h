#pragma once
// The mods' keyboard actions published for the Controls page and the main
// window, worked out from the mods' interface declarations of the rules.

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// Brings the published actions up to date with the rules' mods; cheap when
// nothing changed, so callers may call it every frame. Until the mods'
// interface is read here it publishes none and leaves the list as it is.
void publishModKeyActions(game::Rules const& rules);

}  // namespace vastrel::client::classic
