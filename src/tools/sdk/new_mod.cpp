/*
 * Makes a new mod folder, either from built-in template texts or by copying an example mod and
 * rewriting its manifest. cmdNew picks the form by the presence of --from-example. Both forms
 * check the target folder and settle the id before the first write, so a refused command leaves
 * nothing behind. A failure during writing ends the command with status 1 and leaves the files
 * already made in place.
 */
#include "tools/sdk/new_mod.h"

#include "core/environment.h"
#include "core/files.h"
#include "core/program_folder.h"
#include "core/text_encoding.h"
#include "mods/manifest_writer.h"
#include "mods/names.h"
#include "mods/package.h"
#include "tools/sdk/game_folder.h"
#include "tools/sdk/new_templates.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

namespace vastrel::sdktool {
namespace {

namespace fs = std::filesystem;

// A folder the maker already filled is never written into.
std::optional<std::string> folderInUse(std::string_view folder) {
    fs::path const path = core::pathFromUtf8(std::string(folder));
    std::error_code error;
    fs::file_status const status = fs::symlink_status(path, error);
    if (status.type() == fs::file_type::not_found || status.type() == fs::file_type::none) return std::nullopt;
    // An existing empty folder may be used. If the look inside fails, the path counts as in use.
    if (fs::is_empty(path, error) && !error) return std::nullopt;
    return fmt::format("{} exists and is not empty", folder);
}

using IdResult = core::Result<std::string, std::string>;

// An id given with --id is checked but not altered; only one derived from the folder is cleaned
// up. The folder mods/My Mod_2 gives the last part My Mod_2, which becomes my-mod-2 and then the
// id my.my-mod-2.
IdResult modIdFor(Options const& options, std::string_view folder) {
    std::string id = optionValue(options, "id", "");
    if (id.empty()) {
        std::string last = core::pathToUtf8(core::pathFromUtf8(std::string(folder)).filename());
        // The loop goes over bytes, so a letter that takes two bytes in UTF-8 becomes two hyphens.
        for (char& c : last) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            bool const kept = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
            if (!kept) c = '-';
        }
        id = "my." + last;
    }
    if (!mods::isModId(id))
        return IdResult::failure(fmt::format("'{}' is not a mod id: lowercase letters, digits, '.', '-' and '_'", id));
    return IdResult::success(std::move(id));
}

bool hasOption(Options const& options, std::string_view name) {
    return options.values.find(name) != options.values.end();
}

// Writes one file of the new mod; the message names it when it fails.
bool written(fs::path const& path, std::string_view text) {
    // The error is reported here, so callers only return their status and print nothing more.
    if (std::optional<std::string> const error = writeTextFile(path, text)) {
        fail(*error, 1);
        return false;
    }
    return true;
}

int newFromTemplate(Options const& options, std::string const& kind, std::string const& folder) {
    if (!isTemplateKind(kind))
        return fail(fmt::format("unknown kind '{}': assets, data, ai, rules, interface or scenario", kind), 2);
    if (std::optional<std::string> const inUse = folderInUse(folder)) return fail(*inUse, 2);
    IdResult const id = modIdFor(options, folder);
    if (!id) return fail(id.error(), 2);

    // In the system's separators, so the files' names in messages are in one kind.
    fs::path const root = core::pathFromUtf8(folder).make_preferred();
    // The default name is the folder's last part as typed, with its capitals and spaces, unlike
    // the id derived from it.
    std::string const name = optionValue(options, "name", core::pathToUtf8(root.filename()));
    mods::Manifest const manifest = templateManifest(kind, id.value(), name);
    if (!written(root / "mod.toml", mods::writeManifest(manifest))) return 1;
    if (!written(root / "README.md", templateReadme(name, kind, folder))) return 1;
    // The relative paths use forward slashes and may name subfolders; writeTextFile makes those.
    for (KindFile const& kindFile : templateKindFiles(kind, id.value())) {
        if (!written(root / core::pathFromUtf8(kindFile.relPath), kindFile.text)) return 1;
    }

    fmt::print("Made the {} mod {} in {}. Next: vastrel-sdk check {}\n", kind, id.value(), folder, folder);
    std::fflush(stdout);
    return 0;
}

// --- The example form -------------------------------------------------------

fs::path examplesFolder(Options const& options) {
    // The order is the option, then the environment variable, then the folder beside the program.
    // A blank variable is passed over, while a blank option is taken as given.
    if (hasOption(options, "examples-dir")) return core::pathFromUtf8(optionValue(options, "examples-dir", ""));
    if (std::optional<std::string> const fromEnvironment = core::environmentVariable("VASTREL_SDK_EXAMPLES");
        fromEnvironment && !fromEnvironment->empty())
        return core::pathFromUtf8(*fromEnvironment);
    return core::programFolder() / "sdk" / "examples";
}

// The error_code form makes a missing or unreadable path count as no manifest instead of throwing.
bool holdsManifest(fs::path const& folder) {
    std::error_code error;
    return fs::is_regular_file(folder / "mod.toml", error);
}

// Each example folder with its description, sorted by name, then
// description.
std::vector<std::pair<std::string, std::string>> listExamples(fs::path const& folder) {
    std::vector<std::pair<std::string, std::string>> examples;
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    // A folder that cannot be opened gives an empty list, which the caller reports as having no
    // examples.
    if (error) return examples;
    for (fs::directory_entry const& entry : entries) {
        std::error_code entryError;
        if (!entry.is_directory(entryError) || !holdsManifest(entry.path())) continue;
        // An example whose package does not open is still listed, with a blank description.
        auto const package = mods::readPackage(entry.path(), {});
        examples.emplace_back(core::pathToUtf8(entry.path().filename()),
                              package ? package.value().manifest.description : std::string());
    }
    // Directory iteration has no fixed order, so sorting keeps the printed list the same from run
    // to run.
    std::sort(examples.begin(), examples.end());
    return examples;
}

// Leaves out names that begin with a dot, and Python's cache folders.
bool skipped(fs::path const& entry) {
    std::string const last = core::pathToUtf8(entry.filename());
    return !last.empty() && (last.front() == '.' || last == "__pycache__");
}

using CountResult = core::Result<std::size_t, std::string>;

// Regular files and folders only: a link in an example is never followed,
// so a copy cannot take in what lies outside the example.
CountResult copyExample(fs::path const& from, fs::path const& to) {
    std::size_t copied = 0;
    std::error_code error;
    fs::recursive_directory_iterator walk(from, fs::directory_options::none, error);
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
        fs::path const& source = walk->path();
        std::error_code statusError;
        // symlink_status reports a link as a link, so it matches neither the folder branch nor the
        // file branch below and is not copied.
        fs::file_status const status = walk->symlink_status(statusError);
        if (skipped(source)) {
            // Passing over the entry alone would not be enough: the walk would still descend into
            // the folder and copy its contents.
            if (fs::is_directory(status)) walk.disable_recursion_pending();
            continue;
        }
        // The path below the example is kept: with from examples/small-ai and to my-ai,
        // examples/small-ai/ai/player.py goes to my-ai/ai/player.py.
        fs::path const target = to / source.lexically_relative(from);
        std::error_code writeError;
        if (fs::is_directory(status)) {
            fs::create_directories(target, writeError);
        } else if (fs::is_regular_file(status)) {
            fs::create_directories(target.parent_path(), writeError);
            // Removed first: MinGW-w64's copy_file refuses to overwrite
            // ("File exists") whatever the options say.
            if (!writeError) fs::remove(target, writeError);
            if (!writeError) fs::copy_file(source, target, fs::copy_options::none, writeError);
            // Folders are not counted, so the total printed at the end is of files.
            if (!writeError) ++copied;
        }
        if (writeError)
            return CountResult::failure(fmt::format("{}: {}", core::pathToUtf8(target), writeError.message()));
    }
    return CountResult::success(copied);
}

