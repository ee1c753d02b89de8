/*
 * Turns empires into files and files back into empires, with every failure returned as a message.
 * Saving derives a file name from the empire's name, looks in the folder for a file already
 * spelled that way in another case, and replaces it atomically. Opening chooses its path by the
 * extension alone: a classic file is imported and its race refitted, any other is parsed as the
 * engine's own text. Both paths end in a LoadedEmpire, and nothing is remembered between calls.
 */
#include "client/classic/new_game/empire_files.h"

#include "classicfile/conversion_notes.h"
#include "classicfile/empire_file.h"
#include "client/classic/new_game/empire_edit.h"
#include "core/files.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "ruleset/file_no_case.h"

#include <span>
#include <system_error>
#include <variant>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

// Range checks ignore the locale, and the negative bytes of UTF-8 text, where char is signed,
// simply fall outside them.
bool isAsciiLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Borrows the string's memory, so the string must outlive the span and stay unchanged.
std::span<std::uint8_t const> bytesOf(std::string const& text) {
    return {reinterpret_cast<std::uint8_t const*>(text.data()), text.size()};
}

}  // namespace

fs::path empiresFolder(fs::path const& userFolder) { return userFolder / "empires"; }

std::string empireFileName(std::string_view empireName) {
    std::string stem;
    for (char const c : empireName) {
        // "  Star  Empire! " becomes "Star_Empire": leading spaces meet an empty stem, the second
        // inner space meets a "_", "!" is dropped, and the "_" from the last space is popped
        // below.
        if (isAsciiLetterOrDigit(c) || c == '-' || c == '_') {
            stem += c;
        } else if (c == ' ' && !stem.empty() && stem.back() != '_') {
            stem += '_';
        }
    }
    while (!stem.empty() && stem.back() == '_') stem.pop_back();
    if (stem.empty()) stem = "Empire";
    return stem + ".toml";
}

EmpireFileSave saveEmpireFile(game::Rules const& rules, fs::path const& folder, game::EmpireSetup const& setup) {
    std::error_code error;
    // The returned bool is ignored because it is also false for a folder that already exists; only
    // the error code tells failure.
    fs::create_directories(folder, error);
    // A plain file of that name is no folder to write into, whatever the
    // call made of it.
    bool const folderThere = !error && fs::is_directory(folder, error);
    // is_directory can answer false without setting an error, and the message below needs one.
    if (!folderThere && !error) error = std::make_error_code(std::errc::not_a_directory);
    if (error) return EmpireFileSave::failure(core::format("Cannot create {}: {}", core::pathToUtf8(folder), error.message()));

    fs::path const target = ruleset::findFileNoCase(folder, empireFileName(setup.name));
    std::string const text = empireFileText(rules, setup);
    // The refusal is asked first, so a refused target is never written to.
    if (core::replacementRefused(target) || !core::writeFileAtomically(target, bytesOf(text))) {
        return EmpireFileSave::failure(core::format("Cannot write {}", core::pathToUtf8(target)));
    }
    return EmpireFileSave::success(target);
}

EmpireFileLoad loadEmpireFile(game::Rules const& rules, fs::path const& path) {
    auto const bytes = core::readFileBytes(path, core::kSmallFileLimit);
    if (!bytes) return EmpireFileLoad::failure(core::format("Cannot read {}", core::pathToUtf8(path)));
    std::vector<std::uint8_t> const& content = bytes.value();
    // The parser reads straight from the buffer `bytes` owns, which therefore has to live through
    // this call. A string in the variant is the refusal, a LoadedEmpire the success.
    std::variant<std::string, LoadedEmpire> read =
        parseEmpireFile(rules, std::string_view(reinterpret_cast<char const*>(content.data()), content.size()));
    if (std::string* refused = std::get_if<std::string>(&read)) return EmpireFileLoad::failure(std::move(*refused));
    return EmpireFileLoad::success(std::move(std::get<LoadedEmpire>(read)));
}

bool isClassicEmpireFileName(fs::path const& path) {
    std::string const name = core::pathToUtf8(path.filename());
    // The last dot counts: "fleet.old.EMP" is classic, "fleet.emp.toml" is not.
    std::size_t const dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return false;
    std::string extension = name.substr(dot);
    for (char& c : extension) c = asciiLower(c);
    return extension == ".emp";
}

EmpireFileLoad openEmpireFile(game::Rules const& rules, fs::path const& path, std::uint64_t gameId,
                              std::vector<std::uint16_t>* technologyLevels) {
    // Cleared before the branch, so neither an engine file nor a failed import leaves the levels
    // of an earlier call behind.
    if (technologyLevels != nullptr) technologyLevels->clear();
    if (!isClassicEmpireFileName(path)) return loadEmpireFile(rules, path);

    classicfile::ConversionNotes notes;
    classicfile::EmpireImport imported = classicfile::importEmpireFile(rules, path, gameId, &notes);
    if (!imported) return EmpireFileLoad::failure(imported.error());
    classicfile::ImportedEmpire& empire = imported.value();
    if (technologyLevels != nullptr) *technologyLevels = empire.classic.empire.tech_levels;
    LoadedEmpire loaded;
    loaded.warnings = std::move(notes.notes);
    loaded.setup = std::move(empire.setup);
    // The race is handed over beside the setup and emptied inside it, leaving empireFromEdit to
    // decide how it is stored. It must be read before the reset.
    if (loaded.setup.race) {
        EmpireEdit edit{loaded.setup, *loaded.setup.race};
        edit.setup.race.reset();
        loaded.setup = empireFromEdit(rules, edit);
    }
    return EmpireFileLoad::success(std::move(loaded));
}

std::string appendNotes(std::string_view message, std::span<std::string const> notes) {
    std::string text(message);
    for (std::string const& note : notes) {
        // Skipping empty notes also keeps back() below defined. "Loaded." with "A", "" and "B."
        // gives "Loaded. A. B."
        if (note.empty()) continue;
        text += ' ';
        text += note;
        if (note.back() != '.') text += '.';
    }
    return text;
}

}  // namespace vastrel::client::classic
