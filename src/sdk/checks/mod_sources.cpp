#include "sdk/checks/mod_checks.h"

#include "core/control_characters.h"
#include "core/files.h"
#include "mods/names.h"

namespace vastrel::sdk {

namespace {

// A script larger than this is no script; it is collected empty, as an
// unreadable one is, and then fails to compile or define anything.
constexpr std::uint64_t kMaxSourceBytes = core::kSmallFileLimit;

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
        auto bytes = core::readFileBytes(file.path, kMaxSourceBytes);
        if (bytes) source.text.assign(bytes.value().begin(), bytes.value().end());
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
