#pragma once
// The problems of the mods' interface files as the modder is told of them:
// every file with an error adds nothing, and until the Mods window lists
// them one by one the main window shows the first, how many more there are
// and where the log that holds them all is.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

struct ModInterface;

// The declarations' problems, then the translations', each a sentence
// beginning "mod " and the mod's id, as they were logged.
[[nodiscard]] std::vector<std::string> modInterfaceProblems(ModInterface const& interface);

// The notice in two parts, so that a notice too long for its place can cut
// the problem and keep where to read the rest: "The mods' interface has a
// problem: {first}", then " (and {} more)" when there are others and ".
// All are in {log}."; both empty without problems.
struct ModProblemsText {
    std::string problem;
    std::string rest;
};
[[nodiscard]] ModProblemsText modProblemsNotice(std::vector<std::string> const& problems,
                                                std::filesystem::path const& log);

}  // namespace vastrel::client::classic
