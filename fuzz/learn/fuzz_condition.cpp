// Any text read as a condition gives a condition or problems, never both and
// never a crash; the same text as a lesson line gives token messages and an
// expansion for an empire of a small game.
#include "learn/condition_reader.h"
#include "learn/text_tokens.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

vastrel::game::GameState const& smallGame() {
    static vastrel::game::GameState const state = [] {
        vastrel::game::GameState game;
        game.empires.resize(1);
        for (auto const* type : {"Attack Ship", "Colony (Ice)", "Colony (Rock)"}) {
            vastrel::game::Design design;
            design.id = static_cast<std::int32_t>(game.designs.size());
            design.owner = vastrel::game::EmpireId(0);
            design.name = std::string("The ") + type;
            design.design_type = type;
            game.designs.edit().push_back(design);
            game.empires[0].designs.push_back(design.id);
        }
        return game;
    }();
    return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vastrel::learn;
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    std::vector<Problem> problems;
    std::optional<Condition> const condition = parseConditionText(text, "input", 7, problems);
    if (condition.has_value() == !problems.empty()) std::abort();
    for (Problem const& problem : problems) {
        if (problem.line < 0) std::abort();
    }
    (void)tokenProblems(text);
    for (std::int32_t const empire : {0, -1}) {
        (void)expandTokenText(text, smallGame(), vastrel::game::EmpireId(empire));
    }
    return 0;
}
