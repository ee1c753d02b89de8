#include "game/commands/checks/password_form.h"

#include "net/verifier.h"

namespace vastrel::game {

bool isStorablePasswordCheck(std::string_view text) noexcept { return net::isValidVerifier(text); }

}  // namespace vastrel::game
