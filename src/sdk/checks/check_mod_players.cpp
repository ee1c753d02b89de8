#include "sdk/checks/mod_checks.h"

#include "core/format.h"
#include "script/interpreter.h"
#include "sdk/checks/check_interpreter.h"

#include <algorithm>
#include <span>

namespace vastrel::sdk {

namespace {

using script::Value;

// " (line n)" from the last place the traceback names the file, or nothing.
// A frame names it as "ai/x.py", line n; the embedded runtime's syntax
// errors name it in their message line as (ai/x.py, line n).
std::string lineOf(std::string_view traceback, std::string_view path) {
    for (std::string const& marker :
         {core::format("\"ai/{}\", line ", path), core::format("(ai/{}, line ", path)}) {
        std::size_t const at = traceback.rfind(marker);
        if (at == std::string_view::npos) continue;
        std::size_t const start = at + marker.size();
        std::size_t end = start;
        while (end < traceback.size() && traceback[end] >= '0' && traceback[end] <= '9') ++end;
        if (end == start) return {};
        return core::format(" (line {})", traceback.substr(start, end - start));
    }
    return {};
}

void checkDeclaredPlayers(mods::Package const& package, std::vector<CollectedSource> const& sources,
                          CheckReport& report) {
    for (mods::PlayerDecl const& player : package.manifest.players) {
        std::string path = player.module;
        std::replace(path.begin(), path.end(), '.', '/');
        CollectedSource const* const source = findModuleSource(sources, path);
        if (source == nullptr) {
            report.errors.push_back(
                core::format("mod.toml:{}: the computer player '{}' is in module {}, but ai/ has no {}.py nor {}/__init__.py",
                             player.line, player.name, player.module, path, path));
        } else if (!definesClass(sources, *source, player.className, 0)) {
            report.errors.push_back(
                core::format("mod.toml:{}: the computer player '{}' is class {}, but ai/{} defines no class {}",
                             player.line, player.name, player.className, source->path, player.className));
        }
    }
}

// Compiles every source under its own file name; compile() only compiles,
// so nothing of the mod runs.
void compileSources(std::vector<CollectedSource> const& sources, CheckReport& report) {
    auto created = script::Interpreter::create(detail::checkInterpreterOptions(std::uint64_t{32} << 20));
    if (!created) {
        report.warnings.push_back("the Python files were not checked: " + created.error().text());
        return;
    }
    script::Interpreter interpreter = std::move(created).value();
    // The check's own module comes first: a mod's ai/_sdkcheck.py is then
    // refused as a module file instead of being imported (and run) by the
    // compile lines below.
    (void)interpreter.addFunction("_sdkcheck", "source", [&sources](std::span<Value const> arguments) {
        if (arguments.empty() || !arguments.front().isInt()) return Value(std::string());
        std::int64_t const index = arguments.front().asInt();
        if (index < 0 || static_cast<std::uint64_t>(index) >= sources.size()) return Value(std::string());
        return Value(sources[static_cast<std::size_t>(index)].text);
    });
    for (CollectedSource const& source : sources) {
        auto added = interpreter.addModule(source.path, source.text);
        if (!added) report.errors.push_back(core::format("ai/{}: {}", source.path, added.error().message));
    }
    for (std::size_t j = 0; j < sources.size(); ++j) {
        std::string const path = sources[j].path;
        std::string const statements =
            core::format("import _sdkcheck\ncompile(_sdkcheck.source({}), 'ai/{}', 'exec')\n", j, path);
        auto ran = interpreter.exec(statements, -1);
        if (!ran) {
            report.errors.push_back(
                core::format("ai/{}{}: {}", path, lineOf(ran.error().traceback, path), ran.error().text()));
        }
    }
}

}  // namespace

CheckReport checkModPlayers(mods::Package const& package) {
    CheckReport report;
    std::vector<CollectedSource> const sources =
        collectSources(package, "ai", ": not a Python module name, so no player can import it", report);
    if (!sources.empty() && package.manifest.players.empty()) {
        report.warnings.push_back(
            "the mod has Python files in ai/ but declares no computer player ([[ai.players]] in mod.toml)");
    }
    checkDeclaredPlayers(package, sources, report);
    if (!sources.empty()) compileSources(sources, report);
    return report;
}

}  // namespace vastrel::sdk
