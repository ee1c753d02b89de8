/*
 * Runs the rules mods' functions for one game and keeps each mod within its limits. `run` queues
 * event hooks and calls the others at once; registrations decide which mods are asked, and
 * callModFunction is the gate through which every script call here passes. It charges bytecodes,
 * applies the mod's data changes and books failures in a record kept in the game state, while
 * `used_` holds the turn's counters outside it. `mods_`, `used_` and `modScripts_` share one index
 * per mod, so their order must not differ. After the victory hook come the queued events, then the
 * victory conditions, then the scenario's objectives.
 */
#include "sdk/rules/rules_engine.h"

#include "core/format.h"
#include "core/log.h"
#include "game/events/random_events.h"
#include "game/names/model_names.h"
#include "game/numbers/random.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"
#include "mods/mod_options.h"
#include "learn/condition.h"
#include "sdk/runtime/hook_arguments.h"
#include "sdk/rules/mod_data.h"
#include "sdk/environment/mod_scenarios.h"
#include "sdk/rules/rules_mods.h"
#include "sdk/rules/script_place.h"
#include "sdk/codec/shared_records.h"
#include "script/preview.h"

#include <algorithm>
#include <limits>
#include <map>
#include <mutex>
#include <utility>

namespace vastrel::sdk::detail {
namespace {

using script::Value;

// The registrations of every set of mods loaded in this process, by key.
struct RegistrationCache {
    // Guards `lists`. It is held for a lookup with its copy, an insert or a size, and not while
    // scripts are being imported, so engines loading at the same time do not wait for each other's
    // imports.
    std::mutex mutex;
    // Keyed by RulesEngine::cacheKey. Each list has one entry per mod in the order that key names
    // them, so an entry fits only an engine with the same mods in the same order.
    std::map<std::string, std::vector<ModScripts>, std::less<>> lists;
};

// The static is made on the first call, which C++ makes thread-safe, and then lives until the
// process ends, so the reference stays valid for every engine.
RegistrationCache& registrationCache() {
    static RegistrationCache cache;
    return cache;
}

void warn(std::string const& text) { core::logLine(core::LogLevel::Warn, text); }

// A missing value and one that is not a string both read as empty text. For a registration's step
// and time, isRegistered takes empty as "matches any".
std::string textOf(Value const* value) { return value != nullptr && value->isString() ? value->asString() : std::string(); }

bool contains(std::vector<std::string> const& list, std::string_view key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

// The top-level module a dotted name or a file path below scripts/ makes.
std::string_view topModule(std::string_view name) {
    // Cuts at the first dot or slash, so "economy.taxes" and "economy/taxes.py" both give
    // "economy", and "economy" stays as it is. This lets a dotted module name be compared with a
    // file path.
    std::size_t const end = name.find_first_of("./");
    if (end != std::string_view::npos) return name.substr(0, end);
    return name;
}

// One delivery handles at most this many queued items.
constexpr std::size_t kMaxDeliveredEvents = 100'000;

// What one mod may log in one turn: entries in the empires' logs (saved
// with the game) and lines in the program's log. A mod reporting on every
// colony stays well inside; one logging in a loop is cut off.
constexpr std::int32_t kMaxLogEntriesPerTurn = 200;
constexpr std::int32_t kMaxLogLinesPerTurn = 1000;

}  // namespace

// Joins the type and message as scripts usually show them: type "ValueError" with message "bad id"
// gives "ValueError: bad id". Without a type it starts with "Error", and an absent or empty
// message leaves the type alone with no colon.
std::string errorTextOf(Value const& error) {
    Value const* const type = error.find("type");
    std::string text = type != nullptr && type->isString() ? type->asString() : std::string("Error");
    Value const* const message = error.find("message");
    if (message != nullptr && message->isString() && !message->asString().empty()) {
        text += ": ";
        text += message->asString();
    }
    return text;
}

std::string tracebackOf(Value const& error) { return textOf(error.find("traceback")); }

// Counts sets of mods, not mods: two games with the same key share one entry.
std::size_t registrationCacheSize() {
    RegistrationCache& cache = registrationCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    return cache.lists.size();
}

// Keeps pointers to the rules, the state, the packages and the host, so all of them must outlive
// the engine. `used_` is sized from the member `mods_`, since the parameter has been moved from by
// then; this needs `mods_` to be declared before `used_` in the class.
RulesEngine::RulesEngine(game::Rules const& rules, game::GameState const& state,
                         std::vector<mods::Package const*> mods, bool ownMods, ScriptHost& host)
    : rules_(&rules), state_(&state), mods_(std::move(mods)), ownMods_(ownMods), host_(&host), used_(mods_.size()) {
    for (std::size_t i = 0; i < mods_.size(); ++i) used_[i].turn = state.turn;
}

RulesEngine::~RulesEngine() = default;

// Finds the mod's record in the state by its id, makes it if absent, and starts it afresh when the
// turn has changed. In the record, `value1` is the turn it counts for, `value2` the failures so
// far and `texts` the keys to skip. The reference points into a vector that grows here, so a call
// for another mod may leave it dangling; fetch it again after anything that can run a script.
game::RulesModTurn& RulesEngine::modTurnState(game::GameState& state, std::size_t mod) {
    mods::Package const& package = *mods_.at(mod);
    std::string const& id = package.manifest.id;
    auto found = std::find_if(state.mod_data_fields.begin(), state.mod_data_fields.end(),
                              [&](game::RulesModTurn const& record) { return record.name == id; });
    if (found == state.mod_data_fields.end()) {
        game::RulesModTurn record;
        record.name = id;
        // Taken from the manifest when the record is made; the turn change below leaves it alone.
        record.visibility = package.manifest.rules.playersSeeModData ? 1 : 0;
        record.value1 = state.turn;
        state.mod_data_fields.push_back(std::move(record));
        found = std::prev(state.mod_data_fields.end());
        used_[mod] = TurnUse{state.turn, 0};
    }
    // A record from turn 7 met in turn 8 loses its failures and skip keys, so a function skipped
    // in turn 7 may run again. The test is for a different turn, not a later one, so going back to
    // an earlier turn resets it too.
    if (found->value1 != state.turn) {
        found->value1 = state.turn;
        found->value2 = 0;
        found->texts.clear();
        used_[mod] = TurnUse{state.turn, 0};
    }
    // A record read back from a saved game carries no bytecode count.
    if (used_[mod].turn != state.turn) used_[mod] = TurnUse{state.turn, 0};
    return *found;
}

// The figure belongs to the present turn only once modTurnState has been called for that turn,
// which is what resets it.
std::int64_t RulesEngine::bytecodesUsed(std::size_t mod) const { return used_.at(mod).bytecodes; }

void RulesEngine::setBytecodesUsed(std::size_t mod, std::int64_t used) { used_.at(mod).bytecodes = used; }

// Makes or renews every mod's record before any function runs, so missing records are added in the
// mods' order and not in the order in which mods happen to be called.
void RulesEngine::attach(game::TurnContext& context) {
    for (std::size_t i = 0; i < mods_.size(); ++i) modTurnState(*context.state, i);
}

// For example "package|trade@a1|pirates@b2". The mods' order is part of the key because cached
// lists are matched to mods by position, and the identity keeps two packages with the same id but
// different identities apart.
std::string RulesEngine::cacheKey() const {
    std::string key = ownMods_ ? "own" : "package";
    for (mods::Package const* package : mods_) key += core::format("|{}@{}", package->manifest.id, package->identity);
    return key;
}

// Gives one message for each file of this mod that was left out and whose top-level module the mod
// also has; an empty list means it may be imported. The comparison is by top-level name, so a
// left-out "economy/taxes.py" counts against a mod that has any module under `economy`.
std::vector<std::string> RulesEngine::collisionsOf(std::size_t mod, std::vector<LeftOutModule> const& leftOut) const {
    std::string const& id = mods_[mod]->manifest.id;
    std::vector<std::string> modules;
    for (std::string const& name : moduleNamesOf(*mods_[mod])) modules.emplace_back(topModule(name));
    std::vector<std::string> problems;
    for (LeftOutModule const& entry : leftOut) {
        if (entry.leftOutOf != id) continue;
        std::string_view path = entry.path;
        std::string_view const top = topModule(path);
        if (!contains(modules, top)) continue;
        std::string const keeper =
            entry.keptBy.empty() ? std::string("the engine's package") : core::format("the mod {}", entry.keptBy);
        problems.push_back(core::format("the mod {} has the module {} ({}), which {} already has: left out", id, top,
                                        entry.path, keeper));
    }
    return problems;
}

// Fills `modScripts_` with one entry per mod, from the cache or by importing the scripts, and does
// nothing once it is filled. `loading_` stops a nested call made during the import: that call
// returns at once with `modScripts_` still empty, and isRegistered then answers false.
void RulesEngine::loadRulesMods() {
    if (modScripts_ || loading_) return;
    std::string const key = cacheKey();
    if (!bypassCache_) {
        RegistrationCache& cache = registrationCache();
        std::lock_guard<std::mutex> lock(cache.mutex);
        auto const found = cache.lists.find(key);
        if (found != cache.lists.end()) {
            // A cache hit tells what is registered but imports nothing into this host's
            // interpreter. `scriptsImported_` therefore stays as it was, and callModFunction does
            // the real import before the first call.
            modScripts_ = found->second;
            reportLoadErrors();
            return;
        }
    }
    loading_ = true;
    std::vector<ModScripts> list;
    // One entry per mod from the start, so every way out below leaves a list that can be indexed
    // like `mods_`.
    for (mods::Package const* package : mods_) list.push_back(ModScripts{package->manifest.id, {}, {}, {}});

    // Without a runtime every mod gets the same error. The list is kept in this engine, so later
    // questions do not try again at once, but it stays out of the cache, so another engine makes
    // its own attempt.
    if (!host_->acquireRuntime()) {
        std::string const problem = host_->runtimeError();
        for (ModScripts& scripts : list) scripts.loadError = problem;
        warn(core::format("Rules mods: {}", problem));
        loading_ = false;
        modScripts_ = std::move(list);
        return;
    }

    std::vector<LeftOutModule> const leftOut = host_->leftOutModules();
    std::vector<std::vector<std::string>> collisions(mods_.size());
    Value::List requested;
    for (std::size_t i = 0; i < mods_.size(); ++i) {
        collisions[i] = collisionsOf(i, leftOut);
        Value::List modules;
        // A mod that lost a module to another imports nothing: its scripts
        // would run the other mod's file under its name.
        if (collisions[i].empty()) {
            for (std::string const& name : moduleNamesOf(*mods_[i])) modules.emplace_back(name);
        }
        requested.emplace_back(Value::Map{{"id", Value(mods_[i]->manifest.id)}, {"modules", Value(std::move(modules))}});
    }
    // All mods are imported by a single script call that shares one budget. The answer is expected
    // to hold one element per mod in the order of the request.
    Value const request{Value::Map{
        {"api", Value(1)}, {"call", Value("load")}, {"mods", Value(std::move(requested))}}};

    // Cleared when the whole call fails, when the answer has the wrong shape or when modules
    // collide. An import error that the loader reports for a single mod does not clear it: that
    // error is cached with the list and reported again on a hit.
    bool cacheable = true;
    auto answer = host_->runScript(kRulesDispatchModule, kRulesDispatchFunction, request, kLoadBudget);
    if (!answer) {
        script::Error const& error = answer.error();
        std::string text = error.text();
        std::string traceback = error.traceback;
        // The mod whose file the call ended in is the one to blame; the
        // others did not finish loading either, as the call ended.
        std::optional<std::size_t> blamed;
        // Looks for the first mod, in the mods' order, with one of its own files in the traceback.
        // If none has, `blamed` stays empty and the full traceback is kept.
        for (std::size_t i = 0; i < mods_.size() && !blamed; ++i) {
            std::vector<std::string> const paths = modulePathsOf(*mods_[i], "scripts/");
            std::string const inMod = tracebackInMod(traceback, "scripts/", paths);
            if (!placeInMod(inMod, "scripts/", paths).file.empty()) {
                blamed = i;
                traceback = inMod;
            }
        }
        // Replaces the general text with one that names the limit. The traceback is left alone and
        // still shows where the import was when it ended.
        if (error.kind == script::Error::Kind::Budget) {
            text = core::format("its import did not end within the {} bytecodes that loading the rules scripts may use",
                                kLoadBudget);
        }
        // With mods A, B and C and B to blame, B gets the error and its traceback, while A and C
        // get a text saying that B's scripts stopped the loading. With nobody to blame, all three
        // get the same error and traceback.
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (blamed && i != *blamed) {
                list[i].loadError = core::format("the mod {}'s scripts stopped the loading: {}", list[*blamed].modId, text);
                continue;
            }
            list[i].loadError = text;
            list[i].loadTraceback = traceback;
        }
        warn(core::format("Rules mods: the rules scripts could not be loaded{}: {}",
                          blamed ? core::format(" ({})", list[*blamed].modId) : std::string(), text));
        core::logLines(core::LogLevel::Warn, traceback);
        cacheable = false;
    } else {
        Value const& value = answer.value();
        Value const* const answers = value.isMap() ? value.find("mods") : nullptr;
        // The size must match because answers are paired with mods by position; a shorter or
        // longer list could give one mod another's registrations.
        if (answers == nullptr || !answers->isList() || answers->list().size() != list.size()) {
            for (ModScripts& scripts : list) scripts.loadError = "the rules scripts' loader answered in the wrong shape";
            cacheable = false;
        } else {
            for (std::size_t i = 0; i < list.size(); ++i) {
                Value const& element = answers->list()[i];
                if (!element.isMap()) continue;
                Value const* const error = element.find("error");
                // One mod's failed import costs only that mod its registrations; the loop goes on
                // to the others. Error and traceback are first narrowed to the mod's own files,
                // and the place is then read from the narrowed traceback.
                if (error != nullptr && error->isMap()) {
                    std::vector<std::string> const paths = modulePathsOf(*mods_[i], "scripts/");
                    list[i].loadError = tracebackInMod(errorTextOf(*error), "scripts/", paths);
                    list[i].loadTraceback = tracebackInMod(tracebackOf(*error), "scripts/", paths);
                    ScriptPlace const place = placeInMod(list[i].loadTraceback, "scripts/", paths);
                    warn(core::format("Rules mod {}: its scripts did not load{}: {}; its rules do not run", list[i].modId,
                                      place.file.empty() ? std::string() : " (" + placeText(place) + ")",
                                      list[i].loadError));
                    core::logLines(core::LogLevel::Warn, list[i].loadTraceback);
                    continue;
                }
                Value const* const registered = element.find("registered");
                if (registered == nullptr || !registered->isList()) continue;
                for (Value const& entry : registered->list()) {
                    // Fields that are missing or not strings become empty. An empty step or time
                    // widens a registration, while an empty kind or name matches none of the kinds
                    // and hook names asked for here.
                    list[i].registrations.push_back(Registration{textOf(entry.find("kind")), textOf(entry.find("name")),
                                                                 textOf(entry.find("step")), textOf(entry.find("when"))});
                }
            }
        }
    }
    // Done after the answer has been read, so that the collision text replaces whatever the loader
    // said about a mod that was asked to import no modules.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (collisions[i].empty()) continue;
        std::string text;
        for (std::string const& problem : collisions[i]) text += (text.empty() ? "" : "; ") + problem;
        list[i].loadError = text;
        list[i].registrations.clear();
        warn(core::format("Rules mod {}: its scripts did not load: {}; its rules do not run", list[i].modId, text));
        // Which files a start leaves out depends on the session's players too.
        cacheable = false;
    }
    // Set after a failed load as well. Otherwise each later call would import everything again; as
    // it is, callModFunction sees the mod's load error and returns.
    scriptsImported_ = true;
    if (cacheable) {
        RegistrationCache& cache = registrationCache();
        std::lock_guard<std::mutex> lock(cache.mutex);
        // Stores a copy, since the list itself is moved into the engine below. A forced import
        // replaces an entry already there under the same key.
        cache.lists.insert_or_assign(key, list);
    }
    loading_ = false;
    modScripts_ = std::move(list);
    reportLoadErrors();
}

