/*
 * Decides from a game state which kinds of ending apply to an empire, and turns a kind into its
 * slug and its list of finale pictures. The decision keeps no memory, so the same state gives the
 * same kinds again; telling new ones from old is left to the caller.
 */
#include "client/classic/session/game_end_kinds.h"

#include "core/format.h"
#include "game/model/empire.h"
#include "ruleset/settings.h"

#include <algorithm>
#include <optional>

namespace vastrel::client::classic {
namespace {

struct KindNames {
    std::string_view slug;
    std::string_view settingName;
};

// Indexed by the number of the GameEndKind, so the order must follow the enum. Conquered shares
// the setting name of Victory and therefore its pictures; a number past the end gets the first
// entry.
constexpr KindNames kNames[] = {
    {"victory", "Victory"},
    {"lose", "Lose"},
    {"human-dead", "Human Dead"},
    {"conquered", "Victory"},
};

KindNames const& namesOf(GameEndKind kind) noexcept {
    auto const index = static_cast<std::size_t>(kind);
    return index < std::size(kNames) ? kNames[index] : kNames[0];
}

// A turn-based human empire destroyed during its own started turn plays
// that turn to its end.
bool playsItsLastTurn(game::GameState const& state, game::Empire const& empire) noexcept {
    return !state.options.simultaneous && state.game_over == 0 && !empire.isAlive() && empire.isHuman() &&
           state.player_turn.started != 0 && state.player_turn.empire == empire.id;
}

}  // namespace

std::string_view gameEndSlug(GameEndKind kind) noexcept { return namesOf(kind).slug; }

std::string_view finaleSettingName(GameEndKind kind) noexcept { return namesOf(kind).settingName; }

std::vector<GameEndKind> gameEndKinds(game::GameState const& state, game::EmpireId empire, SessionMode mode) {
    bool const here = mode == SessionMode::Local || mode == SessionMode::Hotseat;
    // This ending stands alone and comes before the look at the empire itself. A state without
    // empires is left out, as it has no living human either.
    if (here && !state.empires.empty() && !state.hasLivingHuman()) return {GameEndKind::HumanDead};
    bool const over = state.game_over != 0;
    bool const victoryMet = state.last_turn != 0;
    if (!state.options.simultaneous && over && victoryMet) return {};
    game::Empire const* const own = state.findEmpire(empire);
    if (own == nullptr) {
        if (empire.isNone() && over) return {GameEndKind::Victory};
        return {};
    }
    if (!own->isAlive() && !playsItsLastTurn(state, *own)) return {};
    std::vector<GameEndKind> kinds;
    // In a turn-based game nothing_left belongs to the empire whose turn it is, so another empire
    // is not reported as lost from it.
    bool const lost = state.options.simultaneous
                          ? state.hasNothingLeft(empire)
                          : state.player_turn.empire == empire && state.player_turn.nothing_left != 0;
    if (lost) kinds.push_back(GameEndKind::Lose);
    if (over || victoryMet) kinds.push_back(GameEndKind::Victory);
    // A game begun with one empire (a lesson) has no one to conquer.
    bool const othersAtAll = state.empires.size() > 1;
    bool const othersAlive = std::any_of(state.empires.begin(), state.empires.end(), [&](game::Empire const& other) {
        return other.id != empire && other.isAlive();
    });
    // The empire's own life is tested again because one playing its last turn gets this far while
    // dead. With three empires, the other two dead and this one alive, Conquered is added, after
    // any Lose or Victory.
    if (own->isAlive() && othersAtAll && !othersAlive) kinds.push_back(GameEndKind::Conquered);
    return kinds;
}

std::vector<std::string> finalePictures(ruleset::Settings const& settings, GameEndKind kind) {
    std::string_view const word = finaleSettingName(kind);
    // For Lose this reads "Num Finale Lose Pictures" and then "Finale Lose Picture 1" onwards, at
    // most 100. A count of zero or less gives an empty list, and a missing or empty name is
    // skipped without ending the search.
    std::int64_t const count =
        std::min<std::int64_t>(settings.integer(core::format("Num Finale {} Pictures", word), 0), 100);
    std::vector<std::string> pictures;
    for (std::int64_t m = 1; m <= count; ++m) {
        std::optional<std::string> const name = settings.text(core::format("Finale {} Picture {}", word, m));
        if (name && !name->empty()) pictures.push_back("Pictures/Game/Finale/" + *name);
    }
    return pictures;
}

}  // namespace vastrel::client::classic
