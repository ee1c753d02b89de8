#include "client/classic_mode_hooks.h"

#include "client/classic/message_boxes.h"
#include "core/format.h"
#include "game/turn/battle.h"


namespace vastrel::client {
namespace {

// Who a question's move concerns, as the question box names it.
std::string questionSubject(game::GameState const& state, game::EntryQuestion const& question) {
    if (!question.tagged.empty()) return "the tagged ships";
    if (game::Fleet const* const fleet = state.fleet(question.fleet)) return fleet->name;
    if (game::Vehicle const* const vehicle = state.findVehicle(question.vehicle)) return vehicle->name;
    return "the ship";
}

std::string questionPlace(game::GameState const& state, game::Location const& where) {
    game::System const* const system = state.findSystem(where.system);
    if (system == nullptr) return "an adjacent sector";
    return core::format("{} ({}, {})", system->name, where.sector.x, where.sector.y);
}

}  // namespace

ClassicModeHooks defaultModeHooks() {
    ClassicModeHooks hooks;
    hooks.attackSector = [](classic::ClassicSession& session) {
        std::vector<game::EntryQuestion> const& questions = session.sectorQuestions();
        if (questions.empty()) return;
        game::EntryQuestion const& first = questions.front();
        std::string subject = questionSubject(session.state, first);
        if (subject.empty()) subject = "the ship";
        classic::logNoBox("Attack Sector",
                          core::format("{} does not enter {}", subject, questionPlace(session.state, first.location)));
        session.answerQuestion(0);
    };
    hooks.statusBars = [] {};
    hooks.savedGameModsScreen = [](std::filesystem::path const&) { return std::unique_ptr<classic::FrontScreen>(); };
    return hooks;
}

}  // namespace vastrel::client
