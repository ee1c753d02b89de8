#pragma once
// The Combat Simulator: the player puts ships, bases and unit groups of his
// designs and those he has seen, and planets of his home system, on a
// field of up to ten sides, sets their cargo and fleets in the sandbox, and
// starts a simulated battle, tactical or strategic, that never touches the
// game. It stays open, drawing nothing, behind the battle it started or any
// other the session holds. The record is readable for its tests.

#include "client/classic/kit/screen.h"
#include "client/classic/windows/parts/colony_report.h"
#include "client/classic/windows/parts/design_report.h"

#include "game/simulator/simulator_setup.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game {
class Rules;
struct GameState;
}  // namespace vastrel::game

namespace vastrel::client::classic {

class CombatSimulatorScreen final : public Screen {
public:
    // "demo": the sample field; "again": the field of the last tactical
    // simulation, when one is kept. Every new window forgets that field and
    // the last start's kind.
    explicit CombatSimulatorScreen(ScreenArgs const& args);
    // Drops the sandbox: nobody would take its results any more.
    ~CombatSimulatorScreen() override;

    bool draw(UiContext& ui) override;

    // The item on the owner's side; "No more of that can be added." when
    // refused.
    void addItem(UiContext& ui, game::combat::SimulatorItem item);

    bool demo = false;
    game::combat::SimulatorSetup field;  // empire none until the first draw
    std::int32_t owner = 0;  // the side under "Owner for item"
    std::uint64_t revealSerial = 0;
    bool tactical = true;
    std::string message;
    DesignReportPopup designReport;
    ColonyReportPopup planetReport;
    bool computerControlAsked = false;  // the popup opens in the next draw
};

// One row of Items to choose: a design or a planet of the home system.
struct SimulatorChoice {
    std::int32_t design = -1;
    std::int32_t object = -1;
    std::string name;    // another empire's design "{} ({})" with its owner
    std::string detail;  // a design's type
};

// What the empire may put on the field, by name ignoring letter case: its
// designs and those it has seen (its own obsolete ones only while
// "No Obsolete" is off), and the objects of its home system.
[[nodiscard]] std::vector<SimulatorChoice> simulatorChoices(game::Rules const& rules, game::GameState const& state,
                                                            game::EmpireId empire);

// The field of the last tactical simulation, to come back to when its
// battle ends; emptied by Cancel, a failed Begin and every new window.
[[nodiscard]] std::optional<game::combat::SimulatorSetup>& lastTacticalField();

}  // namespace vastrel::client::classic
