#pragma once
// A yes/no question in a modal box, held by the window that asks: asked
// once, drawn every frame until a button or a key decides it, the answer
// given on exactly one frame. With no boxes the question is logged and
// answered "No" by the first answer after it is asked.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vastrel::client::classic {

class UiContext;

struct Question {
    std::string text;
    std::string title;
    bool openRequested = false;  // the box opens at the next draw
    bool answeredNo = false;     // answered without a box, not yet taken

    void ask(std::string_view question, std::string_view boxTitle);
    // The answer on the frame it is decided (true yes); nothing until then.
    std::optional<bool> answer(UiContext const& ui);
    // (decided, yes).
    std::pair<bool, bool> draw(UiContext const& ui);
};

}  // namespace vastrel::client::classic
