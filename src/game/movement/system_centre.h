#pragma once
// What some star systems do to the ships in them once a turn: a black hole
// draws them toward the centre and tears at what lies there, and restless
// systems shove them toward one random sector of the turn.

namespace vastrel::game {
struct TurnContext;
}

namespace vastrel::game::movement {

// Pulls, shoves and damages every living vehicle in such systems, then
// removes the destroyed. Draws the turn's random sector every time, even
// when no system pulls.
void blackHoleDamage(TurnContext& turn);

}  // namespace vastrel::game::movement
