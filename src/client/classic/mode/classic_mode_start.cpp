// The classic mode's start-up: the installation found, the data set loaded
// through the mods (without the settings' mods when they fail), the layout
// and style set, the learning content read, then the one way the client
// begins that the options ask for, first match wins.
#include "client/classic/mode/classic_mode_object.h"

#include "client/app/imgui_style.h"
#include "client/classic/front/learn_front_screen.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/classic_style.h"
#include "client/classic/new_game/computer_player_choices.h"
#include "client/classic/new_game/new_game_start.h"
#include "client/classic/new_game/quick_start.h"
#include "client/classic/session/game_file_search.h"
#include "client/classic/session/history_files.h"
#include "client/classic/session/password_check.h"
#include "client/classic/session/saved_game_open.h"
#include "client/classic/session/session_mods.h"
#include "client/classic/settings/classic_settings.h"
#include "client/settings/settings.h"
#include "client/settings/settings_store.h"
#include "core/format.h"
#include "core/log.h"
#include "core/text_encoding.h"
#include "game/galaxy/game_setup.h"
#include "game/rules/rules.h"
#include "learn/links.h"
#include "mods/catalog.h"
#include "mods/names.h"
#include "ruleset/classic_install.h"

#include <SDL3/SDL_video.h>
#include <imgui.h>

#include <algorithm>
#include <cstdlib>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;

// The settings' mods that no folder has any more: one mod gone does not
// take the others with it, so it alone is left out (the Mods screen lists
// it as missing). Texts that are no mod id are left to the loader to judge.
std::vector<std::string> dropMissingMods(mods::EnableRequest& request) {
    // The folders are scanned only for the settings' mods. A list given on the command line does
    // not come through here, so a missing mod there is left to the load to report.
    mods::Catalog const catalog = mods::scanModFolders(request.folders, request.cacheFolder);
    std::vector<std::string> kept;
    std::vector<std::string> missing;
    for (std::string& name : request.requested) {
        // The order of the mods that stay is kept: with {a, b, c} requested and b in no folder,
        // kept becomes {a, c} and missing {b}. The names are moved out of the request, so its list
        // is replaced as a whole after the loop.
        if (mods::isModId(name) && mods::findPackage(catalog, name) == nullptr) {
            missing.push_back(std::move(name));
        } else {
            kept.push_back(std::move(name));
        }
    }
    request.requested = std::move(kept);
    return missing;
}

// Expects at least one name, which the caller checks. One name reads "a", two read "a and b",
// three read "a, b and c".
std::string missingModsNotice(std::vector<std::string> const& missing) {
    std::string names;
    for (std::size_t i = 0; i < missing.size(); ++i) {
        // The joiner goes in front of a name: of three names, i = 1 gets ", " because 2 is not 3,
        // and i = 2 gets " and ".
        if (i > 0) names += i + 1 == missing.size() ? " and " : ", ";
        names += missing[i];
    }
    return missing.size() == 1
               ? core::format("The mod {} of your settings is missing: Vastrel started without it (see Mods).", names)
               : core::format("The mods {} of your settings are missing: Vastrel started without them (see Mods).",
                              names);
}

// The mod folder relative to the game folder with "/" separators, or empty
// when it lies outside.
std::string relativeModFolder(fs::path const& folder, fs::path const& gameFolder) {
    // Both paths are compared as text, without a look at the disk. From /g the folder /g/mods/x
    // gives "mods/x", while /other/x gives "../other/x", which the check below turns into an empty
    // text.
    std::string relative = core::pathToUtf8(folder.lexically_normal().lexically_relative(gameFolder.lexically_normal()));
    std::replace(relative.begin(), relative.end(), '\\', '/');
    // The game folder itself comes out as "." and counts as no mod folder too. An empty result
    // also stands for two paths that have no common root, such as two Windows drives.
    if (relative.empty() || relative == "." || relative.starts_with("..")) return {};
    return relative;
}

