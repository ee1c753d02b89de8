/*
 * Checks the rules side of a mod and gathers what it finds in one CheckReport. Control runs from
 * checkModRules: sources are collected, the module names in mod.toml are matched to files, the
 * scripts are imported in a fresh interpreter, and the registrations that come back are compared
 * with the declarations and with the objectives of the scenarios. The steps share the report, and
 * its error list also steers them: the comparisons with registrations run only while it is empty.
 * Warnings hold nothing back.
 */
#include "sdk/checks/mod_checks.h"

#include "core/format.h"
#include "mods/mod_options.h"
#include "sdk/checks/check_interpreter.h"
#include "script/interpreter.h"
#include "script/package.h"
#include "sdk/environment/mod_scenarios.h"
#include "sdk/rules/rules_engine.h"
#include "sdk/rules/rules_mods.h"
#include "sdk/rules/script_place.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

namespace vastrel::sdk {

namespace {

using script::Value;

// One thing the scripts registered while importing. Kind and name identify it together, so an
// "order" and an "order_check" of the same name are two separate entries.
struct Registration {
    std::string kind;
    std::string name;
};

// Accepts the pointer a find() gives: a null one and a value that is no string both yield the
// fallback, so callers need no test of their own.
std::string textOr(Value const* value, std::string_view fallback) {
    return value != nullptr && value->isString() ? value->asString() : std::string(fallback);
}

// Sorting comes first because std::unique drops only adjacent repeats: b, a, b becomes a, b, b and
// then a, b. The load request therefore names each module once, in an order that does not depend
// on the package's.
std::vector<std::string> moduleList(mods::Package const& package) {
    std::vector<std::string> names = detail::moduleNamesOf(package);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void checkDeclaredModules(mods::Package const& package, std::vector<CollectedSource> const& sources,
                          CheckReport& report) {
    for (std::string const& module : package.manifest.rules.modules) {
        std::string path = module;
        // A dotted name becomes a path below scripts/: "admiral.base" is looked up as
        // admiral/base.py, then as admiral/base/__init__.py.
        std::replace(path.begin(), path.end(), '.', '/');
        if (findModuleSource(sources, path) == nullptr) {
            report.errors.push_back(core::format(
                "mod.toml: [rules] modules names {}, but scripts/ has no {}.py nor {}/__init__.py", module, path, path));
        }
    }
}

// Turns the dispatcher's answer into report errors and registrations. Parts of an unexpected shape
// are passed over rather than read, so every value is tested for its type before it is used.
void readLoadAnswer(mods::Package const& package, Value const& answer, CheckReport& report,
                    std::vector<Registration>& registrations) {
    Value const* const answers = answer.find("mods");
    // The request built in loadScripts carries exactly one mod, so only a list of one entry can be
    // its answer.
    if (answers == nullptr || !answers->isList() || answers->list().size() != 1) return;
    Value const& entry = answers->list().front();
    Value const* const error = entry.find("error");
    if (error != nullptr && error->isMap()) {
        std::vector<std::string> const paths = modulePathsOf(package, "scripts/");
        std::string const traceback = tracebackInMod(textOr(error->find("traceback"), ""), "scripts/", paths);
        ScriptPlace const place = placeInMod(traceback, "scripts/", paths);
        std::string const where =
            place.file.empty() ? std::string() : core::format("{}:{}: ", place.file, std::max(place.line, 1));
        report.errors.push_back(core::format("{}the rules scripts do not import: {}{}", where,
                                             tracebackInMod(detail::errorTextOf(*error), "scripts/", paths),
                                             traceback.empty() ? std::string() : "\n" + traceback));
    }
    // Read even after an import error, so registrations may then be incomplete. The error just
    // added keeps them from being compared with the declarations.
    Value const* const registered = entry.find("registered");
    if (registered == nullptr || !registered->isList()) return;
    for (Value const& item : registered->list()) {
        Value const* const kind = item.find("kind");
        Value const* const name = item.find("name");
        if (kind == nullptr || !kind->isString() || name == nullptr || !name->isString()) continue;
        // Repeats are kept. They make no difference to isRegistered, but an undeclared one is
        // reported once per entry.
        registrations.push_back(Registration{kind->asString(), name->asString()});
    }
}

// Imports the mod's modules the way a game's rules engine does and gives
// what they registered; nothing when no interpreter could be made.
std::optional<std::vector<Registration>> loadScripts(mods::Package const& package, std::vector<CollectedSource> const& sources,
                                      CheckReport& report) {
    std::vector<Registration> registrations;
    auto created = script::Interpreter::create(detail::checkInterpreterOptions(std::uint64_t{64} << 20));
    if (!created) {
        report.warnings.push_back("the rules scripts were not checked: " + created.error().text());
        // Nothing, as opposed to an empty list, tells checkModRules that no import was tried. A
        // failed import returns a list, perhaps empty, together with an error.
        return std::nullopt;
    }
    script::Interpreter interpreter = std::move(created).value();
    (void)script::addPackage(interpreter);
    // All sources must be added before the load call, since the mod's modules may import one
    // another. A refused file is reported and the loop goes on, so one run shows every refusal.
    for (CollectedSource const& source : sources) {
        auto added = interpreter.addModule(source.path, source.text);
        if (!added) report.errors.push_back(core::format("scripts/{}: {}", source.path, added.error().text()));
    }
    Value::List modules;
    for (std::string const& name : moduleList(package)) modules.emplace_back(name);
    Value::List mods;
    mods.emplace_back(Value::Map{{"id", Value(package.manifest.id)}, {"modules", Value(std::move(modules))}});
    // For a mod "harbor" with the modules a and b the request is {"api": 1, "call": "load",
    // "mods": [{"id": "harbor", "modules": ["a", "b"]}]}.
    Value const request{Value::Map{{"api", Value(1)}, {"call", Value("load")}, {"mods", Value(std::move(mods))}}};
    auto answer = interpreter.call(detail::kRulesDispatchModule, detail::kRulesDispatchFunction,
                                   std::span<Value const>(&request, 1), detail::kLoadBudget);
    if (!answer) {
        std::vector<std::string> const paths = modulePathsOf(package, "scripts/");
        std::string const traceback = tracebackInMod(answer.error().traceback, "scripts/", paths);
        ScriptPlace const place = placeInMod(traceback, "scripts/", paths);
        std::string const where =
            place.file.empty() ? std::string() : core::format("{}:{}: ", place.file, std::max(place.line, 1));
        // Running out of budget gets its own text with the limit in it, as the place alone would
        // not tell that the import was merely too long.
        if (answer.error().kind == script::Error::Kind::Budget) {
            report.errors.push_back(core::format(
                "{}the rules scripts' import did not end within the {} bytecodes that loading them may use", where,
                detail::kLoadBudget));
        } else {
            report.errors.push_back(core::format("{}the rules scripts could not be loaded: {}{}", where,
                                                 answer.error().text(), traceback.empty() ? "" : "\n" + traceback));
        }
    } else {
        readLoadAnswer(package, answer.value(), report, registrations);
    }
    return registrations;
}

bool isRegistered(std::vector<Registration> const& registrations, std::string_view kind, std::string_view name) {
    return std::any_of(registrations.begin(), registrations.end(),
                       [&](Registration const& r) { return r.kind == kind && r.name == name; });
}

// The reverse of isRegistered: whether mod.toml has a declaration for a registration. Hooks and
// objectives pass unconditionally; objective names are compared with the scenarios in
// checkScenarios instead. A kind not listed here counts as undeclared.
bool isDeclared(mods::RulesDecls const& rules, Registration const& registration) {
    std::string_view const kind = registration.kind;
    std::string_view const name = registration.name;
    if (kind == "hook" || kind == "objective") return true;
    // An order_check leans on the declaration of its order. It does not stand in for the order
    // itself: a declared order with only an order_check still gets the "no effect" error in
    // crossCheck.
    if (kind == "order" || kind == "order_check") return rules.findOrder(name) != nullptr;
    if (kind == "event") return rules.findEvent(name) != nullptr;
    if (kind == "victory") return rules.findVictory(name) != nullptr;
    if (kind == "intel_project") {
        return std::any_of(rules.intelProjects.begin(), rules.intelProjects.end(),
                           [&](mods::IntelProjectDecl const& decl) { return decl.type == name; });
    }
    return false;
}

// Compares both ways: each declaration needs a registration of its kind and name, then each
// registration needs a declaration. Intelligence projects are matched by their type.
void crossCheck(mods::RulesDecls const& rules, std::vector<Registration> const& registrations, CheckReport& report) {
    for (mods::OrderDecl const& order : rules.orders) {
        if (isRegistered(registrations, "order", order.name)) continue;
        report.errors.push_back(core::format("mod.toml:{}: the order '{}' has no effect: register one with @rules.order(\"{}\")",
                                             order.line, order.name, order.name));
    }
    for (mods::EventDecl const& event : rules.events) {
        if (isRegistered(registrations, "event", event.name)) continue;
        report.errors.push_back(core::format("mod.toml:{}: the event '{}' has no effect: register one with @rules.event(\"{}\")",
                                             event.line, event.name, event.name));
    }
    for (mods::IntelProjectDecl const& project : rules.intelProjects) {
        if (isRegistered(registrations, "intel_project", project.type)) continue;
        report.errors.push_back(core::format(
            "mod.toml:{}: the intelligence project type '{}' has no effect: register one with @rules.intel_project(\"{}\")",
            project.line, project.type, project.type));
    }
    for (mods::VictoryDecl const& victory : rules.victory) {
        if (isRegistered(registrations, "victory", victory.name)) continue;
        report.errors.push_back(core::format(
            "mod.toml:{}: the victory condition '{}' has no test: register one with @rules.victory(\"{}\")", victory.line,
            victory.name, victory.name));
    }
    for (Registration const& registration : registrations) {
        if (isDeclared(rules, registration)) continue;
        report.errors.push_back(core::format("the scripts register a {} '{}' that mod.toml does not declare, so it never runs",
                                             registration.kind, registration.name));
    }
}

// Loads each scenario and tries its option values even when no scripts were loaded; only the
// objectives' actions depend on the registrations.
void checkScenarios(mods::Package const& package, bool scriptsLoaded, std::vector<Registration> const& registrations,
                    CheckReport& report) {
    std::vector<mods::DeclaredOption> const declared =
        mods::declaredOptions(std::span<mods::Package const>(&package, 1));
    for (std::string const& name : scenarioNames(package)) {
        ScenarioResult loaded = loadModScenario(package, name);
        if (!loaded) {
            for (std::string const& problem : loaded.error()) report.errors.push_back(problem);
            continue;
        }
        Scenario const& scenario = loaded.value();
        // Fresh for each scenario, so values set by one cannot affect the next. They serve only to
        // learn whether setOptionValue refuses them, and are then dropped.
        mods::OptionValues values;
        for (auto const& [option, value] : scenario.options) {
            // Options are addressed by mod and name: option "fog" of the mod "harbor" has the key
            // "harbor:fog".
            std::string const key = core::format("{}:{}", package.manifest.id, option);
            std::string const refused = mods::setOptionValue(values, declared, key, value);
            if (!refused.empty()) report.errors.push_back(core::format("scenarios/{}.toml: {}", name, refused));
        }
        // Any error so far, including one from an earlier scenario, skips the actions: after a
        // failed import the registrations may be short, and sound actions would be reported as
        // missing.
        if (!report.errors.empty() || !scriptsLoaded) continue;
        for (ScenarioObjective const& objective : scenario.objectives) {
            // An objective without an action needs nothing from the scripts.
            if (objective.action.empty() || isRegistered(registrations, "objective", objective.action)) continue;
            report.errors.push_back(core::format(
                "scenarios/{}.toml:{}: the objective '{}' names the action '{}', which the scripts do not register", name,
                objective.line, objective.name, objective.action));
        }
    }
}

}  // namespace

CheckReport checkModRules(mods::Package const& package) {
    CheckReport report;
    std::vector<CollectedSource> const sources =
        collectSources(package, "scripts", ": not a Python module name, so the rules cannot import it", report);
    mods::RulesDecls const& rules = package.manifest.rules;
    checkDeclaredModules(package, sources, report);
    if (sources.empty() && !rules.isEmpty()) {
        report.warnings.push_back("mod.toml declares rules ([rules]), but the mod has no scripts/ to carry them out");
    }
    // Without an interpreter nothing was imported, and comparing the
    // declarations with an empty list would only repeat that one warning as
    // an error per declaration.
    std::optional<std::vector<Registration>> loaded;
    // With no sources this stays empty, which skips both the cross-check and the objectives'
    // actions; the scenarios are still loaded and their options tried.
    if (!sources.empty()) loaded = loadScripts(package, sources, report);
    std::vector<Registration> const registrations = loaded.value_or(std::vector<Registration>{});
    if (loaded && report.errors.empty()) crossCheck(rules, registrations, report);
    checkScenarios(package, loaded.has_value(), registrations, report);
    return report;
}

}  // namespace vastrel::sdk
