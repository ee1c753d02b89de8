#pragma once
// The eight routines of the query table, one source file per family:
//   path_query.cpp               "path"
//   movement_query.cpp           "movement" (and movementFigures)
//   design_queries.cpp           "design_figures", "abilities"
//   queue_queries.cpp            "queue_forecast", "queue_item_problem"
//   research_forecast_query.cpp  "research_forecast"
//   colonize_problem_query.cpp   "colonize_problem"
// Any other name answers notAQuery.

#include "game/model/game_state.h"
#include "game/model/vehicle.h"
#include "script/value.h"
#include "sdk/views/perspective.h"
#include "sdk/queries/queries.h"

namespace vastrel::game {
class Rules;
}

namespace vastrel::sdk {

[[nodiscard]] QueryResult pathQuery(Perspective const& perspective, script::Value const& argument);
[[nodiscard]] QueryResult movementQuery(Perspective const& perspective, script::Value const& argument);
[[nodiscard]] QueryResult designFiguresQuery(Perspective const& perspective, script::Value const& argument);
[[nodiscard]] QueryResult abilitiesQuery(Perspective const& perspective, script::Value const& argument);
[[nodiscard]] QueryResult queueForecastQuery(Perspective const& perspective, script::Value const& argument);
[[nodiscard]] QueryResult researchForecastQuery(Perspective const& perspective, script::Value const& argument);
[[nodiscard]] QueryResult colonizeProblemQuery(Perspective const& perspective, script::Value const& argument);
[[nodiscard]] QueryResult queueItemProblemQuery(Perspective const& perspective, script::Value const& argument);

// One vehicle's movement figures, as "movement" gives them.
[[nodiscard]] script::Value movementFigures(game::Rules const& rules, game::GameState const& state,
                                            game::Vehicle const& vehicle);

}  // namespace vastrel::sdk
