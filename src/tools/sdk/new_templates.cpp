/*
 * Holds the starter texts for each kind of new mod and builds the manifest, the README and the
 * list of files from them. The caller first checks the kind with isTemplateKind, then asks for the
 * manifest, the README and the kind's files, and writes them itself; nothing here touches the
 * disk. Several texts depend on each other by name, such as the player script and the manifest
 * entry that points to it, so such names have to change together.
 */
#include "tools/sdk/new_templates.h"

#include <fmt/format.h>

#include <array>
#include <utility>

namespace vastrel::sdktool {
namespace {

// Written as assets/README.md, which also brings the assets folder into being in a new mod.
constexpr std::string_view kAssetsNote =
    "Pictures, sounds, music, fonts and pointers go here in the game folder's own layout,\n"
    "for example Pictures/RaceGeneric/Generic_Mini_MyHull.bmp or Sounds/MyWeapon.wav.\n"
    "A file here takes the place of the installed game's file of the same path (any letter case).\n";

// Each line is a TOML comment, so a new data mod changes nothing until its maker uncomments an
// operation and fills in real names.
constexpr std::string_view kDataPatch =
    "# Data patches: each operation names a table, and fields by the data files' own names.\n"
    "# vastrel-sdk check applies them to your installed game and reports any problem.\n"
    "#\n"
    "# [[components.change]]\n"
    "# name = \"<a component of your game>\"\n"
    "# set = { \"Supply Amount Used\" = 3 }\n"
    "#\n"
    "# [[vehicle_sizes.add]]\n"
    "# name = \"My Hull\"\n"
    "# copy_from = \"<a hull of your game>\"\n"
    "# set = { \"Primary Bitmap Name\" = \"MyHull\", \"Tonnage\" = 350 }\n"
    "#\n"
    "# [[abilities.declare]]\n"
    "# name = \"My Ability\"\n"
    "# combine = \"sum\"\n";

// The file name player.py and the class Prospector must match the module and className that
// templateManifest declares. The script remembers the ids of the ships it has sent and drops the
// classic orders for those ships, so that a scout does not receive both. Ships without design
// figures are passed over before their weapons are looked at.
constexpr std::string_view kComputerPlayer =
    "\"\"\"A computer player for Vastrel.\n"
    "\n"
    "mod.toml names it ([[ai.players]] with module player and class Prospector).\n"
    "It keeps the classic computer player for everything but one thing: its idle\n"
    "scouts (unarmed ships that cannot colonize) explore. The classic ministers do\n"
    "the rest, and its memory counts the turns it has played. The modder's guide to\n"
    "computer players is docs/sdk/guide/computer-players.md; docs/sdk/python-api.md\n"
    "describes the package.\n"
    "\"\"\"\n"
    "\n"
    "from vastrel import ai, cmd, order\n"
    "\n"
    "\n"
    "class Prospector(ai.Player):\n"
    "    \"\"\"Explores with every idle scout; the classic AI does the rest.\"\"\"\n"
    "\n"
    "    def orders(self, view, orders):\n"
    "        self.memory[\"turns\"] = self.memory.get(\"turns\", 0) + 1\n"
    "        sent = []\n"
    "        for ship in view.my.idle_vehicles:\n"
    "            design = ship.design\n"
    "            figures = design.figures if design is not None else None\n"
    "            if ship.type != \"ship\" or figures is None or figures.weapons or figures.colonize:\n"
    "                continue\n"
    "            orders.append(cmd.give(ship, [order.explore()]))\n"
    "            self.note(ship, \"exploring\")\n"
    "            sent.append(ship.id)\n"
    "        # The classic ministers' orders, less any for the scouts just sent.\n"
    "        classic = ai.builtin.orders(view)\n"
    "        orders.extend([c for c in classic if c.get(\"vehicle\") not in sent])\n"
    "        if sent:\n"
    "            self.log(\"turn {}: {} scouts exploring\".format(view.game.turn, len(sent)))\n"
    "\n"
    "    # politics, economy, colony_type, enter_sector, decloak and battle_round are\n"
    "    # the classic AI's; overriding any of them decides it in the script.\n";

// The after_galaxy hook is live and gives the maker something to see at once, while the colony
// example is commented out. Its test stays in whole numbers: with room for 200, a population of
// 190 gives 19000 against 19000 and does not pass, and 191 does. Testing room first leaves out
// colonies with a maximum of zero.
constexpr std::string_view kRulesScript =
    "\"\"\"Rules scripts: Python functions the game calls at fixed moments of a turn and on events.\n"
    "\n"
    "docs/sdk/rules.md is the reference: every hook, the game a function reads and\n"
    "the effects (fx) that change it. docs/sdk/guide/rules-scripts.md shows how to\n"
    "build a rules mod with example mods\n"
    "(\"vastrel-sdk new --from-example new-ability ...\").\n"
    "Name this file after the mod: two mods with a module of the same name conflict.\n"
    "\"\"\"\n"
    "\n"
    "from vastrel import rules\n"
    "\n"
    "\n"
    "@rules.on(\"after_galaxy\")\n"
    "def announce(game, fx):\n"
    "    \"\"\"The game has been made: every empire's Log says that this mod's rules are on.\"\"\"\n"
    "    for empire in game.empires:\n"
    "        fx.log(empire, \"The rules of this mod are on.\", title=\"Mod rules\")\n"
    "\n"
    "\n"
    "# An example to start from: a crowded colony grows unhappy.\n"
    "# @rules.on(\"colony_end_of_turn\")\n"
    "# def overcrowding(game, colony, fx):\n"
    "#     room = colony.max_population\n"
    "#     if room and colony.total_population * 100 > room * 95:\n"
    "#         fx.change_happiness(colony, -1)\n";

// The names logbook, ship and people are also the keys of the French texts below, so renaming one
// here without the other leaves its translation without a match. The braces in the column's format
// reach the file as they stand, because this text does not go through fmt::format.
constexpr std::string_view kInterfacePanel =
    "# Interface declarations: panels in the reports, list columns, pages of the\n"
    "# Empires window and the look of the mod's orders. docs/sdk/interface.md is\n"
    "# the reference; vastrel-sdk check reports every problem with its line.\n"
    "\n"
    "# A panel in the report of one of the player's ships.\n"
    "[[panel]]\n"
    "name = \"logbook\"\n"
    "title = \"Logbook\"\n"
    "report = \"ship\"\n"
    "whose = \"mine\"\n"
    "\n"
    "[[panel.row]]\n"
    "name = \"ship\"\n"
    "label = \"Ship\"\n"
    "field = \"name\"\n"
    "\n"
    "# A column of the colonies list: how many millions live there.\n"
    "[[column]]\n"
    "name = \"people\"\n"
    "list = \"colonies\"\n"
    "label = \"People\"\n"
    "field = \"population\"\n"
    "format = \"{} M\"\n";

// The panel's texts in another language, every one of them, so that the
// check finds nothing missing; the player chooses the language in Settings >
// Modding.
constexpr std::string_view kInterfaceTexts =
    "# The mod's words in French: keys name what the mod declares (see\n"
    "# docs/sdk/interface.md, Translations). The player chooses the language in\n"
    "# Settings > Modding.\n"
    "\n"
    "[panel.logbook]\n"
    "title = \"Journal de bord\"\n"
    "ship = \"Vaisseau\"\n"
    "\n"
    "[column.people]\n"
    "label = \"Habitants\"\n";

// The goal of three colonies is stated three times, in the summary, in the objective's text and in
// its when condition; a change to one needs the other two. The setup names one human empire and
// one computer empire.
constexpr std::string_view kScenario =
    "# A scenario: its title and summary in the Learn window, the game it sets\n"
    "# up and what wins it. docs/sdk/scenarios.md is the reference.\n"
    "\n"
    "title = \"First Steps\"\n"
    "summary = \"Two young empires in a small galaxy: the first to hold three colonies wins.\"\n"
    "\n"
    "[setup]\n"
    "seed = 7\n"
    "systems = 10\n"
    "turn_style = \"simultaneous\"\n"
    "\n"
    "[[setup.empire]]\n"
    "name = \"Ardent League\"\n"
    "kind = \"human\"\n"
    "\n"
    "[[setup.empire]]\n"
    "name = \"Bryl Compact\"\n"
    "kind = \"computer\"\n"
    "controller = \"builtin\"\n"
    "\n"
    "[[objective]]\n"
    "name = \"three_colonies\"\n"
    "text = \"Hold three colonies.\"\n"
    "empire = 0\n"
    "when = { colonies = 3 }\n"
    "victory = true\n"
    "by_turn = 50\n";

// A kind added here also needs its own case in templateKindFiles or templateKindFile, or it would
// receive the rules script. The messages in the new command spell out the same list by hand.
constexpr std::array<std::string_view, 6> kKinds{"assets", "data", "ai", "rules", "interface", "scenario"};

}  // namespace

// The comparison is exact, so Data with a capital is not a kind.
bool isTemplateKind(std::string_view kind) noexcept {
    for (std::string_view const known : kKinds) {
        if (known == kind) return true;
    }
    return false;
}

// Turns a mod id into a name that works both as a file name and as a Python module name:
// my.scout-ai becomes my_scout_ai. Different ids can meet in one name, as my.a-b and my.a.b both
// give my_a_b.
std::string moduleNameForId(std::string_view id) {
    std::string name(id);
    for (char& c : name) {
        bool const kept = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!kept) c = '_';
    }
    // A Python identifier cannot be empty or begin with a digit, so 3x becomes mod_3x.
    if (name.empty() || (name.front() >= '0' && name.front() <= '9')) name = "mod_" + name;
    return name;
}

