// The orders file of an open play-by-e-mail turn and its draft: both carry
// the orders file's name, the orders file in the turn's orders folder, the
// draft in the drafts folder.
#include "client/classic/session/pbem_files.h"

#include "core/format.h"
#include "core/log.h"
#include "core/text_encoding.h"
#include "pbem/orders_file.h"
#include "pbem/turn_file_name.h"

#include <system_error>
#include <utility>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

// Copies the commands, so the caller's list stays as it is and can grow further after a draft is
// saved.
game::EmpireOrders ordersOf(PbemTurn const& turn, std::vector<game::cmd::Command> const& commands) {
    return game::EmpireOrders{game::EmpireId{turn.empire}, static_cast<std::uint32_t>(turn.turn), commands};
}

// Saving, loading and deleting all build the path here, so they meet the same file as long as they
// are given the same folder and a turn with the same header and empire.
fs::path draftPath(PbemTurn const& turn, fs::path const& draftsFolder) {
    return draftsFolder / net::ordersFileName(turn.header, static_cast<std::uint32_t>(turn.empire));
}

// Only a draft made on exactly this opened turn may give its commands again.
bool belongsTo(net::OrdersFile const& draft, PbemTurn const& turn) {
    auto const empire = static_cast<std::uint32_t>(turn.empire);
    auto const number = static_cast<std::uint32_t>(turn.turn);
    // The empire and the turn stand in the draft twice, once beside the orders and once inside
    // them, and both must agree. The digest tells apart two files of the same turn: if the host
    // sends turn 8 again with a changed view, the draft made on the first one no longer matches.
    return draft.gameId == turn.header.gameId && draft.gameName == turn.header.gameName && draft.empire == empire &&
           draft.turn == number && draft.orders.empire == game::EmpireId{turn.empire} &&
           draft.orders.turn == number && draft.viewDigest == turn.digest;
}

// The error of creating the folder is not looked at, because the check after it decides: a folder
// that exists already will do, while a plain file of that name or a missing folder ends in the
// failure text.
core::Result<fs::path, std::string> writeOrders(PbemTurn const& turn, std::vector<game::cmd::Command> const& commands) {
    std::error_code ignored;
    fs::create_directories(turn.ordersFolder, ignored);
    std::error_code kindError;
    if (!fs::is_directory(turn.ordersFolder, kindError)) {
        return core::Result<fs::path, std::string>::failure(
            core::format("{}: cannot create the folder", core::pathToUtf8(turn.ordersFolder)));
    }
    // The keys, the digest and the old password form come from the opened turn, so orders can be
    // written only for a turn that openTurnForEmpire has accepted and filled in.
    return net::writeOrdersFile(turn.ordersFolder, turn.header, ordersOf(turn, commands), turn.digest,
                                turn.passwordKey, turn.hostBoxKey, turn.oldPasswordForm);
}

}  // namespace

core::Result<fs::path, std::string> writePbemOrders(PbemTurn const& turn,
                                                     std::vector<game::cmd::Command> const& commands) {
    // A failure is the caller's to tell, with what it does about it.
    auto written = writeOrders(turn, commands);
    // Only success is logged. The count is that of the commands handed in, so an empty list is
    // logged as 0 orders.
    if (written.ok()) {
        core::logInfo("Play by e-mail: wrote the orders file {} ({} orders, turn {})",
                      core::pathToUtf8(written.value()), commands.size(), turn.turn);
    }
    return written;
}

core::Result<fs::path, std::string> saveDraft(PbemTurn const& turn, std::vector<game::cmd::Command> const& commands,
                                              fs::path const& draftsFolder) {
    // Fills each field that belongsTo compares. One left out here would make loadDraft pass over
    // the draft without a word, so the two must change together.
    net::OrdersFile draft;
    draft.gameName = turn.header.gameName;
    draft.gameId = turn.header.gameId;
    draft.empire = static_cast<std::uint32_t>(turn.empire);
    draft.turn = static_cast<std::uint32_t>(turn.turn);
    draft.orders = ordersOf(turn, commands);
    draft.viewDigest = turn.digest;
    fs::path path = draftPath(turn, draftsFolder);
    auto saved = net::saveOrderDraft(path, draft);
    // The engine's result is turned into one that carries the path, which the caller can show; a
    // failure keeps its text.
    if (!saved.ok()) return core::Result<fs::path, std::string>::failure(saved.error());
    return core::Result<fs::path, std::string>::success(std::move(path));
}

std::optional<std::vector<game::cmd::Command>> loadDraft(PbemTurn const& turn, fs::path const& draftsFolder) {
    fs::path const path = draftPath(turn, draftsFolder);
    std::error_code kindError;
    // No draft is the ordinary case at the start of a turn, so it is settled before any reading. A
    // folder of that name or an error in asking counts as no draft too.
    if (!fs::is_regular_file(path, kindError)) return std::nullopt;
    auto read = net::readOrderDraft(path);
    // The order matters: the draft's value may be looked at only after the read is known to have
    // succeeded.
    if (!read.ok() || !belongsTo(read.value(), turn)) return std::nullopt;
    // The read result is local and ends here, so its commands are moved out, not copied.
    return std::move(read.value().orders.commands);
}

// Removes by name alone and does not read the draft first, so a draft under this name goes even if
// loadDraft would have refused it.
void deleteDraft(PbemTurn const& turn, fs::path const& draftsFolder) {
    std::error_code ignored;
    fs::remove(draftPath(turn, draftsFolder), ignored);
}

}  // namespace vastrel::client::classic
