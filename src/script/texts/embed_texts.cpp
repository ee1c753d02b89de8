// vastrel_embed_texts: a build step that turns texts into one C++ source of
// string constants, so the programs carry them and never read them from
// beside themselves. Two forms:
//
//   vastrel_embed_texts OUTPUT.cpp PYTHON_FOLDER
//     the Python package (python/vastrel/*.py) and the scripts' standard
//     library (python/stdlib/*.py); a file whose path is not one of the
//     package's or the library's known modules is refused. The package table
//     is sorted by path, byte by byte; the library table keeps its fixed
//     order (also byte order).
//
//   vastrel_embed_texts --folder [--binary=SUB]... [--exclude=PATH]...
//                       OUTPUT.cpp FOLDER PREFIX TABLE
//     every file under FOLDER, as PREFIX + its path inside the folder ('/'
//     between parts), sorted by bytes, in the function
//     vastrel::embedded::TABLE() returning a span of core::EmbeddedFile. A
//     link or anything but a regular file or folder is refused, so nothing
//     from outside the folder gets in. The files below a sub-folder named by
//     --binary (a path inside FOLDER; several may be given, or one list
//     joined by commas) are carried as the bytes they are, such as fonts;
//     every other file must be text. --exclude leaves one file out (a path
//     inside FOLDER), such as the licence beside the fonts.
//
// Both refuse (exit 1, nothing written) a text that is not strict UTF-8 and a
// missing folder.
#include "core/standard_streams.h"
#include "core/utf8.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every path the package may hold; a module joins the table when its file
// exists.
constexpr std::array<std::string_view, 23> kPackagePaths{
    "vastrel/__init__.py", "vastrel/_cmd_extra.py", "vastrel/_engine.py",       "vastrel/_record.py",
    "vastrel/_records.py", "vastrel/_rules_engine.py", "vastrel/_values.py",    "vastrel/ai.py",
    "vastrel/bot.py",      "vastrel/builtin.py",     "vastrel/cmd.py",          "vastrel/enums.py",
    "vastrel/env.py",      "vastrel/external.py",    "vastrel/galaxy.py",       "vastrel/order.py",
    "vastrel/rng.py",      "vastrel/rules.py",       "vastrel/services.py",     "vastrel/tactical.py",
    "vastrel/testing.py",  "vastrel/ui.py",          "vastrel/view.py",
};

// The standard-library table, in its order.
constexpr std::array<std::string_view, 16> kLibraryNames{
    "__future__.py", "abc.py",      "bisect.py",   "collections.py", "copy.py",   "dataclasses.py",
    "functools.py",  "heapq.py",    "itertools.py", "math.py",       "micropython.py", "operator.py",
    "re.py",         "string.py",   "traceback.py", "typing.py",
};

struct Text {
    std::string path;
    std::string bytes;
};

bool fail(std::string const& message) {
    std::fprintf(stderr, "vastrel_embed_texts: %s\n", message.c_str());
    return false;
}

// Reads the folder's .py files as `prefix` + name; anything that is not a
// known path is refused. Caches of other interpreters are passed over.
bool readFolder(fs::path const& folder, std::string const& prefix, std::vector<Text>& texts) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) return fail(folder.string() + " is not a folder");
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path());
    if (error) return fail("cannot list " + folder.string() + ": " + error.message());
    for (fs::path const& entry : entries) {
        std::string const name = entry.filename().string();
        if (fs::is_directory(entry)) {
            if (name == "__pycache__") continue;
            return fail(entry.string() + ": the texts hold no folders here");
        }
        if (entry.extension() != ".py") continue;
        std::string const path = prefix + name;
        bool const known =
            prefix.empty() ? std::find(kLibraryNames.begin(), kLibraryNames.end(), path) != kLibraryNames.end()
                           : std::find(kPackagePaths.begin(), kPackagePaths.end(), path) != kPackagePaths.end();
        if (!known) return fail(entry.string() + ": '" + path + "' is not a module the programs carry");
        std::ifstream in(entry, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) return fail("cannot read " + entry.string());
        if (!vastrel::core::isValidUtf8(bytes)) return fail(entry.string() + " is not valid UTF-8 text");
        texts.push_back(Text{path, std::move(bytes)});
    }
    return true;
}

