#pragma once
// The test mod "signals" (tests/data/client/signals_mod): orders of every
// target and argument kind, an order style, one faulty interface file and
// translations in en, pt and pt-br, enabled over the sample data set; and a
// stand-in for the modding SDK's runner that takes every mod order and
// keeps it, so that the client's side of an order is tested alone.

#include "client/sample_game.h"

#include "game/ai/data/field_reads.h"
#include "game/commands/handlers/mod_order_runner.h"
#include "game/model/mod_ref.h"
#include "game/rules/rules.h"
#include "mods/enable.h"
#include "mods/load_data_set.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vastrel::client::classic::testing {

inline std::filesystem::path const kSignalsMod = std::filesystem::path(VASTREL_TEST_DATA) / "client" / "signals_mod";

// The sample data set read with these mod folders enabled in this order,
// their unpacked copies under test-tmp/{cacheName}.
inline std::shared_ptr<game::Rules const> rulesWithModFolders(std::vector<std::filesystem::path> const& folders,
                                                              std::string const& cacheName) {
    mods::EnableRequest request;
    for (std::filesystem::path const& folder : folders) request.requested.push_back(folder.string());
    request.cacheFolder = std::filesystem::path(VASTREL_BINARY_DIR) / "test-tmp" / cacheName;
    mods::EnabledMods enabled = mods::enableMods(request);
    if (!enabled) throw std::runtime_error("the test mods did not enable: " + enabled.error().front());
    mods::LoadedDataSet loaded =
        mods::loadDataSet(kSampleInstall, {}, enabled.value(), nullptr, game::ai::aiFieldsNotRead);
    if (!loaded.ruleset) throw std::runtime_error("the sample data set did not load with the test mods");
    return std::make_shared<game::Rules const>(std::move(*loaded.ruleset), kSampleInstall);
}

// The sample data set read with the signals mod enabled; each call reads it
// anew, as another game with the same mods would.
inline std::shared_ptr<game::Rules const> rulesWithSignals() {
    return rulesWithModFolders({kSignalsMod}, "signals-cache");
}

// The mods a game made with the signals mod records.
inline std::vector<mods::ModRef> signalsModRefs() { return {{"signals", "1.0", "", true}}; }

// The mod orders the runner was given, and the refusal it answers with
// (empty: it carries them out).
struct GivenModOrders {
    std::vector<game::cmd::ModCommand> commands;
    std::string refusal;
};

inline GivenModOrders& givenModOrders() {
    static GivenModOrders given;
    return given;
}

inline game::CommandResult keepModOrder(game::Rules const&, game::GameState&, game::EmpireId,
                                        game::cmd::ModCommand const& command) {
    GivenModOrders& given = givenModOrders();
    given.commands.push_back(command);
    return given.refusal.empty() ? game::CommandResult::success() : game::CommandResult::refused(given.refusal);
}

// Installs keepModOrder while it lives, with nothing given yet.
class KeptModOrders {
public:
    KeptModOrders() : previous_(game::installModOrderRunner(&keepModOrder)) { givenModOrders() = {}; }
    ~KeptModOrders() { game::installModOrderRunner(previous_); }
    KeptModOrders(KeptModOrders const&) = delete;
    KeptModOrders& operator=(KeptModOrders const&) = delete;

private:
    game::ModOrderRunner previous_;
};

}  // namespace vastrel::client::classic::testing
