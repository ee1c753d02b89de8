// The open turn's old password form never outlives its holder: what leaves
// a copy or a move is wiped, not only let go. A moved string may keep a
// short text in place, so the form is copied and the source wiped.
#include "client/classic/session/pbem_turn.h"

#include "net/secrets.h"

#include <span>
#include <utility>

namespace vastrel::client::classic {
namespace {

void wipeText(std::string& text) noexcept {
    net::wipe(std::span<char>(text));
    text.clear();
}

}  // namespace

PbemTurn::PbemTurn(PbemTurn&& other) noexcept
    : turnFilePath(std::move(other.turnFilePath)),
      ordersFolder(std::move(other.ordersFolder)),
      header(std::move(other.header)),
      empire(other.empire),
      turn(other.turn),
      passwordKey(std::move(other.passwordKey)),
      oldPasswordForm(other.oldPasswordForm),
      hostBoxKey(other.hostBoxKey),
      turnBased(other.turnBased),
      digest(other.digest) {
    wipeText(other.oldPasswordForm);
}

PbemTurn& PbemTurn::operator=(PbemTurn const& other) {
    if (this == &other) return *this;
    wipeText(oldPasswordForm);
    turnFilePath = other.turnFilePath;
    ordersFolder = other.ordersFolder;
    header = other.header;
    empire = other.empire;
    turn = other.turn;
    passwordKey = other.passwordKey;
    oldPasswordForm = other.oldPasswordForm;
    hostBoxKey = other.hostBoxKey;
    turnBased = other.turnBased;
    digest = other.digest;
    return *this;
}

PbemTurn& PbemTurn::operator=(PbemTurn&& other) noexcept {
    if (this == &other) return *this;
    wipeText(oldPasswordForm);
    turnFilePath = std::move(other.turnFilePath);
    ordersFolder = std::move(other.ordersFolder);
    header = std::move(other.header);
    empire = other.empire;
    turn = other.turn;
    passwordKey = std::move(other.passwordKey);
    oldPasswordForm = other.oldPasswordForm;
    wipeText(other.oldPasswordForm);
    hostBoxKey = other.hostBoxKey;
    turnBased = other.turnBased;
    digest = other.digest;
    return *this;
}

PbemTurn::~PbemTurn() { wipeText(oldPasswordForm); }

}  // namespace vastrel::client::classic
