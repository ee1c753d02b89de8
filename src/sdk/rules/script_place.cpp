/*
 * Walks an interpreter traceback line by line, either to put a mod's folder in front of its module
 * names or to pick the file and line to show. Both walks look for a quoted frame name first; a
 * line without one is searched for the "(path, line N" of a syntax error. A name counts as the
 * mod's when it equals an entry of the path list, so that list must be built with the same folder
 * text that is passed here. The folder is joined without a separator and has to bring its own
 * slash.
 */
#include "sdk/rules/script_place.h"

#include "core/format.h"

#include <algorithm>

namespace vastrel::sdk {
namespace {

constexpr std::string_view kFrameStart = "File \"";

bool isPath(std::vector<std::string> const& paths, std::string_view path) {
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

// The file a frame line names and where its name ends; nothing for a line
// that names no file.
struct FrameFile {
    std::size_t start = std::string_view::npos;
    std::size_t end = std::string_view::npos;
};

// Gives offsets into the line, with `end` on the closing quote, so callers can cut out the name or
// insert text before it. A line with other text before the word File, or without a closing quote,
// counts as no frame.
FrameFile frameFile(std::string_view line) {
    std::size_t const at = line.find(kFrameStart);
    if (at == std::string_view::npos) return {};
    // Only the frame lines the interpreter writes: spaces, then the name.
    if (line.substr(0, at).find_first_not_of(' ') != std::string_view::npos) return {};
    std::size_t const start = at + kFrameStart.size();
    std::size_t const end = line.find('"', start);
    if (end == std::string_view::npos) return {};
    return FrameFile{start, end};
}

std::int32_t lineNumberAfter(std::string_view text) {
    constexpr std::string_view kLine = ", line ";
    if (!text.starts_with(kLine)) return 0;
    std::int64_t number = 0;
    for (char const c : text.substr(kLine.size())) {
        if (c < '0' || c > '9') break;
        number = number * 10 + (c - '0');
        if (number > 100'000'000) return 0;
    }
    return static_cast<std::int32_t>(number);
}

// A syntax error names its file in its message: "... (a.py, line 3)".
constexpr std::string_view kMessagePlace = ", line ";

// Each "(path, line" of one of `paths` in the line, given the folder.
std::string withFolderInMessage(std::string_view line, std::string_view folder, std::vector<std::string> const& paths) {
    std::string out;
    while (!line.empty()) {
        std::size_t const open = line.find('(');
        if (open == std::string_view::npos) break;
        out += line.substr(0, open + 1);
        line.remove_prefix(open + 1);
        std::size_t const comma = line.find(kMessagePlace);
        if (comma != std::string_view::npos && isPath(paths, line.substr(0, comma))) out += folder;
    }
    out += line;
    return out;
}

}  // namespace

std::vector<std::string> modulePathsOf(mods::Package const& package, std::string_view folder) {
    std::vector<std::string> paths;
    for (mods::PackageFile const& file : package.files) {
        std::string_view const rel = file.relPath;
        // The size test demands at least one character between folder and ending: with "scripts/",
        // the path "scripts/.py" is skipped and "scripts/a.py" gives "a.py".
        if (rel.size() <= folder.size() + 3 || !rel.starts_with(folder) || !rel.ends_with(".py")) continue;
        paths.emplace_back(rel.substr(folder.size()));
    }
    return paths;
}

std::string tracebackInMod(std::string_view traceback, std::string_view folder, std::vector<std::string> const& paths) {
    std::string out;
    out.reserve(traceback.size() + 64);
    while (!traceback.empty()) {
        std::size_t const newline = traceback.find('\n');
        std::string_view const line = traceback.substr(0, newline);
        // The last line may lack a newline; npos + 1 would wrap to 0 and the loop would start over
        // for ever.
        traceback = newline == std::string_view::npos ? std::string_view{} : traceback.substr(newline + 1);
        FrameFile const file = frameFile(line);
        if (file.start != std::string_view::npos && isPath(paths, line.substr(file.start, file.end - file.start))) {
            out += line.substr(0, file.start);
            out += folder;
            out += line.substr(file.start);
        } else {
            out += withFolderInMessage(line, folder, paths);
        }
        if (newline != std::string_view::npos) out += '\n';
    }
    return out;
}

ScriptPlace placeInMod(std::string_view traceback, std::string_view folder, std::vector<std::string> const& paths) {
    ScriptPlace place;
    while (!traceback.empty()) {
        std::size_t const newline = traceback.find('\n');
        std::string_view const line = traceback.substr(0, newline);
        traceback = newline == std::string_view::npos ? std::string_view{} : traceback.substr(newline + 1);
        FrameFile const file = frameFile(line);
        if (file.start == std::string_view::npos) {
            // The file and line of a syntax error are in its message, after
            // every frame.
            std::size_t const open = line.rfind('(');
            std::size_t const comma = open == std::string_view::npos ? open : line.find(kMessagePlace, open);
            if (comma == std::string_view::npos) continue;
            std::string_view name = line.substr(open + 1, comma - open - 1);
            if (name.starts_with(folder)) name.remove_prefix(folder.size());
            if (!isPath(paths, name)) continue;
            place.file = core::format("{}{}", folder, name);
            place.line = lineNumberAfter(line.substr(comma));
            continue;
        }
        std::string_view name = line.substr(file.start, file.end - file.start);
        // Accepts names that already carry the folder, but strips it only if the rest is a known
        // path; a module whose own path starts with the folder's name is otherwise kept whole.
        if (name.starts_with(folder) && isPath(paths, name.substr(folder.size()))) name.remove_prefix(folder.size());
        if (!isPath(paths, name)) continue;
        // Frames run outermost first: the last of the mod's is the innermost.
        place.file = core::format("{}{}", folder, name);
        place.line = lineNumberAfter(line.substr(file.end + 1));
    }
    return place;
}

std::string placeText(ScriptPlace const& place) {
    if (place.file.empty()) return {};
    if (place.line <= 0) return place.file;
    return core::format("{}, line {}", place.file, place.line);
}

}  // namespace vastrel::sdk
