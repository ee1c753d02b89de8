#pragma once
// Carrying a finished battle into the game state. The battle is fought on
// copies (each piece holds its own vehicle copy or planet state); these steps
// of Battle::finish hand the outcome back: fleet experience first, then the
// ships, bases and unit groups, the planets, the fighters and satellites
// their carriers take back aboard, and the unit groups left in space.
// Objects the state no longer holds are passed over.

namespace vastrel::game::combat {

class Battle;

// Each fleet of the battle takes the experience it ended with.
void writeBackFleetExperience(Battle& battle);

// Ships, bases, planets, recovered units and unit groups, in that order.
void writeBackPieces(Battle& battle);

}  // namespace vastrel::game::combat
