#pragma once
// When empires meet and lose each other: the warp reach of an empire's
// colonies and the texts of contact reports. The contact operations
// themselves are TurnContext members (turn/turn_context.h: firstContact,
// checkContacts, refreshAfterCloakChange, refreshColonyAfterChange,
// loseContacts) and Rules::refreshColonyDetection, defined in contact.cpp.

#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game {

struct TurnContext;

// One byte per system of the galaxy, 1 for a system reached.
using WarpReach = std::vector<std::uint8_t>;

// The systems holding the empire's colonies and every system reached from
// them along warp links, each link in its own direction only. Nothing for
// an empire without colonies.
[[nodiscard]] WarpReach warpReach(GameState const& state, EmpireId empire);

// The warp reaches of one contact check or one lost-contact pass, each
// worked out the first time a pair needs it and kept to the end. Good while
// no colony changes hands and no warp link changes; holds the state by
// reference. Ids must name empires of the state.
class WarpReaches {
public:
    explicit WarpReaches(GameState const& state) : state_(&state) {}

    // Some colony of `owner` lies in a system that `from` reaches.
    [[nodiscard]] bool reachColonyOf(EmpireId from, EmpireId owner);
    // The empire holds a colony in a system of the galaxy: without one it
    // reaches nothing and nothing reaches it.
    [[nodiscard]] bool hasColonies(EmpireId empire);
    // How many reaches were worked out so far.
    [[nodiscard]] std::size_t computed() const noexcept { return computed_; }

private:
    // Sets of systems, one bit a system, `words_` words a set.
    using Word = std::uint64_t;
    Word const* reachOf(std::size_t empire);
    void listColonies();
    void listLinks();

    GameState const* state_;
    bool listed_ = false;
    std::size_t words_ = 0;
    // By empire id, from the first question on: the systems of its colonies,
    // whether it holds any, its reach and whether that is worked out yet.
    std::vector<Word> colonies_;
    std::vector<std::uint8_t> holdsColonies_;
    std::vector<Word> reaches_;
    std::vector<std::uint8_t> reached_;
    std::vector<std::int32_t> stack_;
    // By system, where its links start in `links_` (the systems they lead
    // to), and the end last; listed with the first reach.
    std::vector<std::uint32_t> linkStarts_;
    std::vector<std::uint32_t> links_;
    std::size_t computed_ = 0;
};

// One contact check in one system (TurnContext::checkContacts runs one),
// kept as an object so that the reaches it needed can be seen afterwards.
class ContactCheck {
public:
    ContactCheck(TurnContext& context, SystemId system);

    void run(EmpireId limit);
    [[nodiscard]] WarpReaches const& reaches() const noexcept { return reaches_; }

private:
    TurnContext* context_;
    SystemId system_;
    WarpReaches reaches_;
};

// "We have made contact with the {}." with the empire's title.
[[nodiscard]] std::string madeContactText(GameState const& state, EmpireId empire);
// "No warp route links our colonies to the {} any more: we have lost
// contact with it." with the empire's title.
[[nodiscard]] std::string lostRouteText(GameState const& state, EmpireId empire);

}  // namespace vastrel::game
