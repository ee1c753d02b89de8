// Any text read as a scenario file gives problems, or a scenario whose
// objectives name only empires of its setup, never both and never a crash.
#include "sdk/environment/scenario.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vastrel::sdk;
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    ScenarioResult const result = readScenario(text, "mod fuzz: scenarios/s.toml", "fuzz", "s");
    if (!result.ok()) {
        if (result.error().empty()) std::abort();
        return 0;
    }
    Scenario const& scenario = result.value();
    if (scenario.title.empty()) std::abort();
    for (ScenarioObjective const& objective : scenario.objectives) {
        if (objective.empire && (*objective.empire < 0 ||
                                 static_cast<std::size_t>(*objective.empire) >= scenario.setup.empires.size())) {
            std::abort();
        }
        if (objective.name.empty()) std::abort();
    }
    return 0;
}
