/*
 * Reads single keys of a parsed TOML table into C++ values and records each mistake with the node
 * it concerns. The readers share no state but the caller's problem list. An absent optional key
 * and a wrong value give the same empty result, so only the recorded problems tell them apart.
 * readMarkdown builds on readText: it parses the string, then shifts line numbers counted within
 * the string to lines of the file.
 */
#include "learn/toml_readers.h"

#include "core/format.h"
#include "learn/document.h"
#include "learn/text_tokens.h"

#include <algorithm>
#include <limits>

namespace vastrel::learn {

void checkKeys(FileProblems& problems, toml::table const& table, std::string_view where,
               std::span<std::string_view const> allowed) {
    // This walks the keys the table has, so a key that is missing goes unnoticed here; readText
    // with `required` reports that.
    for (auto const& [key, value] : table) {
        std::string_view const name = key.str();
        if (std::find(allowed.begin(), allowed.end(), name) != allowed.end()) continue;
        problems.add(&value, where.empty() ? core::format("unknown key '{}'", name)
                                           : core::format("unknown key '{}' in {}", name, where));
    }
}

std::optional<std::string> readText(FileProblems& problems, toml::table const& table, std::string_view key,
                                    std::string_view where, bool required) {
    toml::node const* value = table.get(key);
    if (value == nullptr) {
        if (required) problems.add(&table, core::format("{} needs '{}'", where, key));
        return std::nullopt;
    }
    // An empty string is a present value: it is returned as such and satisfies `required`.
    if (auto const* text = value->as_string()) return text->get();
    problems.add(value, core::format("'{}' must be a string", key));
    return std::nullopt;
}

std::optional<std::int64_t> readInteger(FileProblems& problems, toml::table const& table, std::string_view key,
                                        std::int64_t minimum, std::int64_t maximum) {
    toml::node const* value = table.get(key);
    if (value == nullptr) return std::nullopt;
    auto const* integer = value->as_integer();
    if (integer == nullptr) {
        problems.add(value, core::format("'{}' must be a whole number", key));
        return std::nullopt;
    }
    // An out-of-range number is rejected, not clamped: with bounds 1 and 10, 10 is returned, while
    // 11 is recorded and gives nullopt.
    std::int64_t const number = integer->get();
    if (number < minimum || number > maximum) {
        problems.add(value, core::format("'{}' must be between {} and {}", key, minimum, maximum));
        return std::nullopt;
    }
    return number;
}

std::optional<std::uint32_t> readChoice(FileProblems& problems, toml::table const& table, std::string_view key,
                                        std::span<std::string_view const> names) {
    toml::node const* value = table.get(key);
    if (value == nullptr) return std::nullopt;
    if (auto const* text = value->as_string()) {
        auto const it = std::find(names.begin(), names.end(), std::string_view(text->get()));
        // The result is a position, so the order of `names` is part of its meaning: for {"a", "b",
        // "c"} the value "b" gives 1.
        if (it != names.end()) return static_cast<std::uint32_t>(it - names.begin());
    }
    // Both a value that is no string and a string outside the list arrive here and get the same
    // message.
    std::string list;
    for (std::string_view const name : names) {
        if (!list.empty()) list += ", ";
        core::formatTo(list, "\"{}\"", name);
    }
    problems.add(value, core::format("'{}' must be one of {}", key, list));
    return std::nullopt;
}

std::optional<bool> readFlag(FileProblems& problems, toml::table const& table, std::string_view key) {
    toml::node const* value = table.get(key);
    if (value == nullptr) return std::nullopt;
    if (auto const* flag = value->as_boolean()) return flag->get();
    problems.add(value, core::format("'{}' must be true or false", key));
    return std::nullopt;
}

std::vector<toml::table const*> readTables(FileProblems& problems, toml::table const& table, std::string_view key) {
    // The pointers lead into the caller's table and are valid only while that table lives
    // unchanged.
    std::vector<toml::table const*> tables;
    toml::node const* value = table.get(key);
    if (value == nullptr) return tables;
    std::string const message = core::format("write each {0} as a [[{0}]] table", key);
    toml::array const* array = value->as_array();
    if (array == nullptr) {
        problems.add(value, message);
        return tables;
    }
    for (toml::node const& element : *array) {
        if (toml::table const* entry = element.as_table()) {
            tables.push_back(entry);
        } else {
            problems.add(&element, message);
        }
    }
    return tables;
}

namespace {

// The sum is taken in 64 bits and then clamped, so a large line cannot wrap to a negative one.
std::int32_t moved(std::int32_t line, std::int64_t base) {
    std::int64_t const sum = line + base;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::vector<MarkdownBlock> readMarkdown(FileProblems& problems, toml::table const& table, std::string_view key,
                                        std::string_view where, bool required) {
    std::optional<std::string> const text = readText(problems, table, key, where, required);
    if (!text) return {};
    // The text was read, so the key exists and get() cannot be null here.
    toml::node const& value = *table.get(key);
    // The file line before the text's first line: a multi-line string whose
    // opening quotes stand alone lost its first line feed, so its text starts
    // on the next line; any other starts on the line of its key.
    std::int64_t const start = value.source().begin.line;
    std::int64_t const end = value.source().end.line;
    auto const feeds = static_cast<std::int64_t>(std::count(text->begin(), text->end(), '\n'));
    std::int64_t const base = end > start && feeds < end - start ? start : start - 1;

    Document document = parseDocument(*text, problems.file, false);
    for (Problem& problem : document.problems) {
        // A line of 0 or less is passed on as it is; adding the base would make it look like a
        // real place in the file.
        problems.add(problem.line > 0 ? moved(problem.line, base) : problem.line, std::move(problem.message));
    }
    walkBlocks(
        document.blocks, [&](MarkdownBlock& block) { block.line = moved(block.line, base); },
        [](MarkdownBlock&) {});
    for (std::string& message : tokenProblems(document.blocks)) problems.add(&value, std::move(message));
    // The move is written out because `blocks` is a member of a local, which a plain return would
    // copy.
    return std::move(document.blocks);
}

}  // namespace vastrel::learn
