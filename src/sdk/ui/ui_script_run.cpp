// One batch of the values the mods' ui/*.py functions work out: a fresh
// interpreter with the package, the mods' ui/ modules and the engine
// functions of "_vastrel_ui" alone, one import of every mod through
// vastrel.ui, then one call per value, each under its own budget and all
// under the batch's.
#include "core/format.h"
#include "core/log.h"
#include "core/files.h"
#include "mods/package.h"
#include "mods/value_text.h"
#include "script/package.h"
#include "sdk/rules/mod_modules.h"
#include "sdk/rules/script_place.h"
#include "sdk/runtime/native_values.h"
#include "sdk/views/snapshot.h"
#include "sdk/ui/ui_scripts.h"
#include "sdk/ui/ui_values_impl.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace vastrel::sdk {
namespace {

using script::Interpreter;
using script::NativeError;
using script::Value;
using detail::perNode;
using detail::textEntry;

// The names in kNativeNames are registered under this module in run(), and callNative tests for
// the same three names again, so a new function needs an entry in both places.
constexpr std::string_view kNativeModule = "_vastrel_ui";
constexpr std::array<std::string_view, 3> kNativeNames{"read", "ability", "rules"};
constexpr std::string_view kUiModule = "vastrel.ui";
constexpr std::int64_t kApi = 1;

// callNative hands these to the running interpreter's addBudget(). A read or rules call is charged
// by the node count of its answer, once that answer exists; an ability call is charged a flat
// amount before its arguments are looked at.
constexpr std::int64_t kReadChargePerNode = 5;
constexpr std::int64_t kRulesChargePerNode = 5;
constexpr std::int64_t kAbilityCharge = 100;

// run() sets this text as an answer's error and later compares against it to keep such answers out
// of the log, so both uses have to share the one constant.
constexpr std::string_view kBudgetSpent = "BudgetExceeded: the values shown at once used up their budget";

// Does not return, which lets callNative dereference the entries it has just tested for null.
[[noreturn]] void raise(char const* type, std::string const& message) { throw NativeError(type, message); }

// The sum, held at the largest 64-bit value instead of overflowing. b must not be negative, or the
// subtraction in the test would itself overflow. With b = 50 and a ten below the maximum, a is
// greater than the maximum less 50, so the maximum is answered.
std::int64_t saturatingSum(std::int64_t a, std::int64_t b) {
    return a > std::numeric_limits<std::int64_t>::max() - b ? std::numeric_limits<std::int64_t>::max() : a + b;
}

// An entry of another type answers null just as a missing one does. So an "id" given as text makes
// "ability" raise its TypeError, while "read" goes on as if no id had been given.
Value const* intEntry(Value const& map, std::string_view key) {
    Value const* const found = map.find(key);
    return found != nullptr && found->isInt() ? found : nullptr;
}

// The import's budget is added to the values' total, so that loading the mods is not paid from
// what the values were promised: the default total of 40,000,000 gives 90,000,000 for the
// interpreter.
Interpreter::Options runOptions(UiValues::Limits const& limits) {
    Interpreter::Options options;
    // A negative limit is raised to 0 before the cast, which would otherwise turn it into a huge
    // heap size.
    options.heapBytes = static_cast<std::uint64_t>(std::max<std::int64_t>(limits.heapBytes, 0));
    options.budget = saturatingSum(std::max<std::int64_t>(limits.totalBudget, 0), kUiLoadBudget);
    options.maxCallDepth = 200;
    // 256 << 10 is 262,144 bytes, and the output limit below is 65,536.
    options.cStackBytes = std::uint64_t{256} << 10;
    options.maxOutputBytes = std::uint64_t{64} << 10;
    return options;
}

// Adds the ui/ modules of every mod that has some, in load order, and
// answers the load request's list of mods.
Value::List addModModules(Interpreter& interpreter, std::span<mods::Package const> packages, UiModulesOfMods& added) {
    Value::List requested;
    // Paths accepted so far from all the mods. They share one set of module paths in the
    // interpreter, so the first mod in load order keeps a path. A path enters the list only after
    // addModule took it, which leaves it open to a later mod when an earlier file could not be
    // read or was refused.
    std::vector<std::string> loaded;
    for (mods::Package const& package : packages) {
        std::vector<std::string> const names = uiModuleNames(package.files);
        // A ui/ folder without a top-level module is passed over whole: its deeper files are not
        // added, and the mod is not in the load request.
        if (names.empty()) continue;
        std::string const& id = package.manifest.id;
        for (mods::PackageFile const& file : package.files) {
            std::string_view const relPath = file.relPath;
            if (!relPath.starts_with("ui/") || !relPath.ends_with(".py")) continue;
            // Drops "ui/", so "ui/b.py" is known to the interpreter as "b.py". Tracebacks carry
            // this shorter path, and modScriptPlace compares against it.
            std::string const path(relPath.substr(3));
            if (std::find(loaded.begin(), loaded.end(), path) != loaded.end()) {
                core::logWarn("Interface: the mod {} has ui/{}, which another mod's interface already has: left out",
                              id, path);
                continue;
            }
            // Asked before the file is read, so a file that is left out costs no reading.
            if (std::string_view const reason = uiModuleLeftOutReason(path); !reason.empty()) {
                core::logWarn("Interface: the mod {}: ui/{}: {}", id, path, reason);
                continue;
            }
            // A file that cannot be read whole is named, never taken for an empty module.
            auto const text = mods::readPackageText(file, core::kSmallFileLimit, "an interface script");
            if (!text) {
                core::logWarn("Interface: the mod {}: {}", id, text.error());
                continue;
            }
            if (auto const result = interpreter.addModule(path, text.value())) {
                loaded.push_back(path);
                // Packages are handled one after the other, so looking at the last entry is enough
                // to tell whether this mod has one. A mod none of whose files was accepted gets no
                // entry, and failedMods then works with an empty list of paths.
                if (added.empty() || added.back().first != id) added.emplace_back(id, std::vector<std::string>{});
                added.back().second.push_back(path);
            } else {
                core::logWarn("Interface: the mod {}: ui/{}: {}", id, path, result.error().text());
            }
        }
        Value::List modules;
        // These names come from the folder's file list, not from what addModule accepted, so a
        // module left out above is still named in the request.
        for (std::string const& name : names) modules.emplace_back(name);
        requested.emplace_back(Value::Map{{"id", Value(id)}, {"modules", Value(std::move(modules))}});
    }
    return requested;
}

// Each failed mod's "Type: message", a newline and the traceback, with the
// place where its code failed before them.
std::unordered_map<std::string, std::string> failedMods(Value const& answer, UiModulesOfMods const& modules) {
    std::unordered_map<std::string, std::string> failed;
    Value const* const list = answer.find("mods");
    // An answer without a list of mods counts as no failure, and the values are then called as
    // usual.
    if (list == nullptr || !list->isList()) return failed;
    for (Value const& entry : list->list()) {
        Value const* const error = entry.find("error");
        Value const* const id = textEntry(entry, "id");
        if (error == nullptr || !error->isMap() || id == nullptr) continue;
        auto const own = std::find_if(modules.begin(), modules.end(),
                                      [&](auto const& mod) { return mod.first == id->asString(); });
        // Given the paths of this mod alone, so the place found is in the failing mod's own files
        // and not in those of another mod it imported.
        UiImportFailure const failure =
            uiImportFailure(*error, own == modules.end() ? std::vector<std::string>{} : own->second);
        std::string const text = failure.place + failure.text;
        // The newline is the seam at which run() takes the two parts apart again. Without a
        // traceback none is added, and run() then leaves the answer's traceback empty.
        failed.insert_or_assign(id->asString(), failure.traceback.empty() ? text : text + "\n" + failure.traceback);
        core::logWarn("Interface: the mod {}'s ui/ scripts do not import: {}", id->asString(), text);
    }
    return failed;
}

}  // namespace

