// Stands in for the report, theft and political outcomes until they land:
// every such kind is not done.

#include "game/intelligence/effect_step.h"

namespace vastrel::game {

void reportOutcome(EffectStep&) {}

}  // namespace vastrel::game
