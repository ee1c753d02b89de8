/*
 * Turns a patch, from TOML text or from a script value, into one PatchValue tree and words the
 * problems met on the way. A file passes through readPatchFile to readPatchText, which checks size
 * and text before toml++ parses it, and then to fromToml, which copies the nodes. Script values go
 * straight through fromScriptValue. A failure on the file path adds one problem to the caller's
 * list and gives no value, so a half-read document is not passed on.
 */
#include "mods/patch_value.h"

#include "core/files.h"
#include "core/format.h"
#include "core/toml_text.h"
#include "mods/patch_value_toml.h"

#include <algorithm>

namespace vastrel::mods {

// The generated test comes first, so a generated patch shows no line even if one is passed.
std::string sourceLabel(PatchSource const& source, std::int32_t line) {
    if (source.generated) return core::format("mod {}, {} (generated)", source.modId, source.file);
    if (line <= 0) return core::format("mod {}, {}", source.modId, source.file);
    return core::format("mod {}, {}:{}", source.modId, source.file, line);
}

void reportPatchProblem(PatchSource const& source, std::vector<std::string>& problems, std::int32_t line,
                        std::string_view message) {
    problems.push_back(core::format("{}: {}", sourceLabel(source, line), message));
}

// The switch has no default, which lets a compiler warn when a new kind lacks its words. The
// return after it covers a number outside the enumerators.
std::string_view kindName(PatchValueKind kind) noexcept {
    switch (kind) {
        case PatchValueKind::Nothing: return "nothing";
        case PatchValueKind::Bool: return "true or false";
        case PatchValueKind::Integer: return "a whole number";
        case PatchValueKind::Text: return "text";
        case PatchValueKind::List: return "a list";
        case PatchValueKind::Table: return "a table";
        case PatchValueKind::Unsupported: return "something else";
    }
    return "something else";
}

// Code that makes an Unsupported value must fill in its text, as fromToml does, or the message has
// a gap where the kind should stand.
std::string kindName(PatchValue const& value) {
    if (value.kind == PatchValueKind::Unsupported) return value.text;
    return std::string(kindName(value.kind));
}

// Calls itself for lists and tables, so the call depth follows the nesting of the document;
// readPatchText runs its check for that reason before it comes here. The tree owns copies of the
// strings and does not need the document afterwards.
PatchValue fromToml(toml::node const& node) {
    PatchValue value;
    value.line = static_cast<std::int32_t>(node.source().begin.line);
    if (auto const* text = node.as_string()) {
        value.kind = PatchValueKind::Text;
        value.text = text->get();
    } else if (auto const* integer = node.as_integer()) {
        value.kind = PatchValueKind::Integer;
        value.integer = integer->get();
    } else if (auto const* boolean = node.as_boolean()) {
        value.kind = PatchValueKind::Bool;
        value.boolean = boolean->get();
    } else if (auto const* array = node.as_array()) {
        value.kind = PatchValueKind::List;
        value.items.reserve(array->size());
        for (toml::node const& item : *array) value.items.push_back(fromToml(item));
    } else if (auto const* table = node.as_table()) {
        value.kind = PatchValueKind::Table;
        value.entries.reserve(table->size());
        for (auto const& [key, member] : *table) value.entries.emplace_back(std::string(key.str()), fromToml(member));
        std::stable_sort(value.entries.begin(), value.entries.end(),
                         [](auto const& a, auto const& b) { return a.second.line < b.second.line; });
    } else if (node.is_floating_point()) {
        // Fractions get their own wording; what reaches the branch after this one is a date, a
        // time or both.
        value.kind = PatchValueKind::Unsupported;
        value.text = std::string(kFractionText);
    } else {
        value.kind = PatchValueKind::Unsupported;
        value.text = std::string(kDateText);
    }
    return value;
}

// Nothing is sorted here, since with every line at 0 there is no line order to restore.
PatchValue fromScriptValue(script::Value const& value) {
    PatchValue patch;
    switch (value.kind()) {
        // Null leaves the patch as it was made, which is already kind Nothing.
        case script::ValueKind::Null: break;
        case script::ValueKind::Bool:
            patch.kind = PatchValueKind::Bool;
            patch.boolean = value.asBool();
            break;
        case script::ValueKind::Int:
            patch.kind = PatchValueKind::Integer;
            patch.integer = value.asInt();
            break;
        case script::ValueKind::String:
            patch.kind = PatchValueKind::Text;
            patch.text = value.asString();
            break;
        case script::ValueKind::List:
            patch.kind = PatchValueKind::List;
            for (script::Value const& item : value.list()) patch.items.push_back(fromScriptValue(item));
            break;
        case script::ValueKind::Map:
            patch.kind = PatchValueKind::Table;
            for (script::Entry const& entry : value.map()) {
                patch.entries.emplace_back(entry.key, fromScriptValue(entry.value));
            }
            break;
    }
    return patch;
}

std::optional<PatchValue> readPatchText(std::string_view text, PatchSource const& source,
                                        std::vector<std::string>& problems) {
    if (text.size() > kMaxPatchFileBytes) {
        reportPatchProblem(source, problems, 0,
                           core::format("a patch file may hold at most {} bytes; this one holds {} (a table that "
                                        "big belongs in a data file)",
                                        kMaxPatchFileBytes, text.size()));
        return std::nullopt;
    }
    // The library goes wrong on some texts it should refuse; those are
    // refused here first, and nothing nests deep enough to exhaust the stack
    // of the conversion below.
    if (std::optional<core::TomlTextProblem> const problem = core::tomlTextProblem(text)) {
        reportPatchProblem(source, problems, static_cast<std::int32_t>(problem->line), problem->message);
        return std::nullopt;
    }
    toml::table document;
    // toml++ is used here in the form that throws on a bad text; the handler turns the exception
    // into one problem at the line the parser gives.
    try {
        document = toml::parse(text, source.file);
    } catch (toml::parse_error const& error) {
        reportPatchProblem(source, problems, static_cast<std::int32_t>(error.source().begin.line), error.description());
        return std::nullopt;
    }
    return fromToml(document);
}

std::optional<PatchValue> readPatchFile(std::filesystem::path const& path, PatchSource const& source,
                                        std::vector<std::string>& problems) {
    auto const bytes = core::readFileBytes(path, kMaxPatchFileBytes);
    if (!bytes) {
        reportPatchProblem(source, problems, 0, bytes.error());
        return std::nullopt;
    }
    // The view passed on points into `bytes`, which must live until readPatchText returns. The
    // resulting tree holds its own strings, so the buffer can go after that.
    std::vector<std::uint8_t> const& content = bytes.value();
    return readPatchText(std::string_view(reinterpret_cast<char const*>(content.data()), content.size()), source,
                         problems);
}

}  // namespace vastrel::mods
