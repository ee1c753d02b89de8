/*
 * Tells whether password checks may be stored, leaving the judgement of each text to the network
 * code's verifier test.
 */
#include "game/commands/checks/password_form.h"

#include "net/verifier.h"

#include <variant>

namespace vastrel::game {

bool isStorablePasswordCheck(std::string_view text) noexcept { return net::isValidVerifier(text); }

bool commandsHaveValidVerifiers(std::span<cmd::Command const> commands) {
    for (cmd::Command const& command : commands) {
        auto const* options = std::get_if<cmd::SetEmpireOptions>(&command);
        // Options that carry no new password check pass.
        if (options != nullptr && options->password_hash && !isStorablePasswordCheck(*options->password_hash)) {
            return false;
        }
    }
    return true;
}

}  // namespace vastrel::game
