// The pane beside the Mods screen's list: everything known of the chosen
// row's mod. It changes nothing; its one cache, the interface problems,
// lives in the screen so that the mod's ui/ and text/ files are read again
// only when another mod is chosen or those files change.
#include "client/classic/front/mods_screen.h"

#include "client/app/player_failures.h"
#include "client/classic/kit/painter.h"
#include "client/script/ui_items.h"
#include "core/text_encoding.h"
#include "mods/catalog.h"
#include "mods/mod_identity.h"
#include "mods/ui_merge.h"
#include "mods/ui_text_keys.h"
#include "mods/ui_texts.h"
#include "mods_screen_lines.h"

#include <imgui.h>

#include <algorithm>
#include <span>
#include <string>

namespace vastrel::client::classic {
namespace {

constexpr ImU32 kWhite = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kHeadingBlue = IM_COL32(125, 159, 255, 255);

// Takes the rectangle of the last Dear ImGui item, so it must come straight after the line it
// labels. An item drawn in between would be recorded under the wrong label.
void recordLast(std::string const& label) {
    script::recordItem(label, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
}

// The separator depends on what has been gathered so far, not on the position: "a" and "b" give
// "a, b", while an empty first text leaves no leading comma.
std::string joined(std::vector<std::string> const& texts) {
    std::string out;
    for (std::string const& text : texts) out += (out.empty() ? "" : ", ") + text;
    return out;
}

// substr cuts the count to the text's length, so a text shorter than `head` simply compares
// unequal.
bool startsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

// What the mod's rules scripts did wrong in the games of this run: the last
// failure, where it was and how many there were.
void rulesFailureLines(std::string const& id) {
    // Held in a local for the whole function, because `last` points into its list.
    RunRulesFailures const failures = runRulesModFailures();
    sdk::PlayerFailure const* last = nullptr;
    std::size_t count = 0;
    for (sdk::PlayerFailure const& failure : failures.first) {
        // Runs through the whole list without stopping, so `last` ends on the latest match in list
        // order and `count` covers all matches.
        if (failure.rulesMod != id) continue;
        last = &failure;
        ++count;
    }
    if (last == nullptr) return;
    std::string place = last->file;
    if (!place.empty() && last->line > 0) place += ", line " + std::to_string(last->line);
    std::string const at = place.empty() ? std::string() : " (" + place + ")";
    // A call named "import" stands for scripts that failed to load, so it gets a sentence without
    // a function name or a count. Otherwise the count tells of the failures besides the one shown:
    // three matches give "and 2 more".
    std::string const text =
        last->call == "import"
            ? "Its rules scripts did not load in this run's game" + at + ": " + last->error + ". Its rules did not run."
            : "Its rules failed in this run's game, in " + last->call + at + ": " + last->error +
                  (count > 1 ? " (and " + std::to_string(count - 1) + " more; Details of the game's notice lists them)"
                             : std::string());
    modsLine(text, kModsRed);
    recordLast("rules-failure:" + id);
}

}  // namespace

// Built from the package's own file list, without reading the files. A file ui/a of 120 bytes adds
// "|ui/a:120"; files outside ui/ and text/ add nothing. The folder is part of the key so that two
// copies of a mod with one id do not share it. A change to what interfaceProblemsOf reads may need
// a change here, as the pane reads again only when this key differs.
std::string interfaceFilesKey(mods::Package const& package) {
    std::string key = package.manifest.id + "@" + core::pathToUtf8(package.folder);
    for (mods::PackageFile const& file : package.files) {
        if (startsWith(file.relPath, "ui/") || startsWith(file.relPath, "text/")) {
            key += "|" + file.relPath + ":" + std::to_string(file.size);
        }
    }
    return key;
}

// Gathers the problems in a fixed order: declarations, then texts, then translation gaps. An empty
// result for a packed mod means that nothing was checked, not that nothing was found.
std::vector<std::string> interfaceProblemsOf(mods::Package const& package) {
    std::vector<std::string> problems;
    // An archive is unpacked only when its mod is used; until then its
    // interface files are not on the disk to be read.
    if (package.packed) return problems;
    // The reader takes a span of packages; this one covers the single package in place, without
    // copying it.
    mods::UiDeclarations const declarations = mods::readUiDeclarations(std::span<mods::Package const>(&package, 1));
    for (mods::UiProblem const& problem : declarations.problems) problems.push_back(problem.message);
    mods::UiTexts texts;
    // The texts must be filled before translationGaps is given them below.
    texts.addMod(package);
    problems.insert(problems.end(), texts.problems.begin(), texts.problems.end());
    for (std::string& gap : mods::translationGaps(package, declarations, texts)) problems.push_back(std::move(gap));
    return problems;
}

void ModsScreen::details(Painter const& painter) {
    // The row is looked up by id on each draw, so the choice holds when the rows are reordered or
    // rebuilt. An id that is in no row leads to the hint.
    auto const found = std::find_if(rows.begin(), rows.end(), [&](ModRow const& row) { return row.id == selected; });
    if (found == rows.end()) {
        modsLine("Choose a mod in the list to see what it holds.", kModsGrey);
        return;
    }
    ModRow const& row = *found;
    mods::Package const* const package = row.package;
    painter.heading(package != nullptr && !package->manifest.name.empty() ? package->manifest.name : row.id);
    recordLast("details:" + row.id);
    // The heading above has already fallen back to the row's id for this case. All code after this
    // return uses `package` without testing it again.
    if (package == nullptr) {
        modsLine(row.id + ": this mod is chosen but no longer in the mods folder. Done leaves it out.", kModsRed);
        return;
    }
    mods::Manifest const& manifest = package->manifest;
    modsLine(manifest.id + " " + manifest.version.text +
                 (manifest.authors.empty() ? std::string() : " by " + joined(manifest.authors)),
             kModsGrey);
    if (!manifest.description.empty()) {
        spacingLine();
        modsLine(manifest.description, kWhite);
    }
    // Points into the catalogue held by `selection` and is used only within this draw. It stays
    // null without a selection or when no hidden package has this id.
    mods::Package const* shadowed = nullptr;
    if (selection) {
        for (mods::Package const& hidden : selection->catalog().shadowed) {
            if (hidden.manifest.id == manifest.id) {
                shadowed = &hidden;
                break;
            }
        }
    }
    // Tested first, so a package that comes with the program never gets the line about replacing
    // one, even if a hidden package has the same id.
    if (package->comesWithProgram) {
        modsLine("It comes with Vastrel, ready to use: switch it on to play with it. Every player of this version of "
                 "Vastrel has the same copy.",
                 kModsGreen);
        recordLast("comes-with-vastrel:" + manifest.id);
    } else if (shadowed != nullptr) {
        modsLine("Your copy replaces the one that comes with Vastrel (version " + shadowed->manifest.version.text +
                     "). Take it out of the mods folder to play with that one.",
                 kModsAmber);
        recordLast("replaces-bundled:" + manifest.id);
    }
    if (!manifest.players.empty()) {
        std::string names;
        for (mods::PlayerDecl const& player : manifest.players) names += (names.empty() ? "" : ", ") + player.name;
        headedLine("Computer players", kHeadingBlue, names, kWhite);
        recordLast("computer-players:" + names);
        modsLine(row.enabled ? "Computer Players in Game Setup and Quick Start chooses who plays the computer empires."
                             : "Once it is on, Computer Players in Game Setup and Quick Start offers them for the "
                               "computer empires.",
                 kModsGrey);
    }
    spacingLine();
    headedLine("Holds", kHeadingBlue, mods::holdsText(package->holds) + (package->classic ? " (a classic mod)" : ""),
               kWhite);
    // `holds` is a set of bits. The game changes bit alone decides, so a mod with both pictures
    // and game changes gets the warning.
    if ((package->holds & mods::kHoldsGameChanges) != 0) {
        modsLine("It changes the game: everyone in a network or e-mail game needs the same, and saved games remember "
                 "it.",
                 kModsAmber);
        recordLast("changes-game");
    } else {
        modsLine("Pictures, sounds or interface only: other players may have other ones.", kModsGrey);
        recordLast("cosmetic");
    }
    if (!manifest.requirements.empty()) {
        std::string needs;
        for (mods::Requirement const& requirement : manifest.requirements) {
            needs += (needs.empty() ? "" : ", ") + requirement.modId + " " + requirement.range.text;
        }
        headedLine("Needs", kHeadingBlue, needs, kWhite);
    }
    if (!manifest.after.empty()) headedLine("Loads after", kHeadingBlue, joined(manifest.after), kWhite);
    // The error list exists only when resolving failed, so ok() is asked first. The list can name
    // other mods too, so only problems containing this row's id are shown, and a mod that is
    // switched off shows none.
    if (row.enabled && !resolved.ok()) {
        for (std::string const& problem : resolved.error()) {
            if (!containsWord(problem, row.id)) continue;
            modsLine(problem, kModsRed);
            recordLast("problem:" + row.id);
        }
    }
    for (std::string const& note : package->notes) modsLine(note, kModsAmber);
    rulesFailureLines(manifest.id);
    if ((package->holds & (mods::kHoldsInterface | mods::kHoldsText)) != 0) {
        std::string key = interfaceFilesKey(*package);
        // This runs on every draw, so the key is compared before any file is read. Only one mod's
        // result is kept: choosing A, then B, then A again reads three times, while staying on A
        // reads once. The key and the problems must be replaced together, or one mod's problems
        // would appear under another.
        if (key != interfaceKey) {
            interfaceKey = std::move(key);
            interfaceProblems = interfaceProblemsOf(*package);
            ++interfaceReads;
        }
        for (std::string const& problem : interfaceProblems) {
            modsLine("Interface: " + problem, kModsAmber);
            // The problem's text is part of the label, which keeps several problems of one mod
            // apart.
            recordLast("ui-problem:" + problem);
        }
    }
    spacingLine();
    headedLine("Identity", kHeadingBlue, package->identity, kModsGrey);
    modsLine("From " + core::pathToUtf8(package->source), kModsGrey);
}

}  // namespace vastrel::client::classic