// A C++ string literal of the bytes, one source line per text line; every
// byte outside printable ASCII as a three-digit octal escape.
std::string literal(std::string_view bytes) {
    std::string out = "\"";
    for (char c : bytes) {
        auto const u = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n\"\n    \"";
        } else if (u < 0x20 || u >= 0x7F || c == '?') {
            char escape[6];
            std::snprintf(escape, sizeof escape, "\\%03o", u);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string table(std::string_view name, std::string_view first, std::vector<Text> const& texts) {
    std::string out;
    for (std::size_t i = 0; i < texts.size(); ++i)
        out += "constexpr char k" + std::string(first) + std::to_string(i) + "[] =\n    " + literal(texts[i].bytes) +
               ";\n";
    out += "constexpr script::SourceFile " + std::string(name) + "[] = {\n";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::string const constant = "k" + std::string(first) + std::to_string(i);
        out += "    {" + literal(texts[i].path) + ", {" + constant + ", sizeof " + constant + " - 1}},\n";
    }
    return out + "};\n";
}

bool writeOutput(fs::path const& output, std::string const& out) {
    fs::path const partial = output.string() + ".part";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file << out;
        if (!file) return fail("cannot write " + partial.string());
    }
    std::error_code error;
    fs::rename(partial, output, error);
    if (error) return fail("cannot write " + output.string() + ": " + error.message());
    return true;
}

