#pragma once
// The test mods "gauges" and "dials" (tests/data/client/gauges_mod,
// dials_mod) with the signals mod before them: panels of the ship and
// colony reports with rows, failing rows and buttons of their own and the
// signals mod's orders, list columns of two mods, an empire page, and the
// interface script behind their values; enabled over the sample data set;
// and the runtime held elsewhere, as the sdk tests hold it.

#include "client/sample_game.h"
#include "signals_mod.h"

#include "sdk/runtime_held_elsewhere.h"

namespace vastrel::client::classic::testing {

inline std::filesystem::path const kGaugesMod = std::filesystem::path(VASTREL_TEST_DATA) / "client" / "gauges_mod";
inline std::filesystem::path const kDialsMod = std::filesystem::path(VASTREL_TEST_DATA) / "client" / "dials_mod";

inline std::shared_ptr<game::Rules const> rulesWithGauges() {
    return rulesWithModFolders({kSignalsMod, kGaugesMod, kDialsMod}, "gauges-cache");
}

using sdk::testing::RuntimeHeldElsewhere;

}  // namespace vastrel::client::classic::testing
