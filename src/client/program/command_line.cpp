/*
 * Reads the client's arguments into the options, the bot settings and the settings record. The
 * parser walks them once in order, sets no-box and positional arguments aside, splits the rest at
 * the first '=' and looks the name up in a table of handlers. A handler checks its value and
 * writes through one bundle of references, so its effect is immediate and a later argument can
 * replace what an earlier one set. The walk stops at the first refusal or request for the usage or
 * version; whatever came before it stays applied.
 */
#include "client/program/command_line.h"

#include "client/app/classic_command_line.h"
#include "core/log.h"
#include "game/model/computer_player.h"

#include <charconv>
#include <cstdlib>
#include <optional>

namespace vastrel::client {
namespace {

// References, not copies: a handler writes straight into the caller's records, which must outlive
// the parse.
struct Targets {
    AppOptions& options;
    BotSettings& bots;
    Settings& settings;
};

// False refuses the argument.
using Apply = bool (*)(std::string_view value, Targets& to);

struct Option {
    std::string_view name;
    Apply apply;
};

// An optional '-' and decimal digits, nothing else, within 32 signed bits.
std::optional<std::int32_t> wholeNumber(std::string_view text) {
    std::int32_t value = 0;
    // from_chars takes no leading space or '+' and stops at the first character that does not fit,
    // so the end must be checked too: "12" gives 12, while "12x" and "2147483648" give nothing.
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The C library's reading of a decimal, which must take the whole text.
std::optional<float> decimal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // strtof needs a terminated string, which a view does not promise.
    std::string const copy(text);
    char* end = nullptr;
    float const value = std::strtof(copy.c_str(), &end);
    // strtof also reads words such as "nan" and "inf", so a caller has to check the range itself.
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

bool setFlag(bool& field) {
    field = true;
    return true;
}

bool setText(std::string& field, std::string_view value) {
    field.assign(value);
    return true;
}

// A refusal leaves the field as it was; setText, by contrast, lets an empty value clear it.
bool setNonEmpty(std::string& field, std::string_view value) {
    if (value.empty()) return false;
    field.assign(value);
    return true;
}

// Both limits are included, and the field changes only when the value is accepted. For a port with
// limits 0 and 65535, "65535" passes and "65536" is refused.
bool setWhole(std::int32_t& field, std::string_view value, std::int64_t lowest, std::int64_t highest) {
    std::optional<std::int32_t> const number = wholeNumber(value);
    if (!number || *number < lowest || *number > highest) return false;
    field = *number;
    return true;
}

// As limits these let every number through that fits the field, so only the text's form is
// checked.
constexpr std::int64_t kLowest = INT32_MIN;
constexpr std::int64_t kHighest = INT32_MAX;

bool renderer(std::string_view value, Targets& to) {
    if (value == "auto") {
        to.options.renderer = 0;
    } else if (value == "vulkan" || value == "vk") {
        to.options.renderer = 1;
    } else if (value == "opengl" || value == "gl") {
        to.options.renderer = 2;
    } else {
        return false;
    }
    return true;
}

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is no whole number. Nothing is written until both halves are read.
bool size(std::string_view value, Targets& to) {
    std::size_t const x = value.find('x');
    if (x == std::string_view::npos) return false;
    std::optional<std::int32_t> const width = wholeNumber(value.substr(0, x));
    std::optional<std::int32_t> const height = wholeNumber(value.substr(x + 1));
    if (!width || !height) return false;
    to.options.windowWidth = *width;
    to.options.windowHeight = *height;
    to.options.windowSizeGiven = true;
    to.settings.display_mode = DisplayMode::Windowed;
    // The options took their size from the settings before parsing, so both records must be
    // written to stay in step.
    to.settings.window_width = *width;
    to.settings.window_height = *height;
    return true;
}

bool layout(std::string_view value, Targets& to) {
    if (value == "auto") {
        to.settings.layout = LayoutChoice::Auto;
    } else if (value == "800x600") {
        to.settings.layout = LayoutChoice::Classic800x600;
    } else if (value == "1024x768") {
        to.settings.layout = LayoutChoice::Classic1024x768;
    } else {
        return false;
    }
    return true;
}

bool textSize(std::string_view value, Targets& to) {
    std::optional<float> const scale = decimal(value);
    // Written so that a value that is not a number fails too.
    if (!scale || !(*scale >= 0.75f && *scale <= 1.5f)) return false;
    to.settings.text_scale = *scale;
    return true;
}

// The text is parsed here only to refuse a bad one; the options keep it as text, which botsWanted
// parses again.
bool computerPlayer(std::string_view value, Targets& to) {
    if (!game::parseComputerPlayer(value)) return false;
    return setText(to.options.ai, value);
}

bool seed(std::string_view value, Targets& to) { return parseSeed(value, to.options.seed); }

bool turnStyle(std::string_view value, Targets& to) {
    if (value == "turn-based") {
        to.options.turnBased = true;
    } else if (value == "simultaneous") {
        to.options.turnBased = false;
    } else {
        return false;
    }
    return true;
}

bool addMod(std::string_view value, Targets& to) {
    if (value.empty()) return false;
    to.options.mods.emplace_back(value);
    to.options.modsGiven = true;
    return true;
}

// Clears only what came before: "--mod=a --no-mods --mod=b" leaves just b. modsGiven tells this
// empty list from one nobody asked for.
bool noMods(std::string_view, Targets& to) {
    to.options.mods.clear();
    to.options.modsGiven = true;
    return true;
}

// The value is optional; a bare "--quick-start" keeps a race named by an earlier one.
bool quickStart(std::string_view value, Targets& to) {
    to.options.quickStart = true;
    if (!value.empty()) to.options.quickStartRace.assign(value);
    return true;
}

bool open(std::string_view value, Targets& to) {
    to.options.quickStart = true;
    return setText(to.options.openWindow, value);
}

// portGiven is set even for port 0 and is enough for botsWanted, whatever player "--ai" names.
bool botPort(std::string_view value, Targets& to) {
    if (!setWhole(to.bots.port, value, 0, 65535)) return false;
    to.bots.portGiven = true;
    return true;
}

// bindGiven becomes the host's allowRemote, so it must follow an accepted address only.
bool botBind(std::string_view value, Targets& to) {
    if (!setNonEmpty(to.bots.bindAddress, value)) return false;
    to.bots.bindGiven = true;
    return true;
}

bool lessonAudit(std::string_view, Targets& to) {
    to.options.lessonCheck = true;
    to.options.lessonAudit = true;
    return true;
}

// prepareClientStart loads the script before parsing, so the value is not read here; the argument
// is refused when no script was loaded, as for a bare "--input-script" alone.
bool inputScript(std::string_view, Targets& to) { return to.options.inputScript.has_value(); }

// Acts on the log at once, not through the options, so it holds even when a later argument is
// refused.
bool verbose(std::string_view, Targets&) {
    core::setLogLevel(core::LogLevel::Debug);
    return true;
}

// Options without a value ignore any value they are given.
constexpr Option kOptions[] = {
    {"--renderer", renderer},
    {"--validation", [](std::string_view, Targets& to) { return setFlag(to.options.validation); }},
    {"--no-vsync",
     [](std::string_view, Targets& to) {
         // As with the size, the option was copied from the setting earlier, so changing one would
         // leave the other as it was.
         to.options.vsync = false;
         to.settings.vsync = false;
         return true;
     }},
    {"--fullscreen",
     [](std::string_view, Targets& to) {
         to.options.fullscreen = true;
         to.settings.display_mode = DisplayMode::Borderless;
         return true;
     }},
    {"--size", size},
    {"--layout", layout},
    {"--text-size", textSize},
    {"--no-audio", [](std::string_view, Targets& to) { return setFlag(to.options.noAudio); }},
    {"--audio", [](std::string_view, Targets& to) { return setFlag(to.options.forceAudio); }},
    {"--classic-dir", [](std::string_view value, Targets& to) { return setText(to.options.classicDir, value); }},
    {"--mod", addMod},
    {"--no-mods", noMods},
    {"--mods-dir", [](std::string_view value, Targets& to) { return setNonEmpty(to.options.modsDir, value); }},
    {"--no-bundled-mods", [](std::string_view, Targets& to) { return setFlag(to.options.noBundledMods); }},
    {"--quick-start", quickStart},
    {"--load", [](std::string_view value, Targets& to) { return setNonEmpty(to.options.loadGame, value); }},
    {"--ai", computerPlayer},
    {"--bot-port", botPort},
    {"--bot-token", [](std::string_view value, Targets& to) { return setNonEmpty(to.bots.token, value); }},
    {"--bot-bind", botBind},
    {"--bot-timeout",
     [](std::string_view value, Targets& to) { return setWhole(to.bots.answerSeconds, value, 1, kHighest); }},
    {"--seed", seed},
    {"--systems",
     [](std::string_view value, Targets& to) { return setWhole(to.options.systems, value, kLowest, kHighest); }},
    {"--empires",
     [](std::string_view value, Targets& to) { return setWhole(to.options.empires, value, kLowest, kHighest); }},
    {"--quadrant", [](std::string_view value, Targets& to) { return setText(to.options.quadrant, value); }},
    {"--turn-style", turnStyle},
    {"--open", open},
    {"--tutorial", [](std::string_view value, Targets& to) { return setNonEmpty(to.options.tutorial, value); }},
    {"--training", [](std::string_view value, Targets& to) { return setNonEmpty(to.options.training, value); }},
    {"--manual",
     [](std::string_view value, Targets& to) {
         to.options.manual = std::string(value);
         return true;
     }},
    {"--learn-dir", [](std::string_view value, Targets& to) { return setNonEmpty(to.options.learnDir, value); }},
    {"--lesson-check", [](std::string_view, Targets& to) { return setFlag(to.options.lessonCheck); }},
    {"--lesson-audit", lessonAudit},
    {"--pbem", [](std::string_view value, Targets& to) { return setNonEmpty(to.options.pbemGame, value); }},
    {"--pbem-empire",
     [](std::string_view value, Targets& to) { return setWhole(to.options.pbemEmpire, value, 1, kHighest); }},
    {"--pbem-password",
     [](std::string_view value, Targets& to) { return setText(to.options.pbemPassword, value); }},
    {"--pbem-orders", [](std::string_view value, Targets& to) { return setText(to.options.pbemOrdersDir, value); }},
    {"--pbem-end-turn", [](std::string_view, Targets& to) { return setFlag(to.options.pbemEndTurn); }},
    {"--assets", [](std::string_view value, Targets& to) { return setText(to.options.assetsDir, value); }},
    {"--input-script", inputScript},
    {"--script-output",
     [](std::string_view value, Targets& to) { return setNonEmpty(to.options.scriptOutputDir, value); }},
    {"--record-input",
     [](std::string_view value, Targets& to) { return setNonEmpty(to.options.recordInput, value); }},
    {"--screenshot", [](std::string_view value, Targets& to) { return setText(to.options.screenshot, value); }},
    {"--frames",
     [](std::string_view value, Targets& to) { return setWhole(to.options.captureFrame, value, kLowest, kHighest); }},
    {"--turns",
     [](std::string_view value, Targets& to) { return setWhole(to.options.aiTurns, value, kLowest, kHighest); }},
    {"--select", [](std::string_view value, Targets& to) { return setNonEmpty(to.options.select, value); }},
    {"--verbose", verbose},
    // Accepted for the original's habits; it changes nothing.
    {"--classic", [](std::string_view, Targets&) { return true; }},
};

// Names must match in full, so "--frame" finds nothing; the null result makes the parser refuse
// the argument.
Apply findOption(std::string_view name) {
    for (Option const& option : kOptions) {
        if (option.name == name) return option.apply;
    }
    return nullptr;
}

}  // namespace

bool parseSeed(std::string_view text, std::uint64_t& out) noexcept {
    // Only a digit may come first, which shuts out an empty text, a sign and a space. The largest
    // seed is 18446744073709551615; one more overflows and is refused. `out` is written only on
    // success.
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    std::uint64_t value = 0;
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

ParseOutcome parseCommandLine(std::span<std::string const> arguments, AppOptions& options, BotSettings& bots,
                              Settings& settings) {
    Targets to{options, bots, settings};
    for (std::string const& argument : arguments) {
        if (isNoBoxesArgument(argument)) {
            options.noDialogs = true;
            options.positional.push_back(argument);
            continue;
        }
        if (isPositionalArgument(argument)) {
            options.positional.push_back(argument);
            continue;
        }
        std::string_view const text = argument;
        std::size_t const equals = text.find('=');
        // Without '=' the position is npos, so the name is the whole text and the value is empty.
        // Only the first '=' splits: "--mod=a=b" gives the value "a=b".
        std::string_view const name = text.substr(0, equals);
        std::string_view const value = equals == std::string_view::npos ? std::string_view{} : text.substr(equals + 1);
        // Ends the walk at once: later arguments are not looked at, but a bad one before it is
        // refused first.
        if (name == "--help" || name == "-h") return {ParseStatus::Help, {}};
        if (text == "--version") return {ParseStatus::Version, {}};
        Apply const apply = findOption(name);
        if (apply == nullptr || !apply(value, to)) return {ParseStatus::Refused, argument};
    }
    return {};
}

}  // namespace vastrel::client
