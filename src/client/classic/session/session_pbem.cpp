// A play-by-e-mail turn as a session: made from the opened turn with its
// draft given again, and the draft kept on the player's word.
#include "client/classic/session/pbem_session.h"

#include "core/text_encoding.h"
#include "game/rules/rules.h"

#include <utility>

namespace vastrel::client::classic {

std::unique_ptr<ClassicSession> openPbemTurn(std::shared_ptr<game::Rules const> rules, OpenedTurnFile& opened,
                                             PbemTurn const& turn, std::string draftsFolder) {
    auto session = std::make_unique<ClassicSession>(std::move(rules), std::move(opened.state),
                                                    game::EmpireId{turn.empire}, SessionMode::PlayByEmail);
    opened.state = game::GameState{};
    session->gameId = turn.header.gameId;
    session->pbemTurn = turn;
    session->draftsFolder = std::move(draftsFolder);
    session->masterVerifier = opened.header.masterVerifier;
    session->header = opened.header;

    session->turnOver = !session->state.options.simultaneous && !session->canGiveOrders();
    if (session->turnOver || session->draftsFolder.empty()) return session;

    std::optional<std::vector<game::cmd::Command>> draft =
        loadDraft(turn, core::pathFromUtf8(session->draftsFolder));
    if (!draft) return session;
    // The draft's commands meet the rules again as if the player gave them;
    // one that no longer holds is dropped and the rest still apply.
    for (game::cmd::Command const& command : *draft) (void)session->submit(command);
    session->draftCommandCount = draft->size();
    session->battlesToShow.clear();
    return session;
}

core::Result<std::filesystem::path, std::string> ClassicSession::saveDraft() {
    using Saved = core::Result<std::filesystem::path, std::string>;
    if (!pbemTurn) return Saved::failure("This is not a play-by-e-mail game.");
    if (!ordersPath.empty()) return Saved::failure("The orders of this turn are already saved for the host.");
    if (draftsFolder.empty()) return Saved::failure("No folder to save the turn in.");
    return classic::saveDraft(*pbemTurn, turnCommands, core::pathFromUtf8(draftsFolder));
}

}  // namespace vastrel::client::classic
