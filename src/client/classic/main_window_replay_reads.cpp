// What the map overlay asks of the movement replay. No replay plays yet:
// day 0 and no owner known, until the replay fills them in.
#include "client/classic/main_window.h"

namespace vastrel::client::classic {

std::int32_t MainWindow::replayDay() const { return 0; }

std::optional<game::EmpireId> MainWindow::replayColonyOwner(game::ObjectId) const { return std::nullopt; }

}  // namespace vastrel::client::classic
