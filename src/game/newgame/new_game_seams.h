#pragma once
// Where new-game creation calls the steps that are built apart from it: the
// starting empires, the homeworlds, the starting planets with their colonies,
// and the starting designs and ships. Every call goes through the one
// NewGameSeams object in force: the defaults in new_game_seams.cpp do the
// steps, and tests install recording fakes.

#include "game/galaxy/game_setup.h"
#include "game/galaxy/home_request.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <optional>
#include <string>
#include <vector>

namespace vastrel::game {

class Rules;

// What the steps of one new game share while it is made.
struct NewGameWork {
    Rules const& rules;
    GameSetup const& setup;
    NewGameExtras const& extras;
    GameState& state;  // the game being made; its options are the ones in force
    // The rules mods take part in this game (their hooks are active).
    bool hooksActive = false;
    // Filled by the empires step: one per empire, in setup order.
    std::vector<HomeRequest> homeRequests;
    // Filled by the homeworlds step: each empire's homeworld, by empire id.
    std::vector<ObjectId> homeworlds;
};

class NewGameSeams {
public:
    virtual ~NewGameSeams() = default;

    // Builds one empire per setup empire, in setup order, appends it to the
    // state and its home request to the work; the refusal text when the
    // setup cannot make a game (racial points).
    [[nodiscard]] virtual std::optional<std::string> buildEmpires(NewGameWork& work);
    // One homeworld per empire into work.homeworlds; the placement's refusal
    // text as it is.
    [[nodiscard]] virtual std::optional<std::string> placeHomeworlds(NewGameWork& work);
    // Further starting planets and the colonies on every starting planet,
    // empire by empire; never refuses.
    virtual void settleStartingPlanets(NewGameWork& work);
    // The setups' designs, the built-in player's designs for the extras'
    // empires, then the extras' starting ships; never refuses.
    virtual void addStartingDesigns(NewGameWork& work);
};

// The seams in force: the installed ones, or the defaults.
[[nodiscard]] NewGameSeams& newGameSeams() noexcept;

// Installs seams for the life of the object and puts the earlier ones back
// after it. Installed only while no game is being made.
class ScopedNewGameSeams {
public:
    explicit ScopedNewGameSeams(NewGameSeams& seams) noexcept;
    ~ScopedNewGameSeams();
    ScopedNewGameSeams(ScopedNewGameSeams const&) = delete;
    ScopedNewGameSeams& operator=(ScopedNewGameSeams const&) = delete;

private:
    NewGameSeams* previous_;
};

}  // namespace vastrel::game
