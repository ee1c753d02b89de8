#pragma once
// The one short list the main window shows over itself for an order to
// finish with: which cargo, which formation, which strategy, which of a
// mod's orders. Its rows' actions are what the order does; drawing it is
// the main window's (MainWindow::drawChoiceList). A chosen row or Cancel
// closes the list before its action runs, so an action may show the next
// list at once.

#include "client/textures/picture.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {

struct ChoiceList {
    struct Choice {
        std::string label;
        // Run when the row is chosen; a row without one is a heading.
        std::function<void()> action;
        bool current = false;  // drawn as the selected row
        std::string description;  // the row's tooltip; empty for none
        Picture picture;  // drawn in the row; an empty one for none
    };

    std::string title;
    std::string prompt;  // above the rows; empty for none
    std::vector<Choice> choices;
    std::function<void()> onCancel;  // may be empty
};

// A row that runs `action` when chosen, without description or picture.
[[nodiscard]] inline ChoiceList::Choice choiceRow(std::string label, std::function<void()> action,
                                                  bool current = false) {
    ChoiceList::Choice choice;
    choice.label = std::move(label);
    choice.action = std::move(action);
    choice.current = current;
    return choice;
}

}  // namespace vastrel::client::classic
