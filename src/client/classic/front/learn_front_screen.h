#pragma once
// The Learn screen before a game: lessons to start or resume, the manual,
// and scenarios to start, drawn by the Learn lists and the manual reader.

#include "client/classic/front/front_screen.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vastrel::client::classic {

// On the page the text names exactly: "training", "manual", "scenarios",
// else the tutorials; "manual:" with a target (or none, the first page)
// opens the manual at once, and closing it leaves the screen.
[[nodiscard]] std::unique_ptr<FrontScreen> makeLearnFrontScreen(std::string_view argument);

// The text a Learn screen was made with; none for another screen.
[[nodiscard]] std::optional<std::string> learnFrontText(FrontScreen const* screen);

}  // namespace vastrel::client::classic
