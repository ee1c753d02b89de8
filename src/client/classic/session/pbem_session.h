#pragma once
// The session of one play-by-e-mail turn, made from a turn file opened for
// its empire: the orders given so far come back from the turn's draft.

#include "client/classic/session/classic_session.h"
#include "client/classic/session/pbem_files.h"
#include "client/classic/session/pbem_turn.h"

#include <memory>
#include <string>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// The opened file's state is moved into the session. A turn-based turn that
// is not the empire's to play now is over from the start and loads no draft;
// otherwise the draft of exactly this turn in `draftsFolder` (none when the
// text is empty) is given again through submit, command by command, and
// commands refused now are dropped.
[[nodiscard]] std::unique_ptr<ClassicSession> openPbemTurn(std::shared_ptr<game::Rules const> rules,
                                                           OpenedTurnFile& opened, PbemTurn const& turn,
                                                           std::string draftsFolder);

}  // namespace vastrel::client::classic