// The desktop's width in logical pixels, 1024 when nothing is known.
std::int32_t desktopWidth(SDL_Window* window) {
    if (window == nullptr) return classic::logicalDisplayWidth(std::nullopt, 0);
    // SDL gives display 0 when it cannot tell; then no mode is asked for, the scale is 0 and the
    // width stays unset, as without a window.
    SDL_DisplayID const display = SDL_GetDisplayForWindow(window);
    SDL_DisplayMode const* const mode = display != 0 ? SDL_GetDesktopDisplayMode(display) : nullptr;
    float const scale = display != 0 ? SDL_GetDisplayContentScale(display) : 0.0f;
    std::optional<std::int32_t> width;
    if (mode != nullptr) width = mode->w;
    return classic::logicalDisplayWidth(width, scale);
}

// Ends the start with that text; the mode goes with everything it made.
std::unique_ptr<Mode> failStart(std::unique_ptr<ClassicMode>& mode, std::string& error, std::string text) {
    // The text comes by value because it may have been built from the mode's own data or be the
    // error itself. It is complete before the mode is destroyed here.
    mode.reset();
    error = std::move(text);
    return nullptr;
}

// A saved or quick game begun: the computer plays the turns asked for, then
// "--select" and "--open" apply; the first of their errors ends the start.
std::unique_ptr<Mode> beginGame(std::unique_ptr<ClassicMode>& mode, std::unique_ptr<classic::ClassicSession> session,
                                std::string& error) {
    // The order counts: the turns are played first, so the selection and the window are those of
    // the game as it stands after them.
    mode->startGame(std::move(session));
    mode->playTurns(mode->options.turns);
    if (std::optional<std::string> failed = mode->select(mode->options.select)) {
        return failStart(mode, error, std::move(*failed));
    }
    if (std::optional<std::string> failed = mode->openWindowByName(mode->options.open)) {
        return failStart(mode, error, std::move(*failed));
    }
    // The mode is a reference parameter, so it has to be moved by hand; the caller's pointer is
    // empty afterwards.
    return std::move(mode);
}

}  // namespace

// A tutorial wins over a training when both are named. "basics:3" gives the id "basics" with step
// index 2 and stepGiven set; plain "basics" gives index 0 without it, which lets the start resume
// the lesson.
std::optional<LessonChoice> lessonChoice(ClassicOptions const& options) {
    if (!options.tutorial.empty()) {
        LessonChoice choice{learn::LessonKind::Tutorial, options.tutorial, 0, false};
        if (std::size_t const colon = choice.id.find(':'); colon != std::string::npos) {
            // As atoi reads it: a suffix that is no number counts as 0.
            std::int32_t const step = std::atoi(choice.id.c_str() + colon + 1);
            choice.id.resize(colon);
            // Steps count from 1 in the option and from 0 in the choice. Zero, a negative number
            // and a suffix that is no number all end at index 0.
            choice.stepIndex = std::max(step, 1) - 1;
            choice.stepGiven = true;
        }
        return choice;
    }
    // A training's name is taken whole: a colon in it is not read as a step.
    if (!options.training.empty()) return LessonChoice{learn::LessonKind::Training, options.training, 0, false};
    return std::nullopt;
}