// substr shortens itself to the line's length, so a line shorter than the key compares unequal.
bool startsLine(std::string_view line, std::string_view key) { return line.substr(0, key.size()) == key; }

}  // namespace

// Works line by line on the text instead of parsing and writing it again, which keeps the
// example's comments and layout. Only a key at the very start of a line, with one space on each
// side of the equals sign, is recognised; a text without such a line gets none added.
std::string renamedManifest(std::string_view text, std::string_view id, std::string const* name) {
    std::string out;
    out.reserve(text.size() + 64);
    bool idDone = false;
    // With no name given the search for it counts as finished from the start, so name lines pass
    // through unchanged.
    bool nameDone = name == nullptr;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t const feed = text.find('\n', start);
        std::size_t const end = feed == std::string_view::npos ? text.size() : feed;
        std::string_view const line = text.substr(start, end - start);
        bool const hadFeed = feed != std::string_view::npos;
        // The flag limits the change to the first match, so a later line in another table that
        // also starts with this key stays as it is.
        if (!idDone && startsLine(line, "id = ")) {
            out += "id = " + mods::quoteToml(id);
            idDone = true;
        } else if (!nameDone && startsLine(line, "name = ")) {
            out += "name = " + mods::quoteToml(*name);
            nameDone = true;
        } else {
            out += line;
        }
        // A last line without a line feed does not gain one. For it end is text.size(), so start
        // moves past the end and the loop stops.
        if (hadFeed) out += '\n';
        start = end + 1;
    }
    return out;
}

