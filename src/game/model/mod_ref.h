#pragma once
// One enabled mod as a game records it. Saved games, the rules and the
// network lobby carry these so that a game is only continued with the mods it
// was played with; nothing in the game model reads the fields.

#include <string>

namespace vastrel::mods {

struct ModRef {
    std::string id;
    std::string version;
    std::string identity;     // digest of the mod's files
    bool changesGame = false; // the mod alters rules or data, not only looks

    friend bool operator==(ModRef const&, ModRef const&) = default;
};

}  // namespace vastrel::mods
