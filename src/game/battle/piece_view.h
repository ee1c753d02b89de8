#pragma once
// The piece views live with the turn flow's battle records, which carry
// them to script players; this header keeps the battle's name for them.

#include "game/turn/piece_view.h"
