#pragma once
// The small status bars in the lower left corner of the main screen: in a
// network game whose move it is, the newest line of the game's log, the
// chat window and, for the host, the list of empires through which it hands
// one to the computer or back; in a play-by-e-mail game where the turn's
// orders go and, once saved, which file to send to the host. Each draws
// nothing when the session is not of its kind. Texts from other computers
// and from files are drawn as they are, never as a format. Main thread,
// inside a Dear ImGui frame with the in-game context.

#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::client::classic {

class UiContext;

// What the bars keep between frames, for as long as the classic mode lives.
struct StatusBarsState {
    bool chatShown = false;
    bool hostEmpiresShown = false;
    std::string chatDraft;  // typed in the chat field and not yet sent
    std::int32_t handOverEmpire = -1;  // the empire the host is asked about; -1 for none
    bool trustAsked = false;           // the host's new key: the second confirmation shows
    std::string refusalError;          // why trusting the new key failed
};

// The bar's chat field holds this many bytes with its ending zero.
inline constexpr std::size_t kChatFieldBytes = 512;

// The network bar, the chat window, the host's empire list and the host's
// refusal: the event sounds played, the program's window brought back for the player's
// attention.
void drawNetStatus(UiContext& ui, StatusBarsState& bars);
// While the host refuses to take a joined player back: its reason and, for
// a changed host key, the fingerprints and the trust that connects again.
void drawHostRefusal(UiContext& ui, StatusBarsState& bars);
// The host's empire list and its question; nothing but for the host of a
// started game.
void drawHostEmpires(UiContext& ui, StatusBarsState& bars);
// The play-by-e-mail bar; it takes no mouse while `ui.behindTopWindow`.
void drawPbemStatus(UiContext& ui);

// Whether one of the bars is drawn for the session: a network game's or a
// play-by-e-mail turn's. What the map writes in the corner goes above it.
[[nodiscard]] bool statusBarShown(UiContext const& ui);
// The classic y of the top of the bars' window.
[[nodiscard]] float statusBarTop() noexcept;

// What both bars share: their window at the lower left corner of the
// classic screen in the classic font, true while it is open, with
// endStatusBar after it either way; and one line in the status gold.
bool beginStatusBar(UiContext& ui, char const* id, bool ignoreMouse);
void endStatusBar(UiContext& ui);
void statusLineText(std::string_view text);

}  // namespace vastrel::client::classic