ModScriptPlace modScriptPlace(std::string_view traceback, UiModulesOfMods const& modules) {
    // The frames run from the outermost to the innermost: the last that is
    // in a mod's module is where the mod's code failed.
    constexpr std::string_view kFile = "  File \"";
    constexpr std::string_view kLine = "\", line ";
    ModScriptPlace found;
    std::size_t at = 0;
    while ((at = traceback.find(kFile, at)) != std::string_view::npos) {
        std::size_t const nameBegins = at + kFile.size();
        std::size_t const nameEnds = traceback.find(kLine, nameBegins);
        // Moved on before the checks below, so that a frame skipped by one of them is not found
        // again and the loop comes to an end.
        at = nameBegins;
        // With no line marker from here to the end of the text, no later frame can have one
        // either.
        if (nameEnds == std::string_view::npos) break;
        std::size_t const numberBegins = nameEnds + kLine.size();
        std::size_t numberEnds = numberBegins;
        while (numberEnds < traceback.size() && traceback[numberEnds] >= '0' && traceback[numberEnds] <= '9')
            ++numberEnds;
        // No digits follow the marker, so this is not taken for a frame; the search goes on behind
        // it.
        if (numberEnds == numberBegins) continue;
        std::string_view const path = traceback.substr(nameBegins, nameEnds - nameBegins);
        for (auto const& [mod, paths] : modules) {
            if (std::find(paths.begin(), paths.end(), path) == paths.end()) continue;
            // A later match overwrites an earlier one, which is how the innermost frame wins. The
            // break below leaves only the loop over the mods.
            found.mod = mod;
            found.place = core::format("ui/{}:{}", path, traceback.substr(numberBegins, numberEnds - numberBegins));
            break;
        }
    }
    return found;
}