int newFromExample(Options const& options, std::string_view example, std::string_view folder) {
    fs::path const examples = examplesFolder(options);
    std::string const examplesText = core::pathToUtf8(examples);
    fs::path const source = examples / core::pathFromUtf8(std::string(example));
    // A blank name is tested on its own because joining it to the examples folder would give that
    // folder itself, not an example.
    if (example.empty() || !holdsManifest(source)) {
        auto const list = listExamples(examples);
        if (list.empty())
            return fail(fmt::format("no example mods in {} (give their folder with --examples-dir)", examplesText), 2);
        std::string listText;
        for (auto const& [name, description] : list) listText += fmt::format("\n  {:<20} {}", name, description);
        return fail(fmt::format("no example '{}' in {}; the examples are:{}", example, examplesText, listText), 2);
    }
    if (std::optional<std::string> const inUse = folderInUse(folder)) return fail(*inUse, 2);
    IdResult const id = modIdFor(options, folder);
    if (!id) return fail(id.error(), 2);

    fs::path const root = core::pathFromUtf8(std::string(folder));
    CountResult const copied = copyExample(source, root);
    if (!copied) return fail(copied.error(), 1);

    fs::path const manifestFile = root / "mod.toml";
    // The read is limited to kMaxManifestBytes.
    auto const bytes = core::readFileBytes(manifestFile, mods::kMaxManifestBytes);
    if (!bytes) return fail(bytes.error(), 1);
    // Kept optional so that a blank --name, which rewrites the line to an empty string, differs
    // from no --name, which leaves it.
    std::optional<std::string> name;
    if (hasOption(options, "name")) name = optionValue(options, "name", "");
    std::string const text(bytes.value().begin(), bytes.value().end());
    if (!written(manifestFile, renamedManifest(text, id.value(), name ? &*name : nullptr))) return 1;

    // The finished copy is opened as a package before success is reported, so a manifest spoiled
    // by the rewrite shows up now.
    auto const opened = mods::readPackage(root, {});
    if (!opened) return fail(fmt::format("the copy does not open as a mod: {}", opened.error()), 1);

    fmt::print("Copied the example {} into {} ({} files) as the mod {}. Next: vastrel-sdk check {}, then vastrel-sdk "
               "test {}\n",
               example, folder, copied.value(), id.value(), folder, folder);
    std::fflush(stdout);
    return 0;
}

int cmdNew(std::vector<std::string> const& arguments) {
    OptionsResult const parsed = parseOptions(arguments, {"id", "name", "from-example", "examples-dir"});
    if (!parsed) return fail(parsed.error(), 2);
    Options const& options = parsed.value();
    // The forms differ in positional arguments: here the example's name is the option's value and
    // only the folder remains, while the template form needs a kind and a folder.
    if (hasOption(options, "from-example")) {
        if (options.positional.size() != 1)
            return fail("new --from-example needs an example's name and a folder: new --from-example small-ai my-ai", 2);
        return newFromExample(options, optionValue(options, "from-example", ""), options.positional.front());
    }
    if (options.positional.size() != 2)
        return fail("new needs a kind (assets, data, ai, rules, interface or scenario) and a folder, or --from-example "
                    "NAME and a folder",
                    2);
    return newFromTemplate(options, options.positional[0], options.positional[1]);
}

}  // namespace vastrel::sdktool
