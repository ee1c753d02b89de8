#pragma once
// The title screen: the title picture with its bottom strip, the main menu
// of eight buttons over the strip, four buttons at the top right, a box
// above the menu with the classic mode's notice and the last failed resume,
// and, for a player who has not yet started learning, a pulsing outline
// around Tutorial with a hint.

#include "client/classic/front/front_screen.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace vastrel::client::classic {

class IntroScreen final : public FrontScreen {
public:
    void draw(MenuContext& menu) override;
    void resume(MenuContext& menu, std::filesystem::path const& path);

    // Why the last "Resume Game" could not open the game; empty at first.
    std::string resumeError;
};

inline constexpr char const* kTutorialHint =
    "New to the game? Tutorial (outlined below) starts guided lessons\n"
    "that teach it step by step, in about ten minutes each.";

// The version line of the title strip.
[[nodiscard]] std::string introVersionLine();

// What the notice box shows: the classic mode's notice, then the failed
// resume on a line of its own; empty for no box.
[[nodiscard]] std::string introNoticeText(std::string_view notice, std::string_view resumeError);

// The last saved game when it is still an existing regular file; empty
// otherwise, also when it cannot be checked.
[[nodiscard]] std::filesystem::path resumableGame();

// Whether the tutorial hint is shown: learning content with a tutorial, and
// a player who has neither started learning nor finished a lesson.
[[nodiscard]] bool showsTutorialHint(MenuContext const& menu);

}  // namespace vastrel::client::classic