// Called after a cache hit too, so that this engine's host hears of errors first met by another
// engine. The turn is the one in the state the engine was made with.
void RulesEngine::reportLoadErrors() {
    if (!modScripts_) return;
    for (std::size_t i = 0; i < modScripts_->size() && i < mods_.size(); ++i) {
        ModScripts const& scripts = (*modScripts_)[i];
        if (!scripts.loadError.empty()) tellHost(i, state_->turn, "import", scripts.loadError, scripts.loadTraceback, true);
    }
}

// Turns a failure into a record for the host and changes nothing in the game. The file and line
// are looked up in the narrowed traceback, so they name a place in this mod's scripts, or none if
// the traceback has no such place.
void RulesEngine::tellHost(std::size_t mod, std::int32_t turn, std::string_view call, std::string_view error,
                          std::string_view traceback, bool restOfTurn) {
    mods::Package const& package = *mods_.at(mod);
    std::vector<std::string> const paths = modulePathsOf(package, "scripts/");
    PlayerFailure failure;
    failure.rulesMod = package.manifest.id;
    failure.turn = turn;
    failure.restOfTurn = restOfTurn;
    failure.call = std::string(call);
    failure.error = std::string(error);
    failure.traceback = tracebackInMod(traceback, "scripts/", paths);
    ScriptPlace const place = placeInMod(failure.traceback, "scripts/", paths);
    failure.file = place.file;
    failure.line = place.line;
    host_->reportRulesFailure(failure);
}

