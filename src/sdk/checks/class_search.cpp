#include "sdk/checks/mod_checks.h"

#include <algorithm>

namespace vastrel::sdk {

// The two line patterns are matched by hand rather than with std::regex:
// the names come from the mod's own text and must match literally (a name
// such as "a+b" is no pattern), and a very long line must not take the
// search deep into recursion.

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Skips one or more blanks; false when there is none at `at`.
bool skipBlanks(std::string_view text, std::size_t& at) {
    std::size_t const start = at;
    while (at < text.size() && isBlank(text[at])) ++at;
    return at > start;
}

bool takeWord(std::string_view text, std::size_t& at, std::string_view word) {
    if (text.substr(at, word.size()) != word) return false;
    at += word.size();
    return true;
}

// The starts of the lines of the text: 0, then each position after a '\n'.
template <typename Visit>
void forEachLineStart(std::string_view text, Visit&& visit) {
    std::size_t at = 0;
    while (true) {
        if (!visit(at)) return;
        std::size_t const next = text.find('\n', at);
        if (next == std::string_view::npos) return;
        at = next + 1;
    }
}

// "class", blanks, the name, optional blanks, then "(" or ":" at the line's start.
bool classStatementAt(std::string_view text, std::size_t at, std::string_view name) {
    if (!takeWord(text, at, "class") || !skipBlanks(text, at) || !takeWord(text, at, name)) return false;
    while (at < text.size() && isBlank(text[at])) ++at;
    return at < text.size() && (text[at] == '(' || text[at] == ':');
}

struct FromImport {
    std::string_view module;  // dots and word characters
    std::string_view names;   // up to the line's end or a ')', after an optional '('
};

// "from", blanks, the module, blanks, "import", blanks, then the names.
bool fromImportAt(std::string_view text, std::size_t at, FromImport& found) {
    if (!takeWord(text, at, "from") || !skipBlanks(text, at)) return false;
    std::size_t const module = at;
    while (at < text.size() && (text[at] == '.' || isWordCharacter(text[at]))) ++at;
    if (at == module) return false;
    found.module = text.substr(module, at - module);
    if (!skipBlanks(text, at) || !takeWord(text, at, "import") || !skipBlanks(text, at)) return false;
    if (at < text.size() && text[at] == '(') ++at;
    std::size_t const names = at;
    while (at < text.size() && text[at] != '\n' && text[at] != ')') ++at;
    found.names = text.substr(names, at - names);
    return true;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The imported name of the last piece whose local name is `local`, or
// nothing.
std::optional<std::string_view> importedAs(std::string_view names, std::string_view local) {
    std::optional<std::string_view> found;
    while (true) {
        std::size_t const comma = names.find(',');
        std::string_view const piece = trimmed(names.substr(0, comma));
        std::size_t const as = piece.find(" as ");
        std::string_view const imported = as == std::string_view::npos ? piece : trimmed(piece.substr(0, as));
        std::string_view const name = as == std::string_view::npos ? piece : trimmed(piece.substr(as + 4));
        if (name == local) found = imported;
        if (comma == std::string_view::npos) return found;
        names.remove_prefix(comma + 1);
    }
}

std::string_view parentOf(std::string_view path) {
    std::size_t const slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

// Where the module of a from-import lies among the sources, as a path
// without ".py"; `relative` tells whether it had leading dots.
std::string modulePathOf(std::string_view importer, std::string_view module, bool& relative) {
    std::size_t dots = 0;
    while (dots < module.size() && module[dots] == '.') ++dots;
    std::string rest(module.substr(dots));
    std::replace(rest.begin(), rest.end(), '.', '/');
    relative = dots > 0;
    if (dots == 0) return rest;
    std::string_view folder = parentOf(importer);
    for (std::size_t i = 1; i < dots; ++i) folder = parentOf(folder);
    if (folder.empty()) return rest;
    if (rest.empty()) return std::string(folder);
    return std::string(folder) + "/" + rest;
}

}  // namespace

bool definesClass(std::vector<CollectedSource> const& sources, CollectedSource const& entry,
                  std::string_view className, int depth) {
    std::string_view const text = entry.text;
    bool defined = false;
    forEachLineStart(text, [&](std::size_t at) {
        defined = classStatementAt(text, at, className);
        return !defined;
    });
    if (defined) return true;
    if (depth > 4) return false;

    std::optional<bool> answer;
    forEachLineStart(text, [&](std::size_t at) {
        FromImport found;
        if (!fromImportAt(text, at, found)) return true;
        std::optional<std::string_view> const imported = importedAs(found.names, className);
        if (!imported) return true;
        bool relative = false;
        std::string const path = modulePathOf(entry.path, found.module, relative);
        CollectedSource const* const source = findModuleSource(sources, path);
        if (source == nullptr) {
            answer = !relative;
            return false;
        }
        if (definesClass(sources, *source, *imported, depth + 1)) {
            answer = true;
            return false;
        }
        return true;
    });
    return answer.value_or(false);
}

}  // namespace vastrel::sdk
