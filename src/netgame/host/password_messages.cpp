/*
 * Compares the work settings of the stored and the sent verifier and words a message that names
 * both when they differ.
 */
#include "netgame/host/password_messages.h"

#include "core/format.h"
#include "net/password_work.h"
#include "net/verifier.h"

namespace vastrel::net {

std::optional<std::string> passwordWorkMismatch(std::string_view stored, std::string_view sent,
                                                std::string_view playerName) {
    std::optional<PasswordVerifier> const kept = parseVerifier(stored);
    std::optional<PasswordVerifier> const given = parseVerifier(sent);
    // A text that does not parse gives no message, and neither does equal work, since the work
    // then does not explain the failed proof.
    if (!kept || !given || kept->work == given->work) return std::nullopt;
    return core::format(
        "{}'s password is kept with an Argon2id work of {}, but your Vastrel made its key with {}. Play with the same "
        "Vastrel version as the host.",
        playerName, describeWork(kept->work), describeWork(given->work));
}

}  // namespace vastrel::net