// Forces a real import even when the registrations are known. The old list must go first, as
// loadRulesMods returns at once while there is one, and the cache must be passed by, as a hit
// there would import nothing.
void RulesEngine::importScripts() {
    modScripts_.reset();
    bypassCache_ = true;
    // Puts the flag back however the load ends, by an exception too. Left set, it would make later
    // loads ignore the cache.
    struct Restore {
        bool& flag;
        ~Restore() { flag = false; }
    } restore{bypassCache_};
    loadRulesMods();
}

// The first question loads the scripts, so even asking may be slow. `args` matters only for the
// hook `empire_end_of_turn`, which a mod may register for one step or for one side of it; without
// `args` any registration of the kind and name is enough.
bool RulesEngine::isRegistered(std::size_t mod, std::string_view kind, std::string_view name,
                               game::RulesHookArgs const* args) {
    loadRulesMods();
    // Still empty when the question comes from within the import itself; no mod counts as
    // registered then.
    if (!modScripts_ || mod >= modScripts_->size()) return false;
    bool const narrowed = args != nullptr && kind == "hook" && name == "empire_end_of_turn";
    for (Registration const& registration : (*modScripts_)[mod].registrations) {
        if (registration.kind != kind || registration.name != name) continue;
        if (!narrowed) return true;
        std::string_view const step = game::endOfTurnStepName(static_cast<game::EndOfTurnStep>(args->step));
        std::string_view const when = args->after != 0 ? "after" : "before";
        // The step and the time are tested separately, and an empty one matches all. A
        // registration with no step and "after" is thus called after every step and before none.
        if ((registration.step.empty() || registration.step == step) &&
            (registration.when.empty() || registration.when == when)) {
            return true;
        }
    }
    return false;
}

