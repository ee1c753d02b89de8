#pragma once
// The one chooser of an empire's named type lists (design types, colony
// types): pick an entry, add one, delete one; as a modal popup or drawn
// inside the owner's window. It never changes the list it is given: each
// frame it says what the player chose, added or deleted, and the owner
// applies that, through a command that sets the empire's types. Names are
// compared byte for byte.

#include "client/classic/windows/parts/ship_popups.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vastrel::client::classic {

class UiContext;

// Set by the owner each time it opens the list.
struct TypeListConfig {
    std::string title;
    std::string newTypePrompt;  // title and label of Add Type's name prompt
    std::size_t maxTypes = 0;   // a name is added only while the list holds fewer
    std::string suggested;      // marked " (suggested)"; empty for none
    std::string label;          // above the list; empty for none
    std::size_t visibleRows = 0;  // 0: the list fills the height left
    // The lesson and input-script tag of each row, "{tagKind}:{tagName(name)}";
    // none without a kind or a function.
    std::string tagKind;
    std::function<std::string(std::string_view)> tagName;
};

// What the player did this frame.
struct TypeListResult {
    std::optional<std::string> chosen;   // confirmed this entry
    bool cancelled = false;
    std::optional<std::string> added;    // asked to add this name, already checked
    std::optional<std::string> deleted;  // asked to delete this entry
};

struct TypeList {
    TypeListConfig config;
    std::optional<std::string> selection;
    bool openRequest = false;
    NamePrompt prompt;  // Add Type's
    std::uint64_t owner = nextPopupOwner();  // names the popup

    // Takes the config and selects `preselected`, and opens the popup.
    void open(TypeListConfig made, std::optional<std::string> preselected);
    // The same for an owner that draws the body in its own window.
    void configure(TypeListConfig made, std::optional<std::string> preselected);

    // The 380 x 480 popup "{title}###typelist{owner}" over the body; it
    // closes on a choice or a cancel. Nothing while it is not shown.
    TypeListResult drawPopup(UiContext& ui, std::span<std::string const> types);
    // The label, the rows, the buttons and the name prompt, in the current
    // window.
    TypeListResult drawBody(UiContext& ui, std::span<std::string const> types);
};

}  // namespace vastrel::client::classic
