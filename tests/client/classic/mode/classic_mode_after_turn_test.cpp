// The classic mode's sequence after a turn, run by the App on a quick game of
// the test installation: the turn's battles open one window at a time, the
// finale follows them and the Log window comes last, only for an empire
// that shows its log and has an entry of the last turn.

#include "client/classic/kit/screen.h"
#include "client/classic/mode/classic_mode_object.h"
#include "client/classic/session/game_end_check.h"
#include "game/model/empire.h"

#include "classic_mode_runs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::client {
namespace {

using classic::ScreenId;

struct Made {
    ScreenId id;
    std::int32_t index;
    std::string text;

    friend bool operator==(Made const&, Made const&) = default;
};

// A window that closes after it has drawn once, as a player closes the
// battle and finale windows; the Log window stays.
class Stand : public classic::Screen {
public:
    explicit Stand(bool closes) : closes_(closes) {}
    bool draw(classic::UiContext&) override { return !closes_ || ++draws_ < 2; }

private:
    bool closes_;
    int draws_ = 0;
};

// Whether a turn that has just come in, with two battles of the player, an
// end of the game and a log entry of the last turn when `logged`, opens the
// windows one after the other.
std::vector<Made> afterATurn(bool showLog, bool logged) {
    std::vector<Made> made;
    bool ended = false;
    classic::installGameEndCheck(
        [&ended](classic::GameEndMemory&, game::GameState const&, game::EmpireId, classic::SessionMode) {
            return std::exchange(ended, false) ? std::vector<std::uint8_t>{1, 4} : std::vector<std::uint8_t>{};
        });
    test::ModeRun const run = test::runFrames(
        true,
        [&](ClassicMode& mode) {
            mode.screenFactory = [&made](ScreenId id, classic::ScreenArgs args) -> std::unique_ptr<classic::Screen> {
                made.push_back(Made{id, args.index, args.text});
                return std::make_unique<Stand>(id != ScreenId::Log);
            };
        },
        [&](ClassicMode& mode, int frame) {
            if (frame != 1) return;
            classic::ClassicSession& session = *mode.session();
            game::GameState& state = session.state;
            game::Empire& empire = state.empires[static_cast<std::size_t>(session.empire.value)];
            empire.interface_settings.show_log_at_turn_start = showLog ? 1 : 0;
            if (logged) {
                game::LogEntry entry;
                entry.turn = state.turn - 1;
                entry.text = "Colony founded";
                empire.turn_log.edit().push_back(entry);
            }
            state.battles.resize(2);
            // The turn's end as the session tells it, then its battles.
            session.onTurnBegins();
            mode.battleQueue = {0, 1};
            ended = true;
        },
        16);
    classic::installGameEndCheck({});
    EXPECT_EQ(run.exitCode, 0) << run.error;
    return made;
}

TEST(AfterTurn, TheBattlesOneByOneThenTheFinaleThenTheLog) {
    std::vector<Made> const battlesAndEnd{{ScreenId::StrategicCombat, 0, ""},
                                          {ScreenId::StrategicCombat, 1, ""},
                                          {ScreenId::Finale, -1, "lose,victory"}};
    std::vector<Made> withLog = battlesAndEnd;
    withLog.push_back({ScreenId::Log, -1, ""});
    EXPECT_EQ(afterATurn(true, true), withLog);
    // The option off, or no entry of the last turn: no Log window.
    EXPECT_EQ(afterATurn(false, true), battlesAndEnd);
    EXPECT_EQ(afterATurn(true, false), battlesAndEnd);
}

}  // namespace
}  // namespace vastrel::client