// Answers whether the mod may post one more entry this turn, and counts it if so. The first line
// brings the counters to the present turn; without it, last turn's full count would go on blocking
// the mod.
bool RulesEngine::admitLogEntry(game::TurnContext& context, std::size_t mod, game::EmpireId empire) {
    modTurnState(*context.state, mod);
    std::int32_t& posted = used_.at(mod).logEntries;
    if (posted < kMaxLogEntriesPerTurn) {
        ++posted;
        return true;
    }
    // The count goes one past the limit to mark that the notice was given. Calls 1 to 200 are
    // admitted, call 201 is refused with one warning and one message to the empire, and later ones
    // are refused silently.
    if (posted == kMaxLogEntriesPerTurn) {
        ++posted;
        std::string const& modId = mods_.at(mod)->manifest.id;
        warn(core::format("Rules mod {}: it posted more than {} log entries this turn; the rest of this turn's are "
                          "dropped",
                          modId, kMaxLogEntriesPerTurn));
        (void)context.postMessage(empire, static_cast<std::int32_t>(game::LogCategory::Miscellaneous), "News",
                                  core::format("The rules mod {} posted more than {} entries this turn; the rest of "
                                               "them were dropped.",
                                               modId, kMaxLogEntriesPerTurn),
                                  std::nullopt, "");
    }
    return false;
}

// Books one failure: it adds to the count that can switch off the whole mod, bars this function by
// its key for the rest of the turn, and tells the log and the host. An empty key adds to the count
// without barring any function.
void RulesEngine::reportFailure(game::TurnContext& context, std::size_t mod, std::string_view skipKey,
                                std::string_view message, std::string_view traceback) {
    game::RulesModTurn& record = modTurnState(*context.state, mod);
    record.value2 += 1;
    // The key is stored once however often it fails, so the list grows with the number of
    // different functions and not with the number of failures.
    if (!skipKey.empty() && !contains(record.texts, skipKey)) record.texts.emplace_back(skipKey);
    std::vector<std::string> const paths = modulePathsOf(*mods_.at(mod), "scripts/");
    std::string const inMod = tracebackInMod(traceback, "scripts/", paths);
    std::string const place = placeText(placeInMod(inMod, "scripts/", paths));
    warn(core::format("Rules mod {}: {} failed{}: {}; {}", record.name, skipKey,
                      place.empty() ? std::string() : " (" + place + ")", message,
                      record.value2 >= kFailuresPerTurn ? "the mod's rules are off for the rest of the turn"
                                                        : "it is skipped for the rest of the turn"));
    core::logLines(core::LogLevel::Warn, inMod);
    tellHost(mod, context.state->turn, skipKey, message, inMod, record.value2 >= kFailuresPerTurn);
}

std::string RulesEngine::applyModDataChanges(game::GameState& state, std::size_t mod, Value const& changes) {
    // The id comes from the package, never from the script's answer. The `detail::` is needed:
    // without it the name would find this member function, which hides the free function.
    return detail::applyModDataChanges(state, mods_.at(mod)->manifest.id, changes);
}

// Runs one function of one mod and settles all that follows from it. No value means that it was
// skipped or failed; a null value means that it ran and gave no result. Callers rely on the
// difference: fireModEvent, for one, announces an event only if its function ran. The gates come
// first, cheapest ones ahead, so a barred function costs no script call. A negative `cap` sets no
// extra limit.
std::optional<Value> RulesEngine::callModFunction(game::TurnContext& context, std::size_t mod, std::string_view kind,
                                                  std::string_view name, Value const& arguments,
                                                  std::string_view skipKey, std::int64_t cap) {
    game::GameState& state = *context.state;
    game::GameOptions const& options = state.options;
    std::string const modId = mods_.at(mod)->manifest.id;
    {
        // This reference must not outlive the block: the script run below may add records to the
        // state, which can move them in memory.
        game::RulesModTurn& record = modTurnState(state, mod);
        if (record.value2 >= kFailuresPerTurn) return std::nullopt;
        // The first call after the budget is gone stores the key and writes the warning; later
        // ones find the key and return quietly. This is not counted as a failure.
        if (bytecodesUsed(mod) >= options.rules_turn_budget) {
            if (contains(record.texts, kBudgetSkipKey)) return std::nullopt;
            record.texts.emplace_back(kBudgetSkipKey);
            warn(core::format("Rules mod {}: its functions used up the turn's budget ({} bytecodes); they are skipped "
                              "for the rest of the turn",
                              modId, options.rules_turn_budget));
            return std::nullopt;
        }
        if (contains(record.texts, skipKey)) return std::nullopt;
    }
    // A function is not started while another script call is running, for example when a script's
    // action leads back to a hook. The call is passed over without a failure or a skip key, so it
    // can run the next time.
    if (host_->inScriptCall()) return std::nullopt;
    if (!host_->acquireRuntime()) {
        // A runtime that cannot be had counts as the mod's failure like any other, so after
        // kFailuresPerTurn of them the mod is not tried again this turn.
        reportFailure(context, mod, skipKey, host_->runtimeError(), {});
        return std::nullopt;
    }
    // Needed when the registrations came from the cache: they say what to call, but the functions
    // are not yet in the interpreter.
    if (!scriptsImported_) importScripts();
    // A mod whose scripts did not load runs none of its functions.
    if (modScripts_ && mod < modScripts_->size() && !(*modScripts_)[mod].loadError.empty()) return std::nullopt;

    std::int64_t const remaining = options.rules_turn_budget - bytecodesUsed(mod);
    // The smallest of three limits counts. With a turn budget of 1,000,000 of which 900,000 is
    // used and a hook budget of 300,000, the call gets the remaining 100,000; a cap of 50,000
    // would lower it to that.
    std::int64_t budget = std::min(remaining, options.rules_hook_budget);
    if (cap >= 0 && cap < budget) budget = cap;

    Value const request{Value::Map{{"api", Value(1)},
                                   {"call", Value(kind)},
                                   {"mod", Value(modId)},
                                   {"name", Value(name)},
                                   {"turn", Value(state.turn)},
                                   {"args", arguments}}};
    RulesCall const call{&context, mod, std::string(kind), std::string(name)};
    // Declared outside the next block so that the answer outlives the call scope, which should
    // cover the script's run and nothing after it.
    std::optional<core::Result<Value, script::Error>> outcome;
    {
        CallScope scope(*this, call);
        outcome.emplace(host_->runScript(kRulesDispatchModule, kRulesDispatchFunction, request, budget));
    }
    // Brings the counters up to date again before the cost is added, as the script ran in between.
    // The cost is charged whether the call succeeded or failed.
    modTurnState(state, mod);
    setBytecodesUsed(mod, bytecodesUsed(mod) + host_->lastCallCost());

    if (*outcome) {
        Value const& answer = outcome->value();
        // An answer that is not a map holds no log, error or result to read; it counts as a run
        // without a result.
        if (!answer.isMap()) return Value();
        // Written before the error is looked at, so that a function that fails still leaves the
        // lines it logged on its way there.
        if (Value const* const log = answer.find("log"); log != nullptr && log->isList()) {
            std::int32_t& written = used_.at(mod).logLines;
            for (Value const& line : log->list()) {
                if (!line.isString()) continue;
                if (written < kMaxLogLinesPerTurn) {
                    core::logLine(core::LogLevel::Info, core::format("Rules mod {}: {}", modId, line.asString()));
                } else if (written == kMaxLogLinesPerTurn) {
                    warn(core::format("Rules mod {}: it logged more than {} lines this turn; the rest of this turn's "
                                      "are dropped",
                                      modId, kMaxLogLinesPerTurn));
                } else {
                    break;
                }
                ++written;
            }
        }
        // Tested before the data changes, so a function that raised an error has none of its
        // `mod_data` changes applied.
        if (Value const* const error = answer.find("error"); error != nullptr && error->isMap()) {
            reportFailure(context, mod, skipKey, core::format("{} {}: {}", kind, name, errorTextOf(*error)),
                          tracebackOf(*error));
            return std::nullopt;
        }
        if (Value const* const changes = answer.find("mod_data"); changes != nullptr && changes->isList()) {
            // A problem with the changes turns the whole call into a failure, and its result is
            // withheld from the caller.
            std::string const problem = applyModDataChanges(state, mod, *changes);
            if (!problem.empty()) {
                reportFailure(context, mod, skipKey, core::format("{} {}: {}", kind, name, problem), {});
                return std::nullopt;
            }
        }
        Value const* const result = answer.find("result");
        return result != nullptr ? *result : Value();
    }
    script::Error const& error = outcome->error();
    // Tells a mod that ran out of its turn's budget from a function that ran too long. If the call
    // had been given the last 100,000 bytecodes where a hook may use 300,000, the mod just stops
    // for the turn and no failure is counted. If the full hook budget or a smaller cap ended it,
    // the function itself is reported below.
    if (error.kind == script::Error::Kind::Budget && budget < options.rules_hook_budget && budget == remaining) {
        game::RulesModTurn& record = modTurnState(state, mod);
        // Raises the count to the full turn budget even if the measured cost came to a little
        // less, so that the gate at the top of this function closes.
        setBytecodesUsed(mod, std::max(bytecodesUsed(mod), options.rules_turn_budget));
        if (!contains(record.texts, kBudgetSkipKey)) record.texts.emplace_back(kBudgetSkipKey);
        warn(core::format("Rules mod {}: {} {} used up the turn's budget ({} bytecodes); its functions are skipped for "
                          "the rest of the turn",
                          modId, kind, name, options.rules_turn_budget));
        return std::nullopt;
    }
    reportFailure(context, mod, skipKey, core::format("{} {}: {}", kind, name, error.text()), error.traceback);
    return std::nullopt;
}

