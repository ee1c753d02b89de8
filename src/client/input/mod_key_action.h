#pragma once
// One keyboard action that a mod's interface offers (an order, a panel to
// show or hide, an empire page), as the mod interface extensions list them
// for the key bindings.

#include <string>

namespace vastrel::client::classic {

struct ModKeyAction {
    std::string id;            // unique: "{}:order:{}", "{}:panel:{}" or "{}:page:{}" (mod id, item name)
    std::string modName;       // the mod's name as the interface shows it
    std::string label;         // what the action does
    std::string suggestedKey;  // the chord text the mod declares, possibly empty

    friend bool operator==(ModKeyAction const&, ModKeyAction const&) = default;
};

}  // namespace vastrel::client::classic
