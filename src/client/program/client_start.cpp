/*
 * Turns settings, input scripts and arguments into one set of options, or into an exit code that
 * ends the run. Values come in rising priority: the settings fill the options first, then the
 * scripts' options and the command line are parsed as one list, in which a later argument can
 * override an earlier one. Alongside, the arguments worth repeating are gathered for a recording,
 * while secrets and positional arguments from the command line are held back and only their kind
 * is noted. The seed is settled last, when it is known whether a script is loaded.
 */
#include "client/program/client_start.h"

#include "client/app/classic_command_line.h"
#include "client/program/command_line.h"
#include "client/program/usage_text.h"
#include "client/settings/user_paths.h"
#include "core/control_characters.h"
#include "core/text_encoding.h"
#include "core/version.h"
#include "learn/problem.h"

#include <algorithm>
#include <string_view>

namespace vastrel::client {
namespace {

constexpr std::string_view kScriptOption = "--input-script=";

// Arguments that only steer this run's automation; a recording never
// repeats them.
constexpr std::string_view kRunOnly[] = {"--record-input", "--screenshot", "--frames", "--input-script",
                                         "--script-output"};

// Options whose value is a secret: a recording is a file to share.
constexpr std::string_view kSecret[] = {"--pbem-password", "--bot-token"};

// Compares beginnings, so "--frames" and "--frames=10" both match.
bool runOnly(std::string_view argument) {
    return std::any_of(std::begin(kRunOnly), std::end(kRunOnly),
                       [&](std::string_view prefix) { return argument.starts_with(prefix); });
}

// What keeps the argument out of the recorded options; empty when nothing
// does.
std::string_view notRecordedAs(std::string_view argument) {
    if (isPositionalArgument(argument)) return "positional arguments";
    std::string_view const name = argument.substr(0, argument.find('='));
    // The result is the table's own text, not a view of the argument, so the value cannot pass on:
    // "--bot-token=abc" gives "--bot-token".
    for (std::string_view const secret : kSecret) {
        if (name == secret) return secret;
    }
    return {};
}

void note(std::vector<std::string>& notes, std::string_view what) {
    // Keeps the first mention only: two "--pbem-password" arguments leave one note.
    if (std::find(notes.begin(), notes.end(), what) == notes.end()) notes.emplace_back(what);
}

std::string_view folderChoiceText(core::UserFolderKind kind) {
    switch (kind) {
        case core::UserFolderKind::EnvironmentVariable:
            return "named by VASTREL_USER_DIR";
        case core::UserFolderKind::Portable:
            return "a portable copy: portable.txt lies beside the program";
        case core::UserFolderKind::System:
            break;
    }
    return "your user folder";
}

}  // namespace

ClientStart prepareClientStart(std::span<std::string const> arguments, Settings& settings, std::uint64_t nowSeconds,
                               std::ostream& out, std::ostream& err) {
    ClientStart start;
    AppOptions& options = start.options;
    // Any other stored choice becomes 0, the number "--renderer=auto" sets.
    bool const rendererChosen =
        settings.renderer == RendererChoice::Vulkan || settings.renderer == RendererChoice::OpenGL;
    options.renderer = rendererChosen ? static_cast<std::int32_t>(settings.renderer) : 0;
    options.vsync = settings.vsync;
    options.windowWidth = settings.window_width;
    options.windowHeight = settings.window_height;

    // The scripts' options lines come first, so that the command line
    // overrides them.
    std::vector<std::string> working;
    // Scripts must be loaded before parsing, since their options join the list and the parser
    // accepts "--input-script" only once a script is present.
    for (std::string const& argument : arguments) {
        if (!argument.starts_with(kScriptOption)) continue;
        std::vector<learn::Problem> problems;
        std::optional<script::InputScript> loaded =
            script::loadInputScript(core::pathFromUtf8(std::string_view(argument).substr(kScriptOption.size())),
                                    problems);
        if (!loaded) {
            for (learn::Problem const& problem : problems) err << problem.text() << '\n';
            start.exitCode = 2;
            return start;
        }
        // Taken before the script is moved away below. With two scripts the options of both count,
        // but the later script is the one kept.
        working.insert(working.end(), loaded->options.begin(), loaded->options.end());
        options.recordedOptions.insert(options.recordedOptions.end(), loaded->options.begin(),
                                       loaded->options.end());
        options.inputScript = std::move(*loaded);
    }
    for (std::string const& argument : arguments) {
        working.push_back(argument);
        // The argument is already in the list to parse; the tests from here on decide only what a
        // recording repeats.
        if (runOnly(argument)) continue;
        if (std::string_view const reason = notRecordedAs(argument); !reason.empty()) {
            note(start.notRecorded, reason);
            continue;
        }
        options.recordedOptions.push_back(argument);
    }

    // May change `settings` too, and arguments ahead of a refused one have already taken effect.
    ParseOutcome const parsed = parseCommandLine(working, options, start.bots, settings);
    if (parsed.status == ParseStatus::Refused) {
        // Escaped because the text comes from the user and could carry control characters to the
        // terminal.
        err << "Invalid argument: " << core::escapeControlCharacters(parsed.refused) << "\n\n" << usageText();
        start.exitCode = 2;
        return start;
    }
    if (parsed.status == ParseStatus::Version) {
        out << core::kVersionText << '\n';
        start.exitCode = 0;
        return start;
    }
    if (parsed.status == ParseStatus::Help) {
        UserFolderChoice const folder = userFolderChoice();
        out << usageText() << "\nSaved games, settings and logs: " << core::pathToUtf8(folder.path) << "\n  ("
            << folderChoiceText(folder.kind) << "; see Settings, Files)\n";
        start.exitCode = 0;
        return start;
    }

    bool const otherGame = !options.loadGame.empty() || !options.pbemGame.empty() || !options.tutorial.empty() ||
                           !options.training.empty();
    if (!options.positional.empty() && otherGame) {
        err << "A game file on the command line (" << core::escapeControlCharacters(options.positional.front())
            << ") cannot go with --load, --pbem, --tutorial or --training.\n\n"
            << usageText();
        start.exitCode = 2;
        return start;
    }

    // A script plays the same game every time.
    if (options.seed != 0) {
        options.seedGiven = true;
    } else {
        options.seedGiven = options.inputScript.has_value();
        options.seed = options.inputScript ? 1 : nowSeconds;
    }
    return start;
}

}  // namespace vastrel::client