// Says whether calling `run` for this hook would have any effect. Besides registered hooks it must
// answer yes for work that `run` does itself: settling options at a new game, and testing scenario
// objectives and victory conditions. Leaving one out here would let a caller pass that work over.
bool RulesEngine::handles(game::RulesHook hook, game::RulesHookArgs const& args) {
    std::string_view const name = game::rulesHookName(hook);
    for (std::size_t i = 0; i < mods_.size(); ++i) {
        if (isRegistered(i, "hook", name, &args)) return true;
    }
    if (hook == game::RulesHook::NewGame) {
        for (mods::Package const* mod : mods_) {
            if (!mod->manifest.rules.options.empty()) return true;
        }
    }
    if (hook == game::RulesHook::CheckVictory) {
        if (!state_->scenario_mod.empty()) return true;
        for (std::size_t i = 0; i < mods_.size(); ++i) {
            for (mods::VictoryDecl const& condition : mods_[i]->manifest.rules.victory) {
                if (isRegistered(i, "victory", condition.name)) return true;
            }
        }
    }
    return false;
}

// Rebuilds the list with one entry for each declared option, in the order of the mods and their
// declarations; entries for options that no mod declares drop out. The new list is built aside
// because each value is still read from the old one.
void RulesEngine::settleModOptions(game::GameState& state) const {
    std::vector<game::ModOption> settled;
    for (mods::Package const* mod : mods_) {
        for (mods::OptionDecl const& decl : mod->manifest.rules.options) {
            mods::DeclaredOption const option{mod->manifest.id, decl};
            settled.push_back(game::ModOption{mod->manifest.id, decl.name,
                                              mods::optionValue(state.options.mod_options, option)});
        }
    }
    state.options.mod_options = std::move(settled);
}

