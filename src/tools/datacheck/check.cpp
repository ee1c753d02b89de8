/*
 * Checks one data set from arguments to exit status: it parses the command line, finds and loads
 * the data set, and writes the report. The report goes to `out`, while refusals and failures go to
 * `err`, so a redirected report stays free of them.
 */
#include "tools/datacheck/check.h"

#include "core/control_characters.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "core/version.h"
#include "ruleset/load.h"
#include "tools/datacheck/report.h"
#include "tools/datacheck/usage.h"

#include <optional>

namespace vastrel::datacheck {

int runDataCheck(std::vector<std::string> const& arguments, std::ostream& out, std::ostream& err,
                 ruleset::InstallSearchSystem const& system) {
    Command const command = parseArguments(arguments);
    if (std::holds_alternative<ShowHelp>(command)) {
        out << usageText();
        return kExitClean;
    }
    if (std::holds_alternative<ShowVersion>(command)) {
        out << core::kVersionText << '\n';
        return kExitClean;
    }
    if (auto const* refused = std::get_if<UsageError>(&command)) {
        err << refused->message;
        return kExitNoDataSet;
    }
    Options const& options = std::get<Options>(command);

    // An empty folder option stands for "none given", which also selects the message below.
    std::optional<std::filesystem::path> const found =
        ruleset::findClassicInstall(core::pathFromUtf8(options.folder), system);
    if (!found) {
        err << (options.folder.empty() ? std::string("No data set found.\n")
                                       : core::format("No data set found at {}.\n", core::escapeControlCharacters(options.folder)));
        return kExitNoDataSet;
    }

    std::string const folder = core::pathToUtf8(*found);
    ruleset::LoadResult const result = ruleset::loadRuleset(*found);
    // Printed before the ruleset is tested, because the report lists the load problems even when
    // no ruleset came out.
    out << formatReport(folder, result, options.verbose);
    out.flush();
    // A folder that looked like a data set but gave nothing to check must
    // never pass as a clean one.
    if (!result.ruleset) {
        err << core::format("vastrel-datacheck: the data set in {} could not be read\n",
                            core::escapeControlCharacters(folder));
        return kExitErrors;
    }
    // Only errors decide the status; warnings and unread fields are reported but still count as
    // success.
    return result.problems.errors.empty() ? kExitClean : kExitErrors;
}

}  // namespace vastrel::datacheck