std::string uiLoadFailureText(std::string_view errorText, std::string_view traceback,
                              UiModulesOfMods const& modules) {
    // Used when the load call fails as a whole, so no mod's id is at hand and the traceback alone
    // can tell which mod was at fault.
    ModScriptPlace const where = modScriptPlace(traceback, modules);
    if (where.mod.empty()) return core::format("the interface scripts could not be loaded: {}", errorText);
    return core::format("the interface scripts could not be loaded: mod {}: {}: {}", where.mod, where.place,
                        errorText);
}

std::string_view uiModuleLeftOutReason(std::string_view modulePath) {
    // The texts answered here are literals, so the view stays valid for as long as the caller
    // wants it. An empty one means that the file is added.
    if (script::isNativeModulePath(modulePath)) return "the name is one of the engine's modules: left out";
    std::span<script::SourceFile const> const files = packageSources();
    bool const packageFile = std::any_of(files.begin(), files.end(),
                                         [&](script::SourceFile const& file) { return file.path == modulePath; });
    return packageFile ? "the vastrel package has that file: left out" : "";
}

std::vector<std::string> uiModuleNames(std::span<mods::PackageFile const> files) {
    return topModuleNames(files, "ui/");
}

std::string scriptErrorText(Value const& error) {
    if (!error.isMap()) return "Error";
    Value const* const type = textEntry(error, "type");
    // A map without a text type still shows its message: "Error: bad" where only the message "bad"
    // is given. An empty message adds no colon.
    std::string text = type != nullptr ? type->asString() : std::string("Error");
    Value const* const message = textEntry(error, "message");
    if (message != nullptr && !message->asString().empty()) text += ": " + message->asString();
    return text;
}

std::string scriptErrorTraceback(Value const& error) {
    Value const* const traceback = textEntry(error, "traceback");
    return traceback != nullptr ? traceback->asString() : std::string();
}

UiImportFailure uiImportFailure(Value const& error, std::vector<std::string> const& paths) {
    UiImportFailure failure;
    // Paths are turned into the mod's own before the place is searched for, so the place, the text
    // and the traceback name a file the same way.
    failure.text = tracebackInMod(scriptErrorText(error), "ui/", paths);
    // The newlines at the end are then dropped: failedMods tests the traceback for emptiness, and
    // one made of newlines alone should count as none.
    failure.traceback = tracebackInMod(scriptErrorTraceback(error), "ui/", paths);
    while (failure.traceback.ends_with('\n')) failure.traceback.pop_back();
    // A syntax error's place is in its message, after every frame.
    ScriptPlace const place = placeInMod(failure.traceback + "\n" + failure.text, "ui/", paths);
    // A line of 0 means that only the file is known: "ui/b.py: " instead of "ui/b.py:3: ". Both
    // end in a space because the error's text is put right behind them.
    if (!place.file.empty()) {
        failure.place = place.line > 0 ? core::format("{}:{}: ", place.file, place.line) : place.file + ": ";
    }
    return failure;
}

