#pragma once
// The check of the commands a player sends: a new password they set must be
// a verifier the host can store. One check for every way commands come in.

#include "game/commands/checks/password_form.h"

namespace vastrel::net {

using game::commandsHaveValidVerifiers;

}  // namespace vastrel::net