// Keeps one view and makes another when asked about a different state object. The comparison is by
// address, not by content, and a reference given earlier is no longer valid once the view is
// remade.
Perspective const& RulesEngine::wholeView(game::GameState const& state) {
    if (!wholeView_ || &wholeView_->state() != &state) {
        wholeView_.emplace(*rules_, state, 0xFFFF'FFFFu, Perspective::Options{.whole = true});
    }
    return *wholeView_;
}

// Event hooks are put in the queue and wait for deliverRaisedEvents; all other hooks run before
// this returns.
void RulesEngine::run(game::TurnContext& context, game::RulesHook hook, game::RulesHookArgs const& args) {
    Perspective const& view = wholeView(*context.state);
    if (game::isEventHook(hook)) {
        // Built now: what the record points at may be gone at delivery.
        raisedEvents_.push_back(RaisedEvent{hook, hookArgumentsValue(view, context, hook, args), std::nullopt});
        return;
    }
    // Comes before the hook's functions, so that they already find every declared option in the
    // state.
    if (hook == game::RulesHook::NewGame) settleModOptions(*context.state);
    runHookNow(context, hook, args);
    if (hook == game::RulesHook::CheckVictory && context.state->game_over == 0) {
        // What the turn's last functions raised may still end the game first.
        deliverRaisedEvents(context);
        // Conditions go before objectives, and each stage is reached only while the game is still
        // on, so an end set by a mod's function or by an event takes precedence over both.
        checkVictoryConditions(context);
        if (context.state->game_over == 0) checkObjectives(context);
    }
}

// The arguments are built once, for the first mod that wants them, and shared by the rest: a later
// mod gets the same values even if an earlier one has changed the game. The hook's name alone is
// the skip key, so for `empire_end_of_turn` a failure at one step bars the mod's functions for all
// steps that turn.
void RulesEngine::runHookNow(game::TurnContext& context, game::RulesHook hook, game::RulesHookArgs const& args) {
    std::string_view const name = game::rulesHookName(hook);
    std::optional<Value> value;
    for (std::size_t i = 0; i < mods_.size(); ++i) {
        if (!isRegistered(i, "hook", name, &args)) continue;
        if (!value) value = hookArgumentsValue(wholeView(*context.state), context, hook, args);
        (void)callModFunction(context, i, "hook", name, *value, name);
    }
}

// Empties the queue from the front. Events raised by the functions called here join the back and
// are delivered in the same pass, so a chain of events finishes before this returns unless it
// reaches the limit.
void RulesEngine::deliverRaisedEvents(game::TurnContext& context) {
    std::size_t delivered = 0;
    while (!raisedEvents_.empty() && delivered < kMaxDeliveredEvents) {
        // Taken out of the queue before any function is called, since those functions may add to
        // the queue while the event is in use.
        RaisedEvent event = std::move(raisedEvents_.front());
        raisedEvents_.pop_front();
        ++delivered;
        // Such an item is a mod's declared event waiting to be fired, not a hook: it runs its own
        // mod's function instead of asking every mod.
        if (event.declaredEvent) {
            fireModEvent(context, *event.declaredEvent);
            continue;
        }
        std::string_view const name = game::rulesHookName(event.hook);
        for (std::size_t i = 0; i < mods_.size(); ++i) {
            if (isRegistered(i, "hook", name)) (void)callModFunction(context, i, "hook", name, event.args, name);
        }
    }
    if (!raisedEvents_.empty()) {
        // Reached only after 100,000 items. Dropping the rest ends two functions that keep raising
        // events for each other, which would otherwise hold up the turn forever.
        warn(core::format("Rules mods: {} events raised while delivering the events of one moment are dropped (a "
                          "loop?)",
                          raisedEvents_.size()));
        raisedEvents_.clear();
    }
}

void RulesEngine::raiseEvents(game::TurnContext& context, game::EventSeed const& seed) {
    // A generator of its own from the seed would repeat the classic events'
    // numbers; the mods' events go on where those stopped.
    rollDeclaredEvents(context, game::eventRandom(context, seed));
}

namespace {

// The things an event of that target kind may strike, in list order.
std::vector<std::int64_t> eventCandidates(game::GameState const& state, std::string_view kind) {
    // The numbers mean different things by kind: places in the list for empires and colonies, ids
    // for vehicles and systems, just as fireModEvent reads the first three back. The caller picks
    // by position, so the order affects which one a given random number strikes. An unknown kind
    // gives an empty list.
    std::vector<std::int64_t> found;
    if (kind == "empire") {
        for (std::size_t i = 0; i < state.empires.size(); ++i) {
            if (state.empires[i].isAlive()) found.push_back(static_cast<std::int64_t>(i));
        }
    } else if (kind == "colony") {
        for (std::size_t i = 0; i < state.colonies.size(); ++i) {
            std::optional<game::Colony> const& colony = state.colonies[i];
            // Empty colony slots and colonies without an owner are passed over. The owner's number
            // is tested for a negative value before it is made unsigned, where it would become a
            // huge index.
            if (!colony || colony->owner.value < 0) continue;
            auto const owner = static_cast<std::size_t>(colony->owner.value);
            if (owner < state.empires.size() && state.empires[owner].isAlive()) {
                found.push_back(static_cast<std::int64_t>(i));
            }
        }
    } else if (kind == "vehicle") {
        for (game::Vehicle const& vehicle : state.vehicles) {
            if (vehicle.count > 0) found.push_back(vehicle.id.value);
        }
    } else if (kind == "system") {
        for (game::System const& system : state.galaxy.systems) found.push_back(system.id.value);
    }
    return found;
}

// No empire becomes null in the script, so a mod never sees the number that stands for none.
Value empireValue(game::EmpireId empire) { return empire.isSome() ? Value(empire.value) : Value(); }

}  // namespace

// Rolls each declared event in the order of the mods and their declarations. The generator is
// shared and moves on with each draw, so that order and the tests made before a draw are part of
// the result: the same seed gives other events if they change.
void RulesEngine::rollDeclaredEvents(game::TurnContext& context, game::RandomState& events) {
    for (std::size_t i = 0; i < mods_.size(); ++i) {
        for (mods::EventDecl const& decl : mods_[i]->manifest.rules.events) {
            game::GameState const& state = *context.state;
            if (decl.chance <= 0) continue;
            // With a first turn of 10 the event cannot strike in turn 9 but can in turn 10. Both
            // are compared as unsigned numbers, so a negative first turn would count as a very
            // late one.
            if (static_cast<std::uint32_t>(state.turn) < static_cast<std::uint32_t>(decl.firstTurn)) continue;
            if (!decl.option.empty()) {
                std::optional<std::int64_t> const value = optionValue(state, i, decl.option);
                if (!value || *value == 0) continue;
            }
            // Tested before the roll, so an event without a function uses up no random number.
            if (!isRegistered(i, "event", decl.name)) continue;
            // The roll is 0 to 99. A chance of 25 strikes on 0 to 24, which is 25 cases in 100,
            // and a chance of 100 strikes every time.
            if (events.below(100) >= static_cast<std::uint64_t>(decl.chance)) continue;
            Value target;
            if (decl.target != "none") {
                std::vector<std::int64_t> const candidates = eventCandidates(state, decl.target);
                // The roll has been spent by now, so an event that finds nothing to strike still
                // moves the generator on by one draw.
                if (candidates.empty()) continue;
                std::int64_t const id = candidates[events.below(candidates.size())];
                target = Value(Value::Map{{"kind", Value(decl.target)}, {"id", Value(id)}});
            }
            // Fired at once and not queued, so the tests and targets of the next events already
            // reflect what this one changed.
            fireModEvent(context, FiredEvent{i, decl.name, std::move(target)});
        }
    }
}

// Works out whose event it is and where, runs the declaring mod's function and, if that ran,
// queues `event_fired` for the mods that listen. An event whose mod index or name matches no
// declaration is dropped without a word.
void RulesEngine::fireModEvent(game::TurnContext& context, FiredEvent const& event) {
    if (event.mod >= mods_.size()) return;
    mods::Package const& package = *mods_[event.mod];
    mods::EventDecl const* const decl = package.manifest.rules.findEvent(event.name);
    if (decl == nullptr) return;
    game::GameState const& state = *context.state;

    // These values stand for a target that is missing or malformed. They match none of the
    // branches below, so the empire and the location reach the script as null.
    std::string kind = "none";
    std::int64_t id = -1;
    if (event.target.isMap()) {
        if (Value const* const found = event.target.find("kind"); found != nullptr && found->isString()) {
            kind = found->asString();
        }
        if (Value const* const found = event.target.find("id"); found != nullptr && found->isInt()) id = found->asInt();
    }
    game::EmpireId empire;
    std::optional<std::int64_t> colony;
    std::optional<std::int64_t> vehicle;
    std::optional<game::Location> location;
    if (kind == "empire" && id >= 0 && static_cast<std::uint64_t>(id) < state.empires.size()) {
        empire = game::EmpireId(static_cast<std::int32_t>(id));
    } else if (kind == "colony" && id >= 0 && static_cast<std::uint64_t>(id) < state.colonies.size() &&
               state.colonies[static_cast<std::size_t>(id)]) {
        colony = id;
        empire = state.colonies[static_cast<std::size_t>(id)]->owner;
        // A colony's id is also the index of the space object it lies on, which is where its
        // location comes from.
        if (static_cast<std::uint64_t>(id) < state.galaxy.objects.size()) {
            location = state.galaxy.objects[static_cast<std::size_t>(id)].location();
        }
    } else if (kind == "vehicle" && id >= 0 && id <= std::numeric_limits<std::int32_t>::max()) {
        // The range was tested just before, as a larger id would change its value in the cast and
        // might name another vehicle.
        if (game::Vehicle const* const found = state.findVehicle(game::VehicleId(static_cast<std::int32_t>(id)))) {
            vehicle = id;
            empire = found->owner;
            location = found->location;
        }
    }
    Value const locationValue = location ? encodeLocation(*location) : Value();

    Value const eventMap{Value::Map{{"name", Value(event.name)},
                                    {"mod", Value(package.manifest.id)},
                                    {"label", Value(decl->label)},
                                    {"target", event.target},
                                    {"empire", empireValue(empire)},
                                    {"location", locationValue},
                                    {"turn", Value(state.turn)}}};
    // The "event:" prefix keeps this key apart from the hooks' keys, so an event that shares its
    // name with a hook does not bar it by failing.
    std::optional<Value> const result = callModFunction(context, event.mod, "event", event.name,
                                                        Value(Value::Map{{"event", eventMap}}), "event:" + event.name);
    if (!result) return;
    bool wanted = false;
    // Asked before the record is built, so that nothing is queued when no mod listens for fired
    // events.
    for (std::size_t i = 0; i < mods_.size() && !wanted; ++i) wanted = isRegistered(i, "hook", "event_fired");
    if (!wanted) return;
    Value const colonyValue = colony ? Value(*colony) : Value();
    // The colony's id is given twice, as `colony` and as `object`, because both are the same
    // number. Unlike the event's own argument, this map leaves out the label and the target.
    Value fired{Value::Map{{"name", Value(event.name)},
                           {"mod", Value(package.manifest.id)},
                           {"empire", empireValue(empire)},
                           {"colony", colonyValue},
                           {"object", colonyValue},
                           {"vehicle", vehicle ? Value(*vehicle) : Value()},
                           {"location", locationValue}}};
    raisedEvents_.push_back(RaisedEvent{game::RulesHook::EventFired, std::move(fired), std::nullopt});
}

// Tests the scenario's objectives for each living empire and rewards each pair of objective and
// empire once. Nothing is done if the game has no scenario mod or if that mod is not among the
// engine's mods.
void RulesEngine::checkObjectives(game::TurnContext& context) {
    game::GameState& state = *context.state;
    if (state.scenario_mod.empty()) return;
    auto const found = std::find_if(mods_.begin(), mods_.end(), [&](mods::Package const* package) {
        return package->manifest.id == state.scenario_mod;
    });
    if (found == mods_.end()) return;
    auto const mod = static_cast<std::size_t>(found - mods_.begin());
    if (!scenario_) {
        ScenarioResult loaded = loadModScenario(**found, state.scenario);
        if (loaded) {
            scenario_ = std::make_shared<Scenario const>(std::move(loaded).value());
        } else {
            std::vector<std::string> const& problems = loaded.error();
            warn(core::format("Rules mod {}: the scenario {} could not be read: {}", state.scenario_mod,
                              state.scenario, problems.empty() ? std::string() : problems.front()));
            // An empty scenario is kept in place of the unreadable one, so the file is not read
            // and the warning not repeated at each later check.
            scenario_ = std::make_shared<Scenario const>();
            return;
        }
    }
    // Kept alive here: the scenario outlives any call made below.
    std::shared_ptr<Scenario const> const scenario = scenario_;
    for (ScenarioObjective const& objective : scenario->objectives) {
        if (state.game_over != 0) return;
        // The limit includes its own turn: an objective with `byTurn` 20 can still be met in turn
        // 20 but not in turn 21. Later objectives may have later limits, so the loop goes on.
        if (objective.byTurn &&
            static_cast<std::uint32_t>(state.turn) > static_cast<std::uint32_t>(*objective.byTurn)) {
            continue;
        }
        std::string const& shown = objective.text.empty() ? objective.name : objective.text;
        for (std::size_t e = 0; e < state.empires.size(); ++e) {
            // Asked again for each empire, because an action, or an event it raised, may have
            // ended the game for the one before.
            if (state.game_over != 0) return;
            auto const empire = game::EmpireId(static_cast<std::int32_t>(e));
            if (!state.empires[e].isAlive()) continue;
            if (objective.empire && *objective.empire != empire.value) continue;
            // One entry for each objective and empire, such as "hold_core@2". Another empire may
            // therefore still meet the same objective.
            std::string key = core::format("{}@{}", objective.name, static_cast<std::uint32_t>(empire.value));
            if (contains(state.reached_objectives, key)) continue;
            if (!objective.when.holds(*context.rules, state, empire)) continue;
            // Noted before the action is called, so an action that fails, or that leads back to
            // this check, does not reward the empire a second time. `key` is moved from here and
            // must not be read afterwards.
            state.reached_objectives.push_back(std::move(key));
            (void)context.postMessage(empire, static_cast<std::int32_t>(game::LogCategory::Miscellaneous),
                                      "Objective met", shown, std::nullopt, {});
            // The action is optional: without one, or without a registered function for it, the
            // objective still counts, sends its message and may win the game.
            if (!objective.action.empty() && isRegistered(mod, "objective", objective.action)) {
                Value const argument{Value::Map{{"objective", Value(Value::Map{{"name", Value(objective.name)},
                                                                                {"text", Value(objective.text)},
                                                                                {"action", Value(objective.action)},
                                                                                {"empire", empireValue(empire)},
                                                                                {"scenario", Value(state.scenario)}})}}};
                (void)callModFunction(context, mod, "objective", objective.action, argument,
                                      "objective:" + objective.action);
                // What the action fired runs before the next test.
                deliverRaisedEvents(context);
            }
            // An objective that says nothing about victory does not end the game. If several
            // empires qualify in the same check, the first in the list wins, since the loops stop
            // once the game is over.
            if (objective.victory.value_or(false)) endGame(context, empire, shown);
        }
    }
}

// No value means that the mod declares no option of that name, which is not the same as an option
// set to 0.
std::optional<std::int64_t> RulesEngine::optionValue(game::GameState const& state, std::size_t mod,
                                                     std::string_view name) const {
    mods::Package const& package = *mods_.at(mod);
    mods::OptionDecl const* const decl = package.manifest.rules.findOption(name);
    if (decl == nullptr) return std::nullopt;
    return mods::optionValue(state.options.mod_options, mods::DeclaredOption{package.manifest.id, *decl});
}

bool RulesEngine::optionOn(game::GameState const& state, std::size_t mod, std::string_view name) const {
    // An empty name means that the condition hangs on no option, so it is on. A name the mod does
    // not declare counts as off, as does an option with the value 0.
    if (name.empty()) return true;
    std::optional<std::int64_t> const value = optionValue(state, mod, name);
    return value && *value != 0;
}

// Asks each mod's conditions in order until one ends the game. With four empires, the answers 0 to
// 3 name the winner, True ends the game without one, and None or False lets it go on; 4, -1 or a
// text is booked as the function's failure.
void RulesEngine::checkVictoryConditions(game::TurnContext& context) {
    game::GameState const& state = *context.state;
    for (std::size_t i = 0; i < mods_.size(); ++i) {
        for (mods::VictoryDecl const& condition : mods_[i]->manifest.rules.victory) {
            if (state.game_over != 0) return;
            if (!optionOn(state, i, condition.option)) continue;
            if (!isRegistered(i, "victory", condition.name)) continue;
            std::string const skipKey = "victory:" + condition.name;
            std::optional<Value> const answer =
                callModFunction(context, i, "victory", condition.name, Value(Value::Map{}), skipKey);
            if (!answer || answer->isNull() || (answer->isBool() && !answer->asBool())) continue;
            // False was sorted out just above, so a boolean here is True.
            if (answer->isBool()) {
                endGame(context, game::EmpireId::none(), condition.label);
                continue;
            }
            if (answer->isInt() && answer->asInt() >= 0 &&
                static_cast<std::uint64_t>(answer->asInt()) < state.empires.size()) {
                endGame(context, game::EmpireId(static_cast<std::int32_t>(answer->asInt())), condition.label);
                continue;
            }
            reportFailure(context, i, skipKey,
                          core::format("a victory condition answers an empire's id, True (no winner) or None, not {}",
                                       script::preview(*answer, 60)),
                          {});
        }
    }
}

// The single place here that ends the game. The first call decides: a later one returns at once
// and leaves the winner and the reason as they are.
void RulesEngine::endGame(game::TurnContext& context, game::EmpireId winner, std::string_view reason) {
    game::GameState& state = *context.state;
    if (state.game_over != 0) return;
    state.game_over = 1;
    state.winner = winner;
    state.end_reason = std::string(reason);
    game::Empire const* const won = winner.isSome() ? state.findEmpire(winner) : nullptr;
    // The reason is a sentence of its own, so "All rivals are gone." and an empire named Terrans
    // give "All rivals are gone. The Terrans won." With no winner, or one the state does not know,
    // the reason stands alone.
    std::string const text =
        won != nullptr ? core::format("{} The {} won.", reason, won->name) : std::string(reason);
    for (std::size_t i = 0; i < state.empires.size(); ++i) {
        // Empires already out of the game get no message.
        if (!state.empires[i].isAlive()) continue;
        (void)context.postMessage(game::EmpireId(static_cast<std::int32_t>(i)),
                                  static_cast<std::int32_t>(game::LogCategory::Miscellaneous), "The game is over",
                                  text, std::nullopt, {});
    }
}

namespace {

// Owns the packages together with the engine that points into them, and passes each call on to
// that engine. The pointer from `hooks` and the span from `packages` are good for as long as this
// object lives.
class SessionEngine final : public SessionRulesEngine {
public:
    SessionEngine(game::Rules const& rules, game::GameState const& state, std::vector<mods::Package> packages,
                  bool ownMods, ScriptHost& host)
        : packages_(std::move(packages)), engine_(rules, state, pointers(packages_), ownMods, host) {}

    game::RulesHooks* hooks() override { return &engine_; }
    std::span<mods::Package const> packages() const override { return packages_; }
    std::optional<std::string> addNatives(script::Interpreter& interpreter) override {
        return engine_.addNatives(interpreter);
    }
    void attach(game::TurnContext& context) override { engine_.attach(context); }
    std::optional<game::CommandResult> giveModOrder(game::TurnContext& context, game::EmpireId empire,
                                                    game::cmd::ModCommand const& command) override {
        return engine_.giveModOrder(context, empire, command);
    }

private:
    // The pointers lead into the vector's own storage, so it must be the member and not the
    // constructor's parameter, and it must not grow or shrink afterwards.
    static std::vector<mods::Package const*> pointers(std::vector<mods::Package> const& packages) {
        std::vector<mods::Package const*> list;
        for (mods::Package const& package : packages) list.push_back(&package);
        return list;
    }

    // Must stay declared before `engine_`: members are built in this order and destroyed in
    // reverse, so the engine finds the packages ready and is gone before they are.
    std::vector<mods::Package> packages_;
    RulesEngine engine_;
};

}  // namespace

std::unique_ptr<SessionRulesEngine> makeRulesEngine(game::Rules const& rules, game::GameState const& state,
                                                    std::vector<mods::Package> rulesMods, bool noSetupPackages,
                                                    ScriptHost& host) {
    // The flag arrives in the engine as `ownMods`, which here decides whether the cache key begins
    // with "own" or "package", so the two cases never share cached registrations.
    return std::make_unique<SessionEngine>(rules, state, std::move(rulesMods), noSetupPackages, host);
}

}  // namespace vastrel::sdk::detail
