#pragma once
// The one reading of an empire's situation a planning run starts with: home,
// claims, strengths, distances, what hostile it sees, the foreign colonies to
// strike, the threats and systems to defend, the warp points to explore and
// the planets to settle, best first.

#include "game/ai/data/race_ai_data.h"
#include "game/ai/situation/situation.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::ai {

// Reads the state only; what a Low computer empire overlooks goes through
// GameState::computerNotices. An empire that names none gets an empty
// situation with one entry per system in its per-system lists.
[[nodiscard]] EmpireSituation analyseEmpire(Rules const& rules, GameState const& state, EmpireId empire,
                                            RaceAiData const& aiData);

// While one stands on the thread, analyseEmpire lists the colony targets only
// when the connection flag must count them: its callers there replace the
// list or never read it. Every other figure, the flag among them, comes out
// the same.
class ColonyTargetsUnlisted {
public:
    ColonyTargetsUnlisted() noexcept;
    ~ColonyTargetsUnlisted();
    ColonyTargetsUnlisted(ColonyTargetsUnlisted const&) = delete;
    ColonyTargetsUnlisted& operator=(ColonyTargetsUnlisted const&) = delete;

private:
    bool previous_;
};

// While one stands on the thread, analyseEmpire works out, for an empire it
// knows, the home system alone and, while the colony targets are listed,
// those with the jumps from home they are ranked by; every other figure is
// left empty: its callers there read no other.
class HomeAndTargetsAlone {
public:
    HomeAndTargetsAlone() noexcept;
    ~HomeAndTargetsAlone();
    HomeAndTargetsAlone(HomeAndTargetsAlone const&) = delete;
    HomeAndTargetsAlone& operator=(HomeAndTargetsAlone const&) = delete;

private:
    bool previous_;
};

// The orders of the three ranked lists, for quickSort.
[[nodiscard]] bool threatBefore(Threat const& a, Threat const& b) noexcept;
// Threat order with the last key, strength by tens, in either direction.
[[nodiscard]] bool threatOrderBefore(Threat const& a, Threat const& b, bool strongestFirst) noexcept;
[[nodiscard]] bool colonyTargetBefore(ColonyTarget const& a, ColonyTarget const& b) noexcept;

}  // namespace vastrel::game::ai
