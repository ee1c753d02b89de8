// The module finder: module files added to the interpreter first, then the
// standard-library table by file name. All comparisons are byte for byte.
#include "script/interpreter_state.h"
#include "script/module_names.h"
#include "script/standard_library.h"

#include <algorithm>

namespace vastrel::script::detail {

namespace {

// `path` lies inside the folder: longer, begins with it, "/" right after.
bool isUnder(std::string_view path, std::string_view folder) noexcept {
    // The size test comes first, so the index folder.size() is in range. For the folder "a/b",
    // "a/b/c.py" passes, while "a/bc.py" and "a/b" itself do not.
    return path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/';
}

}  // namespace

char const* moduleSource(InterpreterState const& state, std::string_view path, std::size_t& length) {
    // Added files are searched first, so one with the same path hides a library file. The returned
    // pointer looks into the string held by the map and is good only while that entry stays
    // unchanged.
    if (auto it = state.moduleFiles.find(std::string(path)); it != state.moduleFiles.end()) {
        length = it->second.size();
        return it->second.data();
    }
    for (SourceFile const& file : standardLibrarySources())
        if (file.path == path) {
            length = file.text.size();
            return file.text.data();
        }
    // On a miss `length` is left as the caller had it; only the null pointer tells.
    return nullptr;
}

bool isPackageFolder(InterpreterState const& state, std::string_view folder) {
    for (auto const& [path, text] : state.moduleFiles)
        if (isUnder(path, folder)) return true;
    std::span<SourceFile const> const library = standardLibrarySources();
    return std::any_of(library.begin(), library.end(), [&](SourceFile const& file) { return isUnder(file.path, folder); });
}

bool moduleExists(InterpreterState const& state, std::string_view name) {
    std::string path(name);
    // "a.b" becomes "a/b", which is then tried as the file "a/b.py" and as the folder "a/b".
    std::replace(path.begin(), path.end(), '.', '/');
    std::size_t length = 0;
    if (moduleSource(state, path + ".py", length) != nullptr || isPackageFolder(state, path)) return true;
    // Built-in and engine modules are matched by undotted names only, so a dotted name that is no
    // file or folder ends here.
    if (name.find('.') != std::string_view::npos) return false;
    if (std::find(kBuiltinModuleNames.begin(), kBuiltinModuleNames.end(), name) != kBuiltinModuleNames.end())
        return true;
    return std::any_of(state.functions.begin(), state.functions.end(),
                       [&](EngineEntry const& entry) { return entry.module == name; });
}

}  // namespace vastrel::script::detail
