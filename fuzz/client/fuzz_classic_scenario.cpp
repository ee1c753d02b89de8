// Any bytes read as a classic scenario's two files (the settings before the
// first NUL, the pages after it) give a scenario without a crash: no turn
// below 0, players from 0 to 255, no picture name that leaves the Scenarios
// folder, and paging that stays among the pages.
#include "client/classic/session/classic_scenario.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vastrel::client::classic;
    std::string_view const bytes(reinterpret_cast<char const*>(data), size);
    std::size_t const cut = bytes.find('\0');
    std::string_view const settings = bytes.substr(0, cut);
    std::string_view const text = cut == std::string_view::npos ? std::string_view{} : bytes.substr(cut + 1);

    ClassicScenario scenario;
    readScenarioSettings(settings, "Fuzz_Settings.txt", scenario);
    readScenarioText(text, "Fuzz_Text.txt", scenario);
    (void)scenarioErrorsText(scenario);
    (void)isClassicTutorial(scenario.startingGame);

    std::size_t const count = scenario.pages.size();
    for (std::size_t i = 0; i < count; ++i) {
        ScenarioPage const& page = scenario.pages[i];
        if (page.turn < 0) std::abort();
        for (std::uint32_t player : page.players) {
            if (player > 255) std::abort();
        }
        if (auto const image = scenarioImageName(page)) {
            std::string_view const name = *image;
            if (name.find("..") != std::string_view::npos || name.substr(10).starts_with("/") ||
                name.substr(10).starts_with("\\")) {
                std::abort();
            }
        }
        if (auto const next = nextScenarioPage(scenario.pages, i); next && *next >= count) std::abort();
        if (auto const previous = previousScenarioPage(scenario.pages, i); previous && *previous >= i) std::abort();
        auto const [position, total] = scenarioPagePosition(scenario.pages, i);
        if (position == 0 || position > total || total > count) std::abort();
        if (auto const shown = scenarioPageForTurn(scenario.pages, page.turn, 1); shown && *shown >= count) {
            std::abort();
        }
    }
    if (auto const page = scenarioPageByNumber(scenario.pages, static_cast<std::uint16_t>(size)); page && *page >= count) {
        std::abort();
    }
    return 0;
}
