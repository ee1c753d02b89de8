/*
 * Accepts the rules and does nothing, leaving published actions unchanged.
 */
#include "client/classic/mod_key_publishing.h"

namespace vastrel::client::classic {

void publishModKeyActions(game::Rules const& /*rules*/) {}

}  // namespace vastrel::client::classic