// Runs inside a call that run() makes into the interpreter, and so relies on running being set. An
// error raised here is thrown as a NativeError with the name of a Python exception type.
Value UiValues::Impl::callNative(std::string_view name, std::span<Value const> arguments) {
    // No argument reads as an empty map; later ones are not looked at.
    Value const argument = arguments.empty() ? Value(Value::Map{}) : arguments.front();
    if (name != "read" && name != "ability" && name != "rules")
        raise("NameError", core::format("_vastrel_ui has no {}", name));
    if (!argument.isMap()) raise("TypeError", core::format("_vastrel_ui.{} takes a map", name));
    if (name == "ability") {
        // Charged first, so a call with missing arguments costs as much as a good one.
        running->addBudget(kAbilityCharge);
        Value const* const kind = textEntry(argument, "kind");
        Value const* const id = intEntry(argument, "id");
        Value const* const ability = textEntry(argument, "name");
        if (kind == nullptr || id == nullptr || ability == nullptr)
            raise("TypeError", "ability: 'kind', 'id' and 'name' are needed");
        return abilityValue(ability->asString(), kind->asString(), id->asInt());
    }
    if (name == "rules") {
        // Has to come before the charge: rulesSection() sets rulesNodes when it first describes
        // the rules. Later calls reuse the description but are charged again in full.
        Value answer = rulesSection();
        running->addBudget(perNode(kRulesChargePerNode, rulesNodes));
        return answer;
    }
    Value const* const what = textEntry(argument, "what");
    if (what == nullptr) raise("TypeError", "read: 'what' should be what to read");
    Value answer;
    // The id decides what is read: with one, a single object; without one, a section. Objects and
    // the "my" section are kept between calls, while other sections are read anew each time.
    if (Value const* const id = intEntry(argument, "id")) {
        answer = object(what->asString(), id->asInt());
    } else if (what->asString() == "my") {
        answer = mySection();
    } else {
        answer = readSection(view(), what->asString());
    }
    // The size is known only now, so the charge follows the reading, and a kept answer is charged
    // like a fresh one.
    running->addBudget(perNode(kReadChargePerNode, answer.nodeCount()));
    return answer;
}

