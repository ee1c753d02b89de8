#include "sdk/checks/mod_checks.h"

#include "core/control_characters.h"
#include "core/format.h"
#include "mods/package.h"
#include "mods/names.h"

namespace vastrel::sdk {

namespace {

// What the sources of one folder may hold together: the heap of the
// interpreter that checks them, which could not take more. A file past it
// is not read; it is collected empty, as an unreadable one is, and then
// fails to compile or define anything, beside the error that says why.
constexpr std::uint64_t kMaxSourcesBytes = std::uint64_t{64} << 20;

bool isModulePath(std::string_view path) {
    std::string_view rest = path.substr(0, path.size() - 3);
    while (true) {
        std::size_t const slash = rest.find('/');
        if (!mods::isPythonName(rest.substr(0, slash))) return false;
        if (slash == std::string_view::npos) return true;
        rest.remove_prefix(slash + 1);
    }
}

}  // namespace

std::vector<CollectedSource> collectSources(mods::Package const& package, std::string_view folder,
                                            std::string_view warningTail, CheckReport& report) {
    std::string const prefix = std::string(folder) + "/";
    std::vector<CollectedSource> sources;
    std::uint64_t held = 0;
    for (mods::PackageFile const& file : package.files) {
        std::string_view const whole = file.relPath;
        if (!whole.starts_with(prefix) || !whole.ends_with(".py")) continue;
        std::string_view const path = whole.substr(prefix.size());
        if (!isModulePath(path)) {
            // The name is the mod's: shown with its control characters escaped.
            report.warnings.push_back(core::escapeControlCharacters(whole) + std::string(warningTail));
            continue;
        }
        CollectedSource source{std::string(path), {}};
        std::uint64_t const room = kMaxSourcesBytes - held;
        if (auto text = mods::readPackageText(file, room, "a Python file")) {
            source.text = std::move(text).value();
            held += source.text.size();
        } else if (file.size > room) {
            report.errors.push_back(core::format(
                "{}: not read: the Python files of {}/ may hold at most {} bytes together (what the interpreter that "
                "checks them can take), and this one holds {}{}",
                core::escapeControlCharacters(whole), folder, kMaxSourcesBytes, file.size,
                held == 0 ? std::string() : core::format(" beside the {} of those before it", held)));
        }
        sources.push_back(std::move(source));
    }
    return sources;
}

CollectedSource const* findModuleSource(std::vector<CollectedSource> const& sources, std::string_view modulePath) {
    std::string const file = std::string(modulePath) + ".py";
    for (CollectedSource const& source : sources) {
        if (source.path == file) return &source;
    }
    std::string const package = std::string(modulePath) + "/__init__.py";
    for (CollectedSource const& source : sources) {
        if (source.path == package) return &source;
    }
    return nullptr;
}

}  // namespace vastrel::sdk
