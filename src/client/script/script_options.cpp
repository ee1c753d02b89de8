/*
 * Checks each argument of a script's options line against a fixed list of names, then puts the
 * values of two options through tests of their own. An empty answer from the single check means
 * accepted, and the filter over a whole list keeps exactly the arguments that get one.
 */
#include "client/script/script_options.h"

#include "game/model/computer_player.h"
#include "mods/names.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace vastrel::client::script {
namespace {

// Names are compared whole, so an entry holds no '=' and no value. An option missing here is
// refused.
constexpr std::string_view kAllowed[] = {
    // Rendering.
    "--renderer", "--validation", "--no-vsync", "--fullscreen", "--size", "--layout", "--text-size", "--no-audio",
    "--audio",
    // The game and what is shown of it.
    "--mod", "--no-mods", "--no-bundled-mods", "--quick-start", "--load", "--ai", "--seed", "--systems", "--empires",
    "--quadrant", "--turn-style", "--open", "--tutorial", "--training", "--manual", "--lesson-check", "--lesson-audit",
    "--frames", "--turns", "--select", "--verbose", "--classic"};

}  // namespace

std::string refusedScriptOption(std::string_view argument) {
    if (!argument.starts_with('-')) return "a positional argument";
    if (!argument.starts_with("--")) return std::string(argument);
    // "--seed=5" splits into "--seed" and "5". Without '=' the name is the whole argument and the
    // value is empty.
    std::size_t const equals = argument.find('=');
    std::string_view const name = argument.substr(0, equals);
    std::string_view const value = equals == std::string_view::npos ? std::string_view{} : argument.substr(equals + 1);
    if (std::find(std::begin(kAllowed), std::end(kAllowed), name) == std::end(kAllowed)) return std::string(name);
    // A mod only by its id: a path would load files from anywhere.
    if (name == "--mod" && (!mods::isModId(value) || value.ends_with(".zip"))) return std::string(argument);
    if (name == "--ai") {
        std::optional<game::ComputerPlayer> const player = game::parseComputerPlayer(value);
        if (player && player->kind == game::ComputerPlayerKind::External) return std::string(argument);
    }
    return {};
}

std::vector<std::string> scriptOptions(std::vector<std::string> const& arguments) {
    std::vector<std::string> kept;
    for (std::string const& argument : arguments) {
        // A refused argument is dropped without a word; a caller that must report it asks
        // refusedScriptOption itself.
        if (refusedScriptOption(argument).empty()) kept.push_back(argument);
    }
    return kept;
}

}  // namespace vastrel::client::script
