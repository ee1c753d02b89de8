#include "sdk/checks/ui_check.h"

#include "core/files.h"
#include "core/format.h"
#include "mods/names.h"
#include "mods/package.h"
#include "mods/ui_merge.h"
#include "mods/ui_text_keys.h"
#include "mods/ui_texts.h"
#include "script/interpreter.h"
#include "script/package.h"
#include "sdk/checks/check_interpreter.h"
#include "sdk/ui/ui_scripts.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

namespace vastrel::sdk {

namespace {

using script::Value;

constexpr std::uint64_t kCheckHeapBytes = std::uint64_t{32} << 20;

// A use's name and place, split at the line feed noteValueUse put between.
struct Use {
    std::string_view name;
    std::string_view place;
};

Use splitUse(std::string_view use) {
    std::size_t const feed = use.find('\n');
    return Use{use.substr(0, feed), feed == std::string_view::npos ? std::string_view() : use.substr(feed + 1)};
}

void mergeDeclarations(mods::Package const& package, std::span<mods::Package const> packages,
                       mods::UiDeclarations& merged, UiCheckResult& result) {
    // Last, so that another mod's style of the same order wins without a
    // word, as in a game where this mod loads after the others.
    std::vector<mods::Package> order;
    for (mods::Package const& other : packages) {
        if (other.manifest.id != package.manifest.id) order.push_back(other);
    }
    order.push_back(package);
    merged = mods::readUiDeclarations(order);
    for (std::string& problem : merged.problemsOf(package.manifest.id)) result.errors.push_back(std::move(problem));
}

void checkTranslations(mods::Package const& package, mods::UiDeclarations const& merged, UiCheckResult& result) {
    mods::UiTexts texts;
    texts.addMod(package);
    for (std::string& problem : texts.problems) result.errors.push_back(std::move(problem));
    for (std::string& gap : mods::translationGaps(package, merged, texts)) result.warnings.push_back(std::move(gap));
}

void warnUnreadFiles(mods::Package const& package, UiCheckResult& result) {
    for (mods::PackageFile const& file : package.files) {
        std::string_view const path = file.relPath;
        if (!path.starts_with("ui/")) continue;
        std::string_view const rest = path.substr(3);
        bool const declarations =
            rest.find('/') == std::string_view::npos && mods::asciiLowered(rest).ends_with(".toml");
        if (declarations || rest.ends_with(".py")) continue;
        result.warnings.push_back(
            core::format("{}: ui/ holds .toml declarations and .py modules; this file is not read", file.relPath));
    }
}

std::vector<std::string> valueUses(mods::Package const& package, mods::UiDeclarations const& merged) {
    std::string const& id = package.manifest.id;
    std::vector<std::string> uses;
    for (mods::PanelDecl const& panel : merged.panels) {
        if (panel.mod != id) continue;
        for (mods::PanelRowDecl const& row : panel.rows) {
            noteValueUse(package, uses, row.value, panel.file, row.valueLine);
        }
    }
    for (mods::ColumnDecl const& column : merged.columns) {
        if (column.mod == id) noteValueUse(package, uses, column.value, column.file, column.valueLine);
    }
    for (mods::EmpirePageDecl const& page : merged.empirePages) {
        if (page.mod != id) continue;
        for (mods::ColumnDecl const& column : page.columns) {
            noteValueUse(package, uses, column.value, page.file, column.valueLine);
        }
    }
    return uses;
}

// The game's engine functions of the interface, standing in: a module may
// import them as in a game, but the check reads no game, so a call at
// import time fails.
void addStandInNatives(script::Interpreter& interpreter) {
    for (std::string_view const name : {"read", "ability", "rules"}) {
        (void)interpreter.addFunction("_vastrel_ui", name, [name](std::span<Value const>) -> Value {
            throw script::NativeError(
                "RuntimeError", core::format("_vastrel_ui.{} reads a game, and the check of a mod plays none", name));
        });
    }
}

void addModules(script::Interpreter& interpreter, mods::Package const& package, UiCheckResult& result,
                UiModulesOfMods& added) {
    added.emplace_back(package.manifest.id, std::vector<std::string>{});
    for (mods::PackageFile const& file : package.files) {
        std::string_view const path = file.relPath;
        if (!path.starts_with("ui/") || !path.ends_with(".py")) continue;
        std::string_view const modulePath = path.substr(3);
        if (std::string_view const reason = uiModuleLeftOutReason(modulePath); !reason.empty()) {
            result.errors.push_back(core::format("{}: {}", file.relPath, reason));
            continue;
        }
        auto const text = mods::readPackageText(file, core::kSmallFileLimit, "an interface script");
        if (!text) {
            result.errors.push_back(text.error());
            continue;
        }
        if (auto const module = interpreter.addModule(modulePath, text.value())) {
            added.back().second.emplace_back(modulePath);
        } else {
            result.errors.push_back(core::format("{}: {}", file.relPath, module.error().text()));
        }
    }
}

// What the load answer says the mod registered, in order, once each; none
// when its modules did not import, as what they would have registered is
// unknown, and values then missing from it are no fault of their own. The
// import error names the file and line where the mod's code failed, by the
// path inside the mod, of the modules `added` (below ui/) alone: a file
// left out may share a path with one of the package's.
std::optional<std::vector<std::string>> readLoadAnswer(Value const& answer, std::vector<std::string> const& added,
                                                       UiCheckResult& result) {
    std::vector<std::string> registered;
    Value const* const answers = answer.find("mods");
    if (answers == nullptr || !answers->isList() || answers->list().size() != 1) return registered;
    Value const& entry = answers->list().front();
    if (!entry.isMap()) return registered;
    if (Value const* const error = entry.find("error"); error != nullptr && error->isMap()) {
        UiImportFailure const failure = uiImportFailure(*error, added);
        result.errors.push_back(core::format("{}the ui/ scripts do not import: {}{}", failure.place, failure.text,
                                             failure.traceback.empty() ? std::string() : "\n" + failure.traceback));
        return std::nullopt;
    }
    Value const* const names = entry.find("registered");
    if (names == nullptr || !names->isList()) return registered;
    for (Value const& name : names->list()) {
        if (!name.isString()) continue;
        if (std::find(registered.begin(), registered.end(), name.asString()) == registered.end()) {
            registered.push_back(name.asString());
        }
    }
    return registered;
}

// Imports the mod's modules as a game does, alone; what they registered, or
// nothing when there was no interpreter, no answer to read or no import.
std::optional<std::vector<std::string>> loadModules(mods::Package const& package,
                                                    std::vector<std::string> const& moduleNames,
                                                    UiCheckResult& result) {
    auto created = script::Interpreter::create(detail::checkInterpreterOptions(kCheckHeapBytes));
    if (!created) {
        result.warnings.push_back("the interface scripts were not checked: " + created.error().text());
        return std::nullopt;
    }
    script::Interpreter interpreter = std::move(created).value();
    // Were one of the package's own files refused, the import of vastrel.ui
    // fails and says so below.
    (void)script::addPackage(interpreter);
    UiModulesOfMods added;
    addModules(interpreter, package, result, added);
    addStandInNatives(interpreter);

    Value::List modules;
    for (std::string const& name : moduleNames) modules.emplace_back(name);
    Value::List mods;
    mods.emplace_back(Value::Map{{"id", Value(package.manifest.id)}, {"modules", Value(std::move(modules))}});
    Value const request(Value::Map{{"api", Value(1)}, {"call", Value("load")}, {"mods", Value(std::move(mods))}});
    auto answer = interpreter.call("vastrel.ui", "dispatch", std::span<Value const>(&request, 1), kUiLoadBudget);
    if (!answer) {
        result.errors.push_back(uiLoadFailureText(answer.error().text(), answer.error().traceback, added));
        return std::nullopt;
    }
    return readLoadAnswer(answer.value(), added.back().second, result);
}

void compareUses(std::vector<std::string> const& uses, std::vector<std::string> const& registered,
                 UiCheckResult& result) {
    for (std::string const& text : uses) {
        Use const use = splitUse(text);
        if (std::find(registered.begin(), registered.end(), use.name) != registered.end()) continue;
        result.errors.push_back(core::format("{}: the value '{}' is not registered: @ui.value(\"{}\") in a ui/*.py",
                                             use.place, use.name, use.name));
    }
    for (std::string const& name : registered) {
        bool const shown = std::any_of(uses.begin(), uses.end(), [&](std::string const& use) {
            return splitUse(use).name == name;
        });
        if (!shown) {
            result.warnings.push_back(
                core::format("ui/: the value '{}' is registered, but no panel, column or page shows it", name));
        }
    }
}

void check(mods::Package const& package, std::span<mods::Package const> packages, UiCheckResult& result) {
    mods::UiDeclarations merged;
    mergeDeclarations(package, packages, merged, result);
    checkTranslations(package, merged, result);
    warnUnreadFiles(package, result);
    std::vector<std::string> const uses = valueUses(package, merged);

    std::vector<std::string> const moduleNames = uiModuleNames(package.files);
    if (moduleNames.empty()) {
        for (std::string const& text : uses) {
            Use const use = splitUse(text);
            result.errors.push_back(core::format(
                "{}: the value '{}' is computed, but the mod has no ui/*.py to register it", use.place, use.name));
        }
        return;
    }
    std::optional<std::vector<std::string>> const registered = loadModules(package, moduleNames, result);
    if (registered) compareUses(uses, *registered, result);
}

}  // namespace

void noteValueUse(mods::Package const& package, std::vector<std::string>& uses, mods::ValueDecl const& source,
                  std::string_view file, std::int32_t line) {
    if (source.source != mods::ValueSource::Value || source.mod != package.manifest.id) return;
    uses.push_back(core::format("{}\n{}:{}", source.name, file, line));
}

UiCheckResult checkUiModules(mods::Package const& package, std::span<mods::Package const> packages) noexcept {
    UiCheckResult result;
    if (package.classic) return result;
    try {
        check(package, packages, result);
    } catch (std::exception const& e) {
        // Memory ran out somewhere in the merge or the scripts' answer; what
        // was found until then stays, and the check says it stopped.
        try {
            result.errors.push_back(core::format("the interface could not be checked to the end: {}", e.what()));
        } catch (...) {
        }
    } catch (...) {
    }
    return result;
}

}  // namespace vastrel::sdk
