// Stands in for the founding of rebel empires until it lands: no colony
// ever breaks away, and nothing is drawn.

#include "game/turn/turn_context.h"

namespace vastrel::game {

EmpireId TurnContext::createRebelEmpire(ObjectId) { return EmpireId::none(); }

}  // namespace vastrel::game
