#pragma once
// The Options window's reset of players' passwords in a simultaneous
// network game: the box that picks the empires and the "Password Reset"
// box that shows the answers one after another. The answers hold new
// passwords: they are shown in that box alone, never logged nor recorded
// for scripts, and each is wiped as its box is dismissed or the window goes.
// Under -nd no reset is asked for at all: the picking box counts as
// cancelled, so no password is made that nobody could read.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace vastrel::client::classic {

class ClassicSession;
class UiContext;

inline constexpr char const* kSelectResetBox = "Select Empires to have password reset";
inline constexpr char const* kPasswordResetBox = "Password Reset";

// Whether "Reset Passwords" is offered: a game of simultaneous turns whose
// transport may reset passwords (the running host, a game master).
[[nodiscard]] bool offersPasswordReset(ClassicSession const& session);

class PasswordResetBoxes {
public:
    PasswordResetBoxes() = default;
    PasswordResetBoxes(PasswordResetBoxes const&) = delete;
    PasswordResetBoxes& operator=(PasswordResetBoxes const&) = delete;
    ~PasswordResetBoxes();

    // "Reset Passwords" pressed: every empire unticked and the picking box
    // opened.
    void start(ClassicSession const& session);
    // Both boxes, each frame, where start was called; the host's answers to
    // a game master's request join the queue as they come.
    void draw(UiContext& ui);

    std::vector<std::uint8_t> resetSelection;  // one flag per empire of the game
    std::deque<std::string> passwordMessages;

private:
    void pick(UiContext& ui, ClassicSession& session);
    void hand(ClassicSession& session);
    void show(UiContext& ui);
    void dropFirst();
};

}  // namespace vastrel::client::classic
