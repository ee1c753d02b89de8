/*
 * Translates the program's options into the start options the classic mode takes: most values are
 * copied as they are, while a few are worked out from whether a screenshot or an input script was
 * asked for.
 */
#include "client/app/app.h"

namespace vastrel::client {

ClassicOptions classicStartOptions(AppOptions const& options, std::string const& classicDir,
                                   std::optional<ClassicCommandLine> const& commandLine, bool scriptedUi) {
    bool const noScreenshot = options.screenshot.empty();
    ClassicOptions classic;
    classic.classicDir = classicDir;
    classic.mods = options.mods;
    classic.modsGiven = options.modsGiven;
    classic.modsDir = options.modsDir;
    classic.noBundledMods = options.noBundledMods;
    // The no-dialog switch counts as one of the four.
    if (options.positional.size() >= 4) classic.modFolderText = options.positional[3];
    classic.commandLine = commandLine;
    classic.seed = options.seed;
    classic.seedGiven = options.seedGiven;
    classic.systems = options.systems;
    classic.empires = options.empires;
    // Quick start needs no switch of its own when a screenshot is given: a screenshot with no
    // script turns it on, a screenshot with a script leaves it to the option.
    classic.quadrant = options.quadrant;
    // A screenshot without a script shows a game.
    classic.quickStart = options.quickStart || (!noScreenshot && !options.inputScript);
    classic.race = options.quickStartRace;
    classic.turns = options.aiTurns;
    classic.select = options.select;
    classic.open = options.openWindow;
    classic.turnBased = options.turnBased;
    classic.ai = options.ai;
    classic.load = options.loadGame;
    classic.pbem = options.pbemGame;
    classic.pbemEmpire = options.pbemEmpire;
    classic.pbemPassword = options.pbemPassword;
    classic.pbemOrders = options.pbemOrdersDir;
    classic.pbemEndTurn = options.pbemEndTurn;
    // With a screenshot asked for, the mode must not quit by itself after the turn: the run has to
    // last until the frame loop reaches the frame to capture.
    classic.quitAfterEndTurn = options.pbemEndTurn && noScreenshot;
    classic.tutorial = options.tutorial;
    classic.training = options.training;
    classic.manual = options.manual;
    classic.learnDir = options.learnDir;
    classic.lessonCheck = options.lessonCheck;
    // True in each run without a screenshot, whether or not a lesson check was asked for.
    classic.quitAfterCheck = noScreenshot;
    classic.lessonAuditLines = options.lessonAudit;
    classic.probeOn = scriptedUi;
    return classic;
}

}  // namespace vastrel::client