// Sets up one interpreter, loads the mods' modules, then calls dispatch once per pending value. A
// failure to start answers nothing, so get() has nothing to keep and asks again next time. A
// failed load instead gives each pending value an answer with the error, and those are kept.
UiValues::Impl::Answers UiValues::Impl::run(Pending const& pending, std::string& error) {
    auto created = Interpreter::create(runOptions(limits));
    if (!created) {
        error = "the script runtime could not start: " + created.error().text();
        return {};
    }
    Interpreter interpreter = std::move(created).value();
    // Cleared before the interpreter ends, also when the run throws.
    struct Running {
        // Declared after the interpreter, so it is destroyed first and running does not point at a
        // dead interpreter.
        Impl& impl;
        ~Running() { impl.running = nullptr; }
    } const scope{*this};
    running = &interpreter;

    // The package's own files are never refused; were one, the imports
    // that need it fail, and every value answers that.
    (void)script::addPackage(interpreter);
    UiModulesOfMods modules;
    // The modules and the native functions have to be in place before the load call, since the
    // imports run inside it.
    Value::List requested = addModModules(interpreter, mods, modules);
    for (std::string_view const name : kNativeNames) {
        (void)interpreter.addFunction(kNativeModule, name, [this, name](std::span<Value const> arguments) {
            return callNative(name, arguments);
        });
    }

    Value const load(Value::Map{{"api", Value(kApi)}, {"call", Value("load")}, {"mods", Value(std::move(requested))}});
    // Capped at the import's own budget, so a mod with slow imports cannot use up the share added
    // for the values.
    auto loaded = interpreter.call(kUiModule, "dispatch", std::span<Value const>(&load, 1), kUiLoadBudget);
    std::unordered_map<std::string, std::string> failed;
    if (!loaded) {
        // The call itself failed, so no mod can be singled out and every value gets this error.
        // Otherwise failures are kept by mod id, and the other mods' values still run.
        error = uiLoadFailureText(loaded.error().text(), loaded.error().traceback, modules);
    } else {
        failed = failedMods(loaded.value(), modules);
    }

    Answers answers;
    std::int64_t const valueBudget = std::max<std::int64_t>(limits.valueBudget, 0);
    for (auto const& [key, request] : pending) {
        mods::ValueDecl const& source = *request.source;
        UiValue answer;
        auto const failure = failed.find(source.mod);
        // The order matters: a failed load comes before a failed mod, and both before the budget,
        // so a value shows the cause nearest to its root.
        if (!error.empty()) {
            answer.error = error;
        } else if (failure != failed.end()) {
            std::string_view const text = failure->second;
            // Splits what failedMods joined. The cut is at the first newline, so a message of
            // several lines shows its first line here and the rest leads the traceback.
            std::size_t const newline = text.find('\n');
            answer.error = "the mod's ui/ scripts do not import: " + std::string(text.substr(0, newline));
            if (newline != std::string_view::npos) answer.traceback = std::string(text.substr(newline + 1));
        } else if (interpreter.budgetLeft() < 1) {
            // The values left in the batch are answered without a call, and get() keeps these
            // answers like the others.
            answer.error = kBudgetSpent;
        } else {
            Value const call(Value::Map{{"api", Value(kApi)},
                                        {"call", Value("value")},
                                        {"mod", Value(source.mod)},
                                        {"name", Value(source.name)},
                                        {"kind", Value(request.kind)},
                                        {"id", Value(request.id)},
                                        {"empire", Value(static_cast<std::int64_t>(empire))}});
            // The smaller of the two budgets applies. With 2,000,000 per value and 3,000,000 left
            // the call may use 2,000,000; with 500,000 left, just that.
            auto const result = interpreter.call(kUiModule, "dispatch", std::span<Value const>(&call, 1),
                                                 std::min(interpreter.budgetLeft(), valueBudget));
            if (!result) {
                // A call can fail in two ways: the interpreter reports that the call itself
                // failed, or dispatch returns normally with an "error" map. Both end in the same
                // two fields.
                answer.error = result.error().text();
                answer.traceback = result.error().traceback;
            } else if (Value const* const failedValue = result.value().find("error");
                       failedValue != nullptr && failedValue->isMap()) {
                answer.error = scriptErrorText(*failedValue);
                answer.traceback = scriptErrorTraceback(*failedValue);
            } else {
                // An answer without "value" is shown as null, which marks the cell as empty and
                // not as failed.
                Value const* const value = result.value().find("value");
                Value const shown = value != nullptr ? *value : Value();
                answer.text = mods::valueText(shown, source.format);
                answer.empty = shown.isNull();
            }
        }
        if (!answer.error.empty()) {
            answer.text = "error";
            // A value's own failure, once: its answer is kept with the
            // values of this game state. The load's failures were logged
            // where they happened.
            if (error.empty() && failure == failed.end() && answer.error != kBudgetSpent) {
                // Without a traceback, or with no frame in a mod's module, the place stays empty
                // and the log line leaves out " at ".
                ModScriptPlace const where = modScriptPlace(answer.traceback, modules);
                // A frame of another mod's module the value called into
                // is named as that mod's file.
                std::string const place =
                    where.mod.empty() ? std::string()
                                      : (where.mod == source.mod ? where.place : "mod " + where.mod + ": " + where.place);
                // For example: "Interface: mod alpha: the value 'crew' failed at ui/b.py:3:
                // ValueError: bad".
                core::logWarn("Interface: mod {}: the value '{}' failed{}{}: {}", source.mod, source.name,
                              place.empty() ? "" : " at ", place, answer.error);
            }
        }
        answers.insert_or_assign(key, std::move(answer));
    }
    return answers;
}

}  // namespace vastrel::sdk
