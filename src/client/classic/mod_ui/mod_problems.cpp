/*
 * Joins the problems of the mods' declarations and translations into one list, and words a notice
 * from that list's first entry and its length.
 */
#include "client/classic/mod_ui/mod_problems.h"

#include "client/classic/mod_ui/mod_interface.h"
#include "core/format.h"
#include "core/text_encoding.h"

namespace vastrel::client::classic {

std::vector<std::string> modInterfaceProblems(ModInterface const& interface) {
    std::vector<std::string> problems;
    problems.reserve(interface.declarations.problems.size() + interface.texts.problems.size());
    for (mods::UiProblem const& problem : interface.declarations.problems) problems.push_back(problem.message);
    for (std::string const& problem : interface.texts.problems) problems.push_back(problem);
    return problems;
}

ModProblemsText modProblemsNotice(std::vector<std::string> const& problems, std::filesystem::path const& log) {
    if (problems.empty()) return {};
    ModProblemsText text;
    // Written by mods: quoted as it is, never read as a format.
    text.problem = "The mods' interface has a problem: " + problems.front();
    // The first problem is quoted already, so three problems add " (and 2 more)", while a single
    // one leaves this part to start at the full stop below.
    if (problems.size() > 1) text.rest = core::format(" (and {} more)", problems.size() - 1);
    text.rest += core::format(". All are in {}.", core::pathToUtf8(log));
    return text;
}

}  // namespace vastrel::client::classic
