/*
 * Reads a mod folder as a package, gathers its files in memory and writes them as one zip. The
 * entries are complete before the archive is opened for writing, so a source file that cannot be
 * read leaves an earlier archive as it was. Wrong usage ends with status 2 and failed work with 1.
 */
#include "tools/sdk/pack.h"

#include "core/control_characters.h"
#include "core/files.h"
#include "core/text_encoding.h"
#include "core/user_folder.h"
#include "mods/catalog.h"
#include "mods/mod_identity.h"
#include "mods/names.h"
#include "tools/sdk/options.h"

#include <fmt/format.h>

#include <cstdio>
#include <system_error>

namespace vastrel::sdktool {
namespace {

namespace fs = std::filesystem;

// An error counts as a different file, which covers the usual case of an archive that does not
// exist yet.
bool sameFile(fs::path const& a, fs::path const& b) {
    std::error_code error;
    bool const same = fs::equivalent(a, b, error);
    return same && !error;
}

}  // namespace

PackedFilesResult packedFiles(mods::Package const& package, fs::path const& archive) {
    std::vector<mods::PackedFile> entries;
    for (mods::PackageFile const& file : package.files) {
        // The whole relative path is compared with case ignored: Mod.Identity at the top is
        // dropped, docs/mod.identity stays.
        if (mods::asciiLowered(file.relPath) == "mod.identity") continue;
        // With the output inside the mod folder, a second run would otherwise pack the first run's
        // archive into the new one.
        if (sameFile(file.path, archive)) continue;
        auto bytes = core::readFileBytes(file.path, core::kLargeFileLimit);
        if (!bytes) return PackedFilesResult::failure(bytes.error());
        entries.push_back(mods::PackedFile{file.relPath, std::move(bytes).value()});
    }
    std::string const identity = mods::identityText(package);
    entries.push_back(mods::PackedFile{"mod.identity", std::vector<std::uint8_t>(identity.begin(), identity.end())});
    return PackedFilesResult::success(std::move(entries));
}

int cmdPack(std::vector<std::string> const& arguments) {
    OptionsResult const options = parseOptions(arguments, {"out"});
    if (!options) return fail(options.error(), 2);
    if (options.value().positional.size() != 1) return fail("pack needs one mod folder", 2);
    std::string const& argument = options.value().positional.front();
    fs::path const folder = core::pathFromUtf8(argument);
    std::error_code error;
    if (!fs::is_directory(fs::status(folder, error)))
        return fail(fmt::format("{}: pack takes a mod folder", argument), 2);

    auto package = mods::readPackage(folder, mods::modCacheFolder(core::userFolder()));
    if (!package) return fail(package.error(), 1);
    mods::Package const& mod = package.value();

    // Id `foo` at version 0.1.0 gives foo-0.1.0.zip, a relative name that lands in the current
    // folder and not in the mod's.
    std::string const archiveText =
        optionValue(options.value(), "out", fmt::format("{}-{}.zip", mod.manifest.id, mod.manifest.version.text));
    fs::path const archive = core::pathFromUtf8(archiveText);
    PackedFilesResult const entries = packedFiles(mod, archive);
    if (!entries) return fail(entries.error(), 1);
    if (mods::ZipOutcome const written = mods::writeZip(archive, entries.value()); !written)
        return fail(written.error(), 1);

    // The count includes the added mod.identity: three mod files are reported as 4.
    fmt::print("Packed {} ({} files, identity {}) into {}.\n", core::escapeControlCharacters(mods::idAndVersion(mod)),
               entries.value().size(), mod.identity, core::escapeControlCharacters(archiveText));
    // Notes are only shown; the status stays 0.
    for (std::string const& note : mod.notes) fmt::print("  warning: {}\n", core::escapeControlCharacters(note));
    std::fflush(stdout);
    return 0;
}

}  // namespace vastrel::sdktool