mods::Manifest templateManifest(std::string_view kind, std::string id, std::string name) {
    mods::Manifest manifest;
    manifest.id = std::move(id);
    manifest.name = std::move(name);
    // value() is taken without a check because the text is a fixed literal; a replacement must
    // still parse as a version.
    manifest.version = mods::parseVersion("0.1.0").value();
    manifest.api = 1;
    manifest.authors = {"You"};
    manifest.description = fmt::format("A new {} mod.", kind);
    // Only the ai kind declares a player. Its module and class point at the script from
    // kComputerPlayer, and without this entry the manifest would not name that script.
    if (kind == "ai") {
        mods::PlayerDecl player;
        player.name = "Prospector";
        player.module = "player";
        player.className = "Prospector";
        player.description = "Keeps the classic economy and sends its idle scouts exploring.";
        player.classicState = true;
        manifest.players.push_back(std::move(player));
    }
    return manifest;
}

// The arguments fill the placeholders in order, and folder is passed twice, once for each command
// line shown. It appears as the maker typed it, so the commands suit the directory where the mod
// was made.
std::string templateReadme(std::string_view name, std::string_view kind, std::string_view folder) {
    return fmt::format(
        "# {}\n\nA Vastrel mod made from the `{}` template of `vastrel-sdk new`.\n\n"
        "The modder's guide is docs/sdk/README.md in Vastrel (in a release, sdk/docs/README.md):\n"
        "getting started, the data files, assets, computer players, rules scripts and scenarios.\n"
        "Run `vastrel-sdk check {}` after each change, and `vastrel-sdk test {}` to try it.\n",
        name, kind, folder, folder);
}

// An interface mod starts with two files, the panels and their translation; the other kinds start
// with one. The scenario file is named after the id: my.first gives scenarios/my_first.toml.
std::vector<KindFile> templateKindFiles(std::string_view kind, std::string_view id) {
    if (kind == "interface") return {{"ui/panels.toml", kInterfacePanel}, {"text/fr.toml", kInterfaceTexts}};
    if (kind == "scenario") return {{"scenarios/" + moduleNameForId(id) + ".toml", kScenario}};
    return {templateKindFile(kind, id)};
}

// The last return serves rules and also whatever matches no case above, so the kind must be
// checked beforehand. The interface and scenario kinds are answered by templateKindFiles and do
// not reach this function through it. The script takes its name from the id because, as its own
// text says, two mods with a module of the same name conflict.
KindFile templateKindFile(std::string_view kind, std::string_view id) {
    if (kind == "assets") return {"assets/README.md", kAssetsNote};
    if (kind == "data") return {"data/changes.toml", kDataPatch};
    if (kind == "ai") return {"ai/player.py", kComputerPlayer};
    return {"scripts/" + moduleNameForId(id) + ".py", kRulesScript};
}

}  // namespace vastrel::sdktool