bool isIdentifier(std::string_view name) {
    if (name.empty() || (name.front() >= '0' && name.front() <= '9')) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// How the folder form treats parts of its folder (paths inside it, '/'
// between parts).
struct FolderOptions {
    std::vector<std::string> binary;   // sub-folders whose files need not be text
    std::vector<std::string> exclude;  // files left out
};

// A relative path of plain parts ("fonts", "fonts/extra"), without a
// trailing slash; nothing for an empty or absolute path or one with "." or
// ".." parts, which could name something outside the folder or nothing.
std::optional<std::string> insidePath(std::string_view text) {
    while (!text.empty() && text.back() == '/') text.remove_suffix(1);
    if (text.empty() || text.front() == '/' || text.find('\\') != std::string_view::npos) return std::nullopt;
    std::string_view rest = text;
    while (!rest.empty()) {
        std::size_t const slash = rest.find('/');
        std::string_view const part = rest.substr(0, slash);
        if (part.empty() || part == "." || part == "..") return std::nullopt;
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    return std::string(text);
}

bool isBelow(std::string_view path, std::string_view folder) {
    return path.size() > folder.size() && path.substr(0, folder.size()) == folder && path[folder.size()] == '/';
}

// Every regular file under the folder, named prefix + its path inside it.
bool readTree(fs::path const& folder, std::string const& prefix, FolderOptions const& options,
              std::vector<Text>& texts) {
    std::error_code error;
    if (!fs::is_directory(folder, error) || fs::is_symlink(folder, error)) return fail(folder.string() + " is not a folder");
    fs::recursive_directory_iterator it(folder, error);
    for (fs::recursive_directory_iterator const end; !error && it != end; it.increment(error)) {
        fs::path const& entry = it->path();
        if (it->is_symlink(error)) return fail(entry.string() + " is a link; only the folder's own files are embedded");
        if (it->is_directory(error)) continue;
        std::string const inside = entry.lexically_relative(folder).generic_string();
        if (std::find(options.exclude.begin(), options.exclude.end(), inside) != options.exclude.end()) continue;
        if (!it->is_regular_file(error)) return fail(entry.string() + " is not a regular file");
        std::ifstream in(entry, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) return fail("cannot read " + entry.string());
        bool const binary = std::any_of(options.binary.begin(), options.binary.end(),
                                        [&](std::string const& sub) { return isBelow(inside, sub); });
        if (!binary && !vastrel::core::isValidUtf8(bytes)) return fail(entry.string() + " is not valid UTF-8 text");
        texts.push_back(Text{prefix + inside, std::move(bytes)});
    }
    if (error) return fail("cannot list " + folder.string() + ": " + error.message());
    std::sort(texts.begin(), texts.end(), [](Text const& a, Text const& b) { return a.path < b.path; });
    return true;
}

int embedFolder(fs::path const& output, fs::path const& folder, std::string const& prefix, std::string const& name,
                FolderOptions const& options) {
    if (!isIdentifier(name)) {
        fail("'" + name + "' is not a C++ name for the table");
        return 1;
    }
    std::vector<Text> texts;
    if (!readTree(folder, prefix, options, texts)) return 1;
    std::string out = "// Generated by vastrel_embed_texts from " + folder.filename().string() +
                      "; do not edit.\n#include \"core/embedded_file.h\"\n\n#include <span>\n\nnamespace vastrel {\n";
    if (!texts.empty()) {
        out += "\nnamespace {\n\n";
        for (std::size_t i = 0; i < texts.size(); ++i)
            out += "constexpr char kFile" + std::to_string(i) + "[] =\n    " + literal(texts[i].bytes) + ";\n";
        out += "constexpr core::EmbeddedFile kFiles[] = {\n";
        for (std::size_t i = 0; i < texts.size(); ++i) {
            std::string const constant = "kFile" + std::to_string(i);
            out += "    {" + literal(texts[i].path) + ", {" + constant + ", sizeof " + constant + " - 1}},\n";
        }
        out += "};\n\n}  // namespace\n";
    }
    out += "\nnamespace embedded {\nstd::span<core::EmbeddedFile const> " + name + "() noexcept { return " +
           (texts.empty() ? std::string("{}") : std::string("kFiles")) + "; }\n}  // namespace embedded\n\n"
           "}  // namespace vastrel\n";
    return writeOutput(output, out) ? 0 : 1;
}

constexpr char kFolderUsage[] =
    "vastrel_embed_texts --folder [--binary=SUB[,SUB]...]... [--exclude=PATH]... OUTPUT.cpp FOLDER PREFIX TABLE";

// Adds the paths of a comma-joined option value; false for one that is not a
// plain path inside the folder.
bool addPaths(std::string_view value, std::vector<std::string>& paths) {
    while (true) {
        std::size_t const comma = value.find(',');
        std::optional<std::string> path = insidePath(value.substr(0, comma));
        if (!path) return false;
        paths.push_back(std::move(*path));
        if (comma == std::string_view::npos) return true;
        value.remove_prefix(comma + 1);
    }
}

int folderForm(int argc, char** argv) {
    FolderOptions options;
    std::vector<std::string> positional;
    for (int i = 2; i < argc; ++i) {
        std::string_view const argument = argv[i];
        bool good = true;
        if (argument.rfind("--binary=", 0) == 0) {
            good = addPaths(argument.substr(9), options.binary);
        } else if (argument.rfind("--exclude=", 0) == 0) {
            good = addPaths(argument.substr(10), options.exclude);
        } else if (argument.rfind("--", 0) == 0) {
            good = false;
        } else {
            positional.emplace_back(argument);
        }
        if (!good) {
            std::fprintf(stderr,
                         "vastrel_embed_texts: '%s' is not an option of the folder form (its paths lie inside the "
                         "folder, without '.' or '..' parts)\n",
                         argv[i]);
            return 2;
        }
    }
    if (positional.size() != 4) {
        std::fprintf(stderr, "usage: %s\n", kFolderUsage);
        return 2;
    }
    return embedFolder(positional[0], positional[1], positional[2], positional[3], options);
}

}  // namespace

int main(int argc, char** argv) {
    vastrel::core::prepareStandardStreams();
    if (argc >= 2 && std::string_view(argv[1]) == "--folder") return folderForm(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: vastrel_embed_texts OUTPUT.cpp PYTHON_FOLDER\n"
                     "       %s\n",
                     kFolderUsage);
        return 2;
    }
    fs::path const python(argv[2]);
    std::vector<Text> package;
    std::vector<Text> library;
    if (!readFolder(python / "vastrel", "vastrel/", package) || !readFolder(python / "stdlib", "", library)) return 1;
    std::sort(package.begin(), package.end(), [](Text const& a, Text const& b) { return a.path < b.path; });
    std::vector<Text> ordered;
    for (std::string_view name : kLibraryNames)
        for (Text& text : library)
            if (text.path == name) ordered.push_back(std::move(text));
    if (package.empty() || ordered.empty()) {
        fail("no package or no standard-library texts under " + python.string());
        return 1;
    }

    std::string out =
        "// Generated by vastrel_embed_texts from python/vastrel/*.py and python/stdlib/*.py; do not edit.\n"
        "#include \"script/texts/embedded.h\"\n\n"
        "namespace vastrel {\n\nnamespace {\n\n";
    out += table("kPackage", "Package", package);
    out += "\n";
    out += table("kLibrary", "Library", ordered);
    out +=
        "\n}  // namespace\n\n"
        "namespace sdk {\n"
        "std::span<script::SourceFile const> packageSources() noexcept { return kPackage; }\n"
        "}  // namespace sdk\n\n"
        "namespace script::detail {\n"
        "std::span<SourceFile const> embeddedStandardLibrary() noexcept { return kLibrary; }\n"
        "}  // namespace script::detail\n\n"
        "}  // namespace vastrel\n";

    return writeOutput(argv[1], out) ? 0 : 1;
}
