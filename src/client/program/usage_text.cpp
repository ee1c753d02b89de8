/*
 * Builds the text that explains the command line from constant tables of option and description
 * pairs. kSections puts the tables in print order; usageText writes an opening of its own, then
 * walks the sections and hands each row to usageLine, which pads the option to a fixed column and
 * wraps the description beside it. The tables are plain text with no link to the code that reads
 * the arguments, so a changed option or default has to be changed here by hand.
 */
#include "client/program/usage_text.h"

#include <span>

namespace vastrel::client {
namespace {

// Both views point at string literals, which live as long as the program, so a row owns nothing. A
// description holds no line breaks of its own: usageLine would count one as part of a word and
// misjudge the width.
struct UsageRow {
    std::string_view option;
    std::string_view description;
};

// The span takes its length from the array it is given, so a row added to a table needs no count
// changed.
struct UsageSection {
    std::string_view heading;  // empty: the rows follow a blank line alone
    std::span<UsageRow const> rows;
};

// Long descriptions are split over adjacent string literals, which the language joins with nothing
// between them. The blank at the end of a piece is therefore needed: without it "original;" and
// "forcing" would become one word.
constexpr UsageRow kRendering[] = {
    {"--renderer=auto|vulkan|opengl", "Graphics backend (default: auto = Vulkan, fall back to OpenGL)"},
    {"--validation", "Enable Vulkan validation layers / GL debug output"},
    {"--no-vsync", "Disable vertical sync"},
    {"--fullscreen", "Start in fullscreen (Alt+Enter toggles)"},
    {"--size=WxH", "Window size (default 1600x900)"},
    {"--layout=auto|800x600|1024x768",
     "The classic screen layout (default: auto, 800x600 on a desktop 800 px wide or less, as the original; "
     "forcing one is Vastrel's)"},
    {"--text-size=N", "Settings' Text size for this run, 0.75 to 1.5"},
    {"--no-audio", "No sound or music"},
    {"--audio",
     "Sound and music even in a script or screenshot run (to check the audio, e.g. with SDL_AUDIO_DRIVER=disk: "
     "docs/SETUP.md)"},
};

// Options for different kinds of game share this table, so a row says in its own words when it
// applies, such as "a quick game". Defaults like 6722 are literals, not read from a constant.
constexpr UsageRow kGame[] = {
    {"--classic-dir=DIR", "Game directory of your installed copy (default: auto-detect)"},
    {"--mod=MOD",
     "Play with this mod (a folder or .zip, or the id of one in the mods folder); repeat for several, in load "
     "order. In place of the mods the settings enable"},
    {"--no-mods", "Play without the mods the settings enable"},
    {"--mods-dir=DIR",
     "Where mods are looked up by id (default: Mods in Vastrel's user folder); then among the mods that come "
     "with Vastrel (mods/ beside the program)"},
    {"--no-bundled-mods", "Leave out the mods that come with Vastrel"},
    {"--quick-start[=RACE]", "Skip the intro: start a quick game as RACE (a Pictures/Races folder name)"},
    {"--load=GAME.gam",
     "Open a saved game at once: Vastrel's, or the original's (imported, see docs/SETUP.md \"Games of the "
     "original\")"},
    {"--ai=MOD:PLAYER",
     "Every computer empire of the quick game (--quick-start) is played by this script player of a mod (its "
     "[[ai.players]], docs/sdk/ai-protocol.md); \"builtin\" for the built-in AI (the default); \"external:N\" "
     "for the external bot of slot N (docs/sdk/bots-and-arena.md). Other games choose their players in Game "
     "Setup's Computer Players"},
    {"--bot-port=N",
     "Let external bots connect to the games played or hosted here (default 6722 with --ai=external:N; 0 = "
     "any free port). The token they present is --bot-token, else VASTREL_BOT_TOKEN, else a random one, "
     "shown on standard error at start-up"},
    {"--bot-token=TOKEN", "The token external bots present (instead of VASTREL_BOT_TOKEN)"},
    {"--bot-bind=ADDRESS", "Where bots may connect from (default 127.0.0.1: this computer only)"},
    {"--bot-timeout=SEC", "A bot's time for one request (default 60)"},
    {"--seed=N", "Seed for new games (default: random)"},
    {"--systems=N", "Number of star systems in a quick game"},
    {"--empires=N",
     "Number of empires in a quick game, including yours: N - 1 computer players and no neutral empire "
     "(default: as Quick Start, random computer and neutral players rolled from the seed)"},
    {"--quadrant=NAME", "Quadrant type from the data set (default: the first one)"},
    {"--turn-style=simultaneous|turn-based", "Turn style of a quick game (default: turn-based)"},
    {"--open=WINDOW[:ARG]",
     "With a quick start, open a window at once (e.g. --open=designs, --open=help:hotkeys for a Help tab, --open=help:facilities:3 for a tab and its entry; "
     "none: no window, not even the Log) or start on a front-end screen: intro, quickstart, setup[:PAGE], "
     "empiresetup[:PAGE], multiplayer, pbem[:GAME.gam], settings, mods, "
     "learn[:tutorials|training|manual|scenarios], credits (e.g. --open=setup:players). tactical: a sample "
     "tactical battle (your warships against copies); simulator: the Combat Simulator with that battle set "
     "up; ground-combat: your troop transports land on your homeworld in a sample strategic battle (needs a "
     "troop design: add --turns=70)"},
};

constexpr UsageRow kLearning[] = {
    {"--tutorial=SLUG", "Start a tutorial (a guided lesson) at once"},
    {"--training=SLUG", "Start a training game at once"},
    {"--manual[=SLUG[#SECTION]]", "Open the manual (at a page)"},
    {"--learn-dir=DIR", "Read tutorials, training games and the manual from DIR only"},
    {"--lesson-check",
     "With --tutorial=SLUG:N: open the windows step N works in, report whether everything it highlights or "
     "allows is on screen, and exit with 1 if not (tools/check_lessons.py runs every step)"},
    {"--lesson-audit",
     "The same, and print what the input lock lets through and whether what the step's text names can be "
     "seen (check_lessons.py --audit)"},
};

constexpr UsageRow kPlayByEmail[] = {
    {"--pbem=GAME.gam",
     "Open the game file the host sent and play your turn; End Turn saves your orders file (.plr) to send "
     "back"},
    {"--pbem-empire=N", "Your empire's number (default: the only one that can play now)"},
    {"--pbem-password=PW", "Your empire's password"},
    {"--pbem-orders=DIR",
     "Where to save the orders file (default: the game file's folder); where the host's command line reads "
     "them (see below)"},
    {"--pbem-end-turn",
     "End the turn at once, write the orders file and quit (with --screenshot: quit after the screenshot)"},
};

// The first column holds whole argument forms here. The longest, with MODFOLDER, has 34
// characters, over the 32 of the option column, so its description begins on the line below.
constexpr UsageRow kClassicCommandLine[] = {
    {"GAMEFILE PASSWORD [0]",
     "As the host (no player number, or 0): process the turn of a play-by-e-mail game file (.gam) whose host "
     "(master) password this is, from the orders files (.plr) beside it (or in --pbem-orders=DIR), save it, "
     "write the next turn files and quit, with no window; a wrong password quits with exit code 1. A PASSWORD "
     "of - reads the password from standard input (one line of at most 1024 bytes), where other users of the "
     "computer cannot see it as they can see the program's arguments"},
    {"GAMEFILE PASSWORD PLAYER",
     "Sign in as empire number PLAYER (1 or more) with its password and play its turn: a turn file (.turn, as "
     "--pbem plays it), a Vastrel saved game or a saved game of the original, even a destroyed empire or one "
     "the computer plays. A wrong password, or a game made with other data files (\"Invalid Data Files\"), "
     "quits with exit code 2"},
    {"GAMEFILE PASSWORD PLAYER MODFOLDER",
     "The fourth names a mod folder (in the game folder, or a path) to play as a classic mod, in place of the "
     "one Path.txt names. Passwords count without the spaces around them and, as far as Vastrel's password "
     "hashes allow, without regard to letter case. GAMEFILE is looked for as given, then in the mod folder, "
     "the saves folder and the pbem folder; one that is not found quits at once with exit code 1"},
    {"-nd, /nd",
     "No message box for the whole run, and a question counts as No (the log says what was skipped); it also "
     "counts as one of the four arguments"},
};

constexpr UsageRow kPaths[] = {
    {"--assets=DIR", "Vastrel's own assets directory (default: auto-detect, else built in)"},
};

constexpr UsageRow kInputScripts[] = {
    {"--input-script=FILE",
     "Play FILE's clicks, keys and checks through the game's own input (FILE's options line adds options); "
     "exits with 1 when a step fails, with a picture"},
    {"--script-output=DIR",
     "Where a script's screenshots and failure picture go (default: the system's temporary folder, "
     "vastrel-scripts)"},
    {"--record-input=FILE", "Record what you do as an input script, to start one from"},
};

// A row need not be an option: usageLine treats the first column as plain text, which lets "Exit
// status 4" stand among them.
constexpr UsageRow kAutomation[] = {
    {"--screenshot=FILE.png", "Render a few frames, save a screenshot and exit (with a script: the last frame)"},
    {"Exit status 4",
     "A run with --input-script, --screenshot or no screen that went well otherwise, but in which a rules mod's "
     "scripts did not load or one of its functions failed; the log names the mod, the file and the line"},
    {"--frames=N", "Frame to capture (default 10)"},
    {"--turns=N", "Let the AI play N turns for every empire (yours too) first"},
    {"--select=moving|fleet|ID",
     "Then select one of your vehicles in the main window: the first with a move order, your first fleet "
     "with orders, or the vehicle with that id"},
};

constexpr UsageRow kLast[] = {
    {"--verbose", "Debug logging"},
    {"-h, --help", "Show this help"},
    {"--version", "Print the version and exit"},
};

// The order here is the order of printing, and a table that is not listed does not appear.
constexpr UsageSection kSections[] = {
    {"Rendering:", kRendering},
    {"Game:", kGame},
    {"Learning to play:", kLearning},
    {"Play by e-mail (see docs/MULTIPLAYER.md):", kPlayByEmail},
    {"The original's command line (see docs/MULTIPLAYER.md \"From the command line\"):", kClassicCommandLine},
    {"Paths:", kPaths},
    {"Input scripts (see docs/INPUT_SCRIPTS.md):", kInputScripts},
    {"Automation:", kAutomation},
    {"", kLast},
};

constexpr std::size_t kIndent = 2;
// Column 34, counted from 0. Wrapped lines are indented to it as well, which leaves 100 - 34 = 66
// characters of description on a line.
constexpr std::size_t kDescriptionColumn = kIndent + kUsageOptionColumn;

}  // namespace

std::string usageLine(std::string_view option, std::string_view description) {
    std::string out(kIndent, ' ');
    out += option;
    // Both branches end at column 34 of the current line, the value lineLength starts from. The
    // test also keeps the unsigned subtraction below from wrapping round:
    // "--turn-style=simultaneous|turn-based" has 36 characters and would give 32 - 36.
    if (option.size() > kUsageOptionColumn) {
        out += '\n';
        out.append(kDescriptionColumn, ' ');
    } else {
        out.append(kUsageOptionColumn - option.size(), ' ');
    }
    std::size_t lineLength = kDescriptionColumn;
    bool firstWord = true;
    while (!description.empty()) {
        std::size_t const end = description.find(' ');
        std::string_view const word = description.substr(0, end);
        // The last word has no blank after it, so end is npos. npos + 1 would be 0 and start the
        // description over without end; the empty view stops the loop instead.
        description = end == std::string_view::npos ? std::string_view{} : description.substr(end + 1);
        // Two blanks in a row, or one at the start, give an empty word; skipping it keeps the
        // spacing to one blank.
        if (word.empty()) continue;
        if (!firstWord) {
            // The 1 is the blank before the word, and a line of exactly 100 is allowed. In the
            // "--mod=MOD" row the line is 95 long before "mods": 95 + 1 + 4 = 100 fits, while
            // "folder);" would make 109 and wraps. Words are not split, so one longer than 66
            // would run past the limit.
            if (lineLength + 1 + word.size() > kUsageWidth) {
                out += '\n';
                out.append(kDescriptionColumn, ' ');
                lineLength = kDescriptionColumn;
            } else {
                out += ' ';
                ++lineLength;
            }
        }
        out += word;
        lineLength += word.size();
        firstWord = false;
    }
    out += '\n';
    return out;
}

std::string usageText() {
    // These lines do not pass through usageLine, so they carry their own line ends and are wrapped
    // by hand.
    std::string out =
        "Vastrel: an engine that plays Farcourt Saga Gold\n"
        "(It needs your own installed copy of the game; Vastrel is not affiliated with its publishers.)\n"
        "\n"
        "Usage: vastrel [options] [GAMEFILE PASSWORD [PLAYER [MODFOLDER]]] [-nd]\n"
        "\n"
        "Plays Farcourt Saga Gold on your own installed copy of the game. The game is\n"
        "found in your Steam libraries, or given with --classic-dir (see docs/SETUP.md).\n";
    for (UsageSection const& section : kSections) {
        // The text so far ends in a line end, so this one makes the blank line before a section,
        // also before the one with no heading.
        out += '\n';
        if (!section.heading.empty()) {
            out += section.heading;
            out += '\n';
        }
        for (UsageRow const& row : section.rows) out += usageLine(row.option, row.description);
    }
    return out;
}

}  // namespace vastrel::client
