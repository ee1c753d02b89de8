#pragma once
// The modules a test program may import, given as the engine gives them:
// the .py files of its folder as module files ("mod.py", "pkg/mod.py"),
// and, for hosts that answer the port's imports themselves, everything an
// interpreter made as the engine makes one finds: the vastrel package and
// those files over the scripts' standard library, with the folders that
// are packages.

#include "script/module_names.h"
#include "script/package.h"
#include "script/standard_library.h"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace vastrel::test {

struct ModuleFileText {
    std::string path;  // "mod.py", "pkg/sub/mod.py"
    std::string text;
};

namespace detail {

inline void collectModuleFiles(std::filesystem::path const& folder, std::string const& prefix, int depth,
                               std::vector<ModuleFileText>& files) {
    if (depth > 8) return;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied,
                                                error),
         end;
         !error && it != end; it.increment(error)) {
        std::string const name = it->path().filename().string();
        if (it->is_directory(error)) {
            if (script::isPythonName(name)) collectModuleFiles(it->path(), prefix + name + "/", depth + 1, files);
            continue;
        }
        if (!name.ends_with(".py") || !it->is_regular_file(error)) continue;
        std::ifstream in(it->path(), std::ios::binary);
        files.push_back({prefix + name, std::string(std::istreambuf_iterator<char>(in), {})});
    }
}

}  // namespace detail

// Every .py file under `folder` as the module file it is, walking only into
// folders that could be packages (so a temporary folder's unrelated trees
// are left alone).
[[nodiscard]] inline std::vector<ModuleFileText> folderModuleFiles(std::filesystem::path const& folder) {
    std::vector<ModuleFileText> files;
    detail::collectModuleFiles(folder, "", 0, files);
    return files;
}

// What a program whose files lie in `folder` may import when it runs as
// the corpus runner runs it (tests/script/pyrun/program_runner.h): the
// package's files, then the folder's (a module file of a name that belongs
// to the runtime is refused there, so the built-in module stays), then the
// standard-library files no module file replaces. A folder is a package
// when a file lies under it.
struct ModuleTree {
    std::map<std::string, std::string> sources;
    std::set<std::string> packages;
};

[[nodiscard]] inline ModuleTree programModules(std::filesystem::path const& folder) {
    ModuleTree tree;
    for (script::SourceFile const& file : sdk::packageSources()) tree.sources[std::string(file.path)] = std::string(file.text);
    for (ModuleFileText& file : folderModuleFiles(folder))
        if (!script::isRuntimeModuleName(file.path.substr(0, file.path.find_first_of("./"))))
            tree.sources[file.path] = std::move(file.text);
    for (script::SourceFile const& file : script::standardLibrarySources())
        tree.sources.emplace(std::string(file.path), std::string(file.text));
    for (auto const& [path, text] : tree.sources)
        for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1))
            tree.packages.insert(path.substr(0, slash));
    return tree;
}

}  // namespace vastrel::test
