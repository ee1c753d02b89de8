/*
 * Builds the text of a mod.toml from a Manifest and saves it. writeManifest puts the parts
 * together in a fixed order and passes each text value through quoteToml, so no value can break
 * out of its quotes. Optional parts are written only when they say something, and saveManifest
 * hands the finished text to the atomic file write.
 */
#include "mods/manifest_writer.h"

#include "core/files.h"
#include "core/format.h"

#include <span>

namespace vastrel::mods {

namespace {

std::string quotedList(std::span<std::string const> texts) {
    std::string list;
    for (std::string const& text : texts) {
        if (!list.empty()) list += ", ";
        list += quoteToml(text);
    }
    return list;
}

}  // namespace

// Bytes from 0x80 up are copied as they are, so UTF-8 text keeps its form.
std::string quoteToml(std::string_view text) {
    std::string quoted = "\"";
    for (char const c : text) {
        auto const byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\\': quoted += "\\\\"; break;
            case '"': quoted += "\\\""; break;
            case '\t': quoted += "\\t"; break;
            case '\n': quoted += "\\n"; break;
            default:
                if (byte < 0x20 || byte == 0x7F) {
                    core::formatTo(quoted, "\\u{:04x}", byte);
                } else {
                    quoted += c;
                }
        }
    }
    quoted += '"';
    return quoted;
}

std::string writeManifest(Manifest const& manifest) {
    std::string text = "[mod]\n";
    core::formatTo(text, "id = {}\n", quoteToml(manifest.id));
    core::formatTo(text, "name = {}\n", quoteToml(manifest.name));
    // Writes the version's text, not its parsed parts.
    core::formatTo(text, "version = {}\n", quoteToml(manifest.version.text));
    core::formatTo(text, "api = {}\n", manifest.api);
    core::formatTo(text, "authors = [{}]\n", quotedList(manifest.authors));
    core::formatTo(text, "description = {}\n", quoteToml(manifest.description));
    if (!manifest.requirements.empty()) {
        text += "\n[requires]\n";
        for (Requirement const& requirement : manifest.requirements) {
            // The key is quoted as well, because a bare id with a dot would be split into nested
            // tables.
            core::formatTo(text, "{} = {}\n", quoteToml(requirement.modId), quoteToml(requirement.range.text));
        }
    }
    if (!manifest.after.empty()) core::formatTo(text, "\n[load]\nafter = [{}]\n", quotedList(manifest.after));
    for (PlayerDecl const& player : manifest.players) {
        core::formatTo(text, "\n[[ai.players]]\nname = {}\nmodule = {}\nclass = {}\n", quoteToml(player.name),
                       quoteToml(player.module), quoteToml(player.className));
        if (!player.description.empty()) core::formatTo(text, "description = {}\n", quoteToml(player.description));
        // Written only when false, since the reader takes true for a missing key.
        if (!player.classicState) text += "classic_state = false\n";
    }
    return text;
}

core::Result<std::monostate, std::string> saveManifest(std::filesystem::path const& file, Manifest const& manifest) {
    std::string const text = writeManifest(manifest);
    return core::writeFileAtomically(
        file, std::span<std::uint8_t const>(reinterpret_cast<std::uint8_t const*>(text.data()), text.size()));
}

}  // namespace vastrel::mods