std::unique_ptr<Mode> startClassicMode(ModeContext const& context, ClassicOptions const& given, std::string& error,
                                       std::int32_t& exitCode) {
    // Set before anything can fail, so the early returns need not set it. It stays 1 on most
    // successful starts too: the returned pointer tells success, not this code.
    exitCode = 1;
    std::optional<fs::path> const found = ruleset::findClassicInstall(core::pathFromUtf8(given.classicDir));
    if (!found) {
        error = noClassicCopyText(given.classicDir);
        return nullptr;
    }
    auto mode = std::make_unique<ClassicMode>(context);
    mode->options = given;
    // The reference looks into the mode's own copy, so the changes below leave the caller's
    // options alone. It dies with the mode: after failStart nothing may read it.
    ClassicOptions& options = mode->options;
    mode->classicFolder = core::pathToUtf8(*found);
    fs::path const gameFolder = classicGameFolder(*found);

    // A mod folder on the command line counts as a given mod list. That turns off three things
    // below: reading the settings' mods, leaving out missing ones, and the second load without
    // mods.
    if (std::optional<fs::path> const folder = classic::commandLineModFolder(options.modFolderText, gameFolder)) {
        core::logInfo("Mod folder from the command line: {}", core::pathToUtf8(*folder));
        options.mods.push_back(core::pathToUtf8(*folder));
        options.modsGiven = true;
        mode->classicModFolder = relativeModFolder(*folder, gameFolder);
    }

    // The two lists are never merged: a given list, even an empty one, replaces the settings'
    // list.
    std::vector<std::string> const mods = options.modsGiven ? options.mods : classic::classicSettings().enabled_mods;
    mods::EnableRequest request = mode->modRequest(mods);
    // The record is shared beyond this function, so it is emptied first; problems of an earlier
    // start must not stay in it.
    classic::SessionMods& record = classic::sessionMods();
    record.reset();
    record.modsGiven = options.modsGiven;
    record.modsFolder = request.folders.modsFolder;
    record.bundledFolder = request.folders.bundledFolder;
    record.cacheFolder = request.cacheFolder;

    if (!options.modsGiven) {
        // This shortens the request itself, so the load below already goes without the missing
        // mods.
        if (std::vector<std::string> const missing = dropMissingMods(request); !missing.empty()) {
            for (std::string const& id : missing) {
                core::logWarn("The mod {} of the settings is not in {}: it is left out", id,
                              mods::modFoldersText(request.folders));
            }
            mode->frontNotice = missingModsNotice(missing);
        }
    }
    core::Result<ClassicData, std::string> loaded = loadClassicData(*found, request, mode->classicModFolder);
    // A second try makes sense only if it differs from the first. With no mod left in the request
    // it would fail the same way, and mods given on the command line are not dropped behind the
    // player's back.
    if (!loaded && !options.modsGiven && !request.requested.empty()) {
        core::logWarn("Starting without the mods of the settings: {}", loaded.error());
        std::string_view rest = loaded.error();
        // The error is cut into one problem for each line that is not empty: "a\n\nb" gives "a"
        // and "b". The views look into the error held by loaded, so this must end before loaded is
        // assigned again.
        while (!rest.empty()) {
            std::size_t const end = rest.find('\n');
            std::string_view const line = rest.substr(0, end);
            if (!line.empty()) record.problems.emplace_back(line);
            // Without a newline end is npos, and npos + 1 wraps to 0: the rest would stay as it is
            // and the loop would never end. Hence the empty view.
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        }
        // This replaces a notice about missing mods, since now none of the settings' mods is in
        // use.
        mode->frontNotice = "Your mods could not be loaded: Vastrel started without them (see Mods).";
        request.requested.clear();
        loaded = loadClassicData(*found, request, mode->classicModFolder);
    }
    if (!loaded) return failStart(mode, error, loaded.error());
    // A settings file set back to its defaults is told once, on the first
    // front screen, beside the log's warning.
    (void)settings();
    (void)classic::classicSettings();
    // Both settings are read just above so that a reset has happened before its notice is taken.
    // The notice goes on a line of its own below one about the mods.
    if (std::string reset = takeSettingsResetNotice(); !reset.empty()) {
        if (!mode->frontNotice.empty()) mode->frontNotice += '\n';
        mode->frontNotice += reset;
    }
    mode->applyData(std::move(loaded).value());
    mode->loadPointers();

    std::int32_t const width = desktopWidth(context.window);
    // A width of 800 is still small, 801 is not, and neither is the 1024 used when the width is
    // unknown.
    mode->smallDesktop = width < 801;
    classic::setSmallScreenLayout(classic::smallLayoutFor(settings().layout, width));
    // Dear ImGui keeps its style in the context, so without one there is nothing to set.
    if (ImGui::GetCurrentContext() != nullptr) {
        classic::applyImGuiStyle(1.0f);
        classic::applyClassicStyle();
    }
    // Read before the ways to begin, since the manual page below is looked up in this library.
    mode->learning = classic::loadLearningContent(core::pathFromUtf8(options.learnDir), classicGameFolder(*found));

    // From here each branch that applies returns, so the order of the branches is the order of
    // precedence.
    if (options.commandLine) {
        bool const started = mode->signInFromCommandLine(*options.commandLine, error, exitCode);
        // The mode keeps no copy of the password.
        { WipedText const wiped(options.commandLine->password); }
        // The sign-in has written the error and the exit code itself. The error passes through
        // failStart's text and comes back unchanged, and the exit code is kept.
        if (!started) return failStart(mode, error, std::move(error));
        return mode;
    }

    if (!options.pbem.empty()) {
        core::Result<classic::OpenedTurnFile, std::string> opened =
            classic::openTurnFile(*mode->rules, core::pathFromUtf8(options.pbem));
        if (!opened) return failStart(mode, error, core::format("{}: {}", options.pbem, opened.error()));
        classic::OpenedTurnFile& file = opened.value();
        std::int32_t empire = -1;
        // The option counts empires from 1 and the code from 0: --pbem-empire=3 gives 2. Zero or
        // less means not given, and then the file's own empire is taken if it names one.
        if (options.pbemEmpire > 0) {
            empire = options.pbemEmpire - 1;
        } else if (file.fileEmpire >= 0) {
            empire = file.fileEmpire;
        } else {
            return failStart(mode, error, "Several empires can play this turn: choose yours with --pbem-empire=N.");
        }
        std::string password = options.pbemPassword;
        std::string noNewPassword;
        core::Result<classic::PbemTurn, std::string> turn = classic::openTurnForEmpire(
            file, empire, password, core::pathFromUtf8(options.pbemOrders), noNewPassword, classic::TurnOpenOptions{});
        if (!turn) {
            std::string why = turn.error();
            // The hint hangs on the first words of the message from openTurnForEmpire. If that
            // wording changes, the hint disappears without an error.
            if (options.pbemPassword.empty() && why.starts_with("No password was given")) {
                why += " Give it with --pbem-password=PW.";
            }
            return failStart(mode, error, std::move(why));
        }
        if (std::optional<std::string> failed = mode->startPbemTurn(file, turn.value())) {
            return failStart(mode, error, std::move(*failed));
        }
        return mode;
    }

    if (!options.load.empty()) {
        fs::path const path = core::pathFromUtf8(options.load);
        classic::OpenedGame opened = classic::openSavedGame(mode->rules, path, nullptr);
        if (!opened) return failStart(mode, error, opened.error());
        // The history of the game opened, never of the one played last.
        (void)classic::copyClassicPlayerFiles(path, classic::historyFolder());
        // The history files are copied before this call, so they are in place when the turns asked
        // for are played.
        return beginGame(mode, std::move(opened).value(), error);
    }

    if (std::optional<LessonChoice> const choice = lessonChoice(options)) {
        // A tutorial named without a step goes on where the player left it;
        // one with a step starts there and keeps no place.
        bool const resume = choice->kind == learn::LessonKind::Tutorial && !choice->stepGiven;
        // Both calls give a text when they fail and nothing when the lesson runs.
        std::optional<std::string> failed =
            resume ? mode->resumeLesson(choice->kind, choice->id) : mode->startLesson(choice->kind, choice->id, false);
        if (failed) return failStart(mode, error, std::move(*failed));
        mode->playTurns(options.turns);
        // A resumed lesson has index 0 here, so the place it went back to is not disturbed. The
        // turns were played before the move, and the window is opened after it.
        if (choice->stepIndex > 0 && mode->lessonRunner() != nullptr) {
            mode->lessonRunner()->moveTo(static_cast<std::size_t>(choice->stepIndex));
        }
        if (std::optional<std::string> failedOpen = mode->openWindowByName(options.open)) {
            return failStart(mode, error, std::move(*failedOpen));
        }
        if (options.lessonCheck) mode->openStepWindows();
        return mode;
    }

    if (options.manual) {
        std::string const& page = *options.manual;
        if (!page.empty()) {
            learn::Link const link = learn::parseLink(page);
            // An empty text asks for the manual without a page and skips this check. A text that
            // parses as another kind of link is refused like an unknown page.
            if (link.kind != learn::LinkKind::Page || mode->learning->library.findPage(link.target) == nullptr) {
                return failStart(mode, error, core::format("No manual page '{}'", page));
            }
        }
        mode->showFront(classic::makeLearnFrontScreen("manual:" + page));
        return mode;
    }

    // --open names front screens and game windows alike. A front screen's name wins over a quick
    // start; any other name gives null here and is used by beginGame. With no game yet, the
    // selection is only stored.
    if (std::unique_ptr<classic::FrontScreen> named = classic::frontScreenByName(options.open)) {
        mode->showFront(std::move(named));
        mode->pendingSelect = options.select;
        mode->selectGiven = !options.select.empty();
        return mode;
    }

    if (options.quickStart) {
        std::string race = options.race;
        if (race.empty()) {
            // Without a race the first preset that is not neutral is played. If there is none, the
            // name stays empty and goes to quickStartSetup like that.
            for (game::RacePreset const& preset : mode->rules->racePresets) {
                if (!preset.neutral) {
                    race = preset.name;
                    break;
                }
            }
        }
        std::optional<std::int32_t> computers;
        // The option counts the player too: --empires=4 asks for 3 computer players and
        // --empires=1 for none. Left unset, the number is up to quickStartSetup.
        if (options.empires > 0) computers = std::max(options.empires, 1) - 1;
        game::GameSetup setup = classic::quickStartSetup(*mode->rules, race, options.seed, computers);
        // Each computer empire takes a preset of its own, so the data set's
        // presets bound the count.
        if (options.empires > 0 && setup.empires.size() < static_cast<std::size_t>(options.empires)) {
            // The player's own empire is taken off: 6 empires in the setup are reported as 5
            // presets besides yours.
            std::size_t const others = setup.empires.size() - 1;
            core::logWarn("--empires={} gives {} empires: the data set has {} empire preset{} besides yours, and "
                          "each computer empire needs one of its own",
                          options.empires, setup.empires.size(), others, others == 1 ? "" : "s");
        }
        // The number of systems replaces the setup's only when it is positive, while the quadrant
        // and the turn mode are written in any case.
        if (options.systems > 0) setup.options.systems = options.systems;
        setup.options.quadrant_type = options.quadrant;
        setup.options.simultaneous = !options.turnBased;
        if (!options.ai.empty()) {
            // The choices are applied to the empires in the setup, so this comes after the setup
            // is made and before the game is built from it.
            if (std::optional<std::string> failed = classic::parseComputerPlayerChoice(*mode->rules, setup.empires, options.ai)) {
                return failStart(mode, error, std::move(*failed));
            }
        }
        auto started = classic::startNewGame(mode->rules, setup, game::NewGameExtras{});
        if (!started) return failStart(mode, error, started.error());
        if (setup.options.simultaneous) classic::turnOnMovementLines(true);
        return beginGame(mode, std::move(started).value(), error);
    }

    // Reached when none of the ways above was asked for.
    mode->showFront(classic::makeFrontScreen(classic::FrontId::Intro));
    return mode;
}

}  // namespace vastrel::client
