/*
 * Carries one request to a computer player and turns the reply into game state. callPlayer is the
 * way in: it hashes the request into a key, takes the answer from the replay queue when the front
 * entry matches, and otherwise has askPlayer build the message and send it to a script runtime or
 * an external bot. Either way handleAnswer journals the answer, then stores memory and notes or
 * counts a failure. The replay queue, the replayed flag and the last call's cost live in the
 * shared session records, and context_ is set only while a live request is out.
 */
#include "sdk/sessions/player_call.h"

#include "core/format.h"
#include "core/log.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"
#include "mods/mod_options.h"
#include "script/json.h"
#include "sdk/bot/external_bot.h"
#include "sdk/codec/command_codec.h"
#include "sdk/runtime/script_response.h"
#include "sdk/sessions/session_runtime.h"
#include "sdk/views/snapshot.h"
#include "sdk/codec/value_digest.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <exception>
#include <utility>

namespace vastrel::sdk {
namespace {

using script::Value;

// Failures one empire may have in a turn before callPlayer stops asking its player until the next
// turn.
constexpr std::uint32_t kFailuresForTheTurn = 3;
// Clears the top bit, so a seed stays non-negative when askPlayer casts it to a signed 64-bit
// value for the message.
constexpr std::uint64_t kSeedMask = 0x7fffffffffffffffULL;

// Feeds the low bytes first whatever the machine's byte order, so keys and seeds agree between
// machines: 0x0102 in 4 bytes goes in as 02 01 00 00. The buffer holds 8 bytes, so bytes must not
// exceed 8.
void addNumber(game::Fnv1a64& hash, std::uint64_t value, std::size_t bytes) {
    std::array<std::uint8_t, 8> buffer{};
    for (std::size_t i = 0; i < bytes; ++i) buffer[i] = static_cast<std::uint8_t>(value >> (8 * i));
    hash.update(buffer.data(), bytes);
}

// The length goes in before the text so that neighbouring fields cannot run together: "ab" then
// "c" hashes differently from "a" then "bc".
void addText(game::Fnv1a64& hash, std::string_view text) {
    addNumber(hash, text.size(), 8);
    hash.update(reinterpret_cast<std::uint8_t const*>(text.data()), text.size());
}

// A value that cannot be written as JSON becomes the text "null", so a journal entry or a memory
// comparison always has something readable.
std::string compactJson(Value const& value) {
    auto text = script::toJson(value, false);
    return text ? std::move(text).value() : std::string("null");
}

// Null for a negative id or one past the last empire. The sign is checked before the cast, which
// would turn -1 into a huge index.
game::Empire* empireOf(game::GameState& state, game::EmpireId empire) {
    if (empire.value < 0) return nullptr;
    auto index = static_cast<std::size_t>(empire.value);
    return index < state.empires.size() ? &state.empires[index] : nullptr;
}

void removeEntry(Value& map, std::string_view key) {
    Value::Map& entries = map.mutableMap();
    entries.erase(std::remove_if(entries.begin(), entries.end(), [key](script::Entry const& e) { return e.key == key; }),
                  entries.end());
}

std::string textOr(Value const* value, std::string fallback) {
    return value != nullptr && value->isString() ? value->asString() : std::move(fallback);
}

// The stored memory as the player gets it back: null for none or for a text
// that no longer reads.
Value storedMemory(std::string const& text) {
    if (text.empty()) return Value();
    auto read = script::parseJson(text, script::kMaxValueDepth);
    return read ? std::move(read).value() : Value();
}

// The session's runtime as the calls of script players use it: the call
// itself marks the session as in a script call and logs the new output.
class RuntimeCalls final : public ScriptCalls {
public:
    explicit RuntimeCalls(SessionRuntime& runtime) noexcept : runtime_(&runtime) {}
    bool acquireRuntime() override { return runtime_->start(); }
    std::string runtimeError() const override { return runtime_->startError(); }
    core::Result<Value, script::Error> dispatch(Value const& request, std::int64_t budget) override {
        return runtime_->call("vastrel._engine", "dispatch", request, budget, kPlayerOutputHeading);
    }
    std::int64_t lastCallCost() const override { return runtime_->lastCallCost(); }
    void logOutput() override {}

private:
    SessionRuntime* runtime_;
};

mods::Package const* findPackage(std::span<mods::Package const> packages, std::string const& id) {
    for (mods::Package const& package : packages)
        if (package.manifest.id == id) return &package;
    return nullptr;
}

}  // namespace

bool isPlanningCall(std::string_view call) noexcept {
    return call == "politics" || call == "orders" || call == "economy";
}

// Failures found on this side take the same shape as an error a player returns itself, so
// handleAnswer treats both alike.
Value errorResponse(std::string type, std::string message, std::string traceback) {
    Value error{Value::Map{}};
    error.set("type", Value(std::move(type)));
    error.set("message", Value(std::move(message)));
    error.set("traceback", Value(std::move(traceback)));
    Value response{Value::Map{}};
    response.set("error", std::move(error));
    return response;
}

std::string playerLabel(std::span<game::Empire const> empires, game::EmpireId empire) {
    if (empire.value < 0 || static_cast<std::size_t>(empire.value) >= empires.size())
        return core::format("empire {} (?)", empire.value);
    game::Empire const& record = empires[static_cast<std::size_t>(empire.value)];
    return core::format("{} ({})", record.name, game::computerPlayerText(record.computer_player));
}

// The key is written to the journal and compared on replay, so a change to the order or width of
// these fields makes existing entries stop matching.
std::uint64_t requestKey(std::string_view call, game::EmpireId empire, std::int32_t turn, Value const& args) {
    game::Fnv1a64 hash;
    addText(hash, call);
    addNumber(hash, static_cast<std::uint32_t>(empire.value), 4);
    addNumber(hash, static_cast<std::uint32_t>(turn), 4);
    hashValue(hash, args);
    return hash.value();
}

// The occurrence keeps identical requests apart: asking the same thing twice in a turn gives the
// same key but occurrences 0 and 1, and so different input for the seed.
std::uint64_t requestSeed(std::uint64_t gameSeed, std::int32_t turn, game::EmpireId empire, std::string_view call,
                          std::uint64_t key, std::uint64_t occurrence) {
    game::Fnv1a64 hash;
    addNumber(hash, gameSeed, 8);
    addNumber(hash, static_cast<std::uint32_t>(turn), 4);
    addNumber(hash, static_cast<std::uint32_t>(empire.value), 4);
    addText(hash, call);
    addNumber(hash, key, 8);
    addNumber(hash, occurrence, 8);
    return hash.value() & kSeedMask;
}

// Merges a player's notes into the empire's. A note replaces the kept one of the same kind and
// object, and one with empty text just removes it, so within one list the last note for an object
// wins.
void takeNotes(game::Empire& empire, std::int32_t turn, Value const& notes) {
    if (!notes.isList()) return;
    std::vector<game::ScriptNote>& kept = empire.script_notes;
    // Notes of this turn and the last one stay; older ones go with the first
    // answer that brings notes of its own.
    std::erase_if(kept, [turn](game::ScriptNote const& note) { return note.turn + 1 < turn; });
    for (Value const& note : notes.list()) {
        if (!note.isMap()) continue;
        std::string kind = textOr(note.find("kind"), "object");
        Value const* object = note.find("object");
        // Notes without an integer object share the id -1, so only one of them is kept for each
        // kind.
        std::int64_t id = object != nullptr && object->isInt() ? object->asInt() : -1;
        std::string text = textOr(note.find("text"), "");
        std::erase_if(kept, [&](game::ScriptNote const& old) { return old.kind == kind && old.object == id; });
        if (!text.empty()) kept.push_back(game::ScriptNote{turn, std::move(kind), id, std::move(text)});
    }
}

void PlayerCalls::queueReplay(std::span<game::PlayerNotice const> entries) {
    shared_->replay.insert(shared_->replay.end(), entries.begin(), entries.end());
}

void PlayerCalls::sendEvent(RequestEvent const& event) const {
    if (shared_->setup && shared_->setup->onRequest) shared_->setup->onRequest(event);
}

// Calls supplied from outside take precedence; otherwise a wrapper around the session's runtime is
// made on first use and kept. Null means there is nothing to run scripts with, which callScript
// reports as an error.
ScriptCalls* PlayerCalls::scripts() {
    if (scripts_ != nullptr) return scripts_;
    if (shared_->runtime == nullptr) return nullptr;
    if (!runtimeCalls_) runtimeCalls_ = std::make_unique<RuntimeCalls>(*shared_->runtime);
    return runtimeCalls_.get();
}

// Returns the player's answer, or nothing when the empire does not exist, its player is being
// skipped, or the request failed. Waiting refusals are handed over with the request and cleared
// from the session.
std::optional<Value> PlayerCalls::callPlayer(game::TurnContext& context, game::EmpireId empire, std::string_view call,
                                             Value args, game::ApplyFunction const* apply, EmpireSession& session) {
    game::GameState& state = *context.state;
    game::Empire* record = empireOf(state, empire);
    if (record == nullptr) return std::nullopt;
    std::int32_t const turn = state.turn;
    auto const empireIndex = static_cast<std::uint32_t>(empire.value);
    game::ScriptPlayerFailures const& failures = record->script_player_failures;
    // The count only holds for the turn it was made in, so failures of an earlier turn do not
    // block this one. A skipped request leaves before it is counted or journaled.
    if (failures.turn == turn && static_cast<std::uint32_t>(failures.failures) >= kFailuresForTheTurn) {
        RequestEvent skipped;
        skipped.kind = RequestEvent::Kind::Skipped;
        skipped.empire = empireIndex;
        skipped.turn = turn;
        skipped.call = call;
        sendEvent(skipped);
        return std::nullopt;
    }
    session.asked = true;
    if (!args.isMap()) args = Value(Value::Map{});
    std::uint64_t const key = requestKey(call, empire, turn, args);
    // The refusals go out after the key is taken, so that a request asked
    // again with other refusals waiting is still the same request.
    if (session.refused.isList() && !session.refused.list().empty()) {
        args.set("refused", std::move(session.refused));
        session.refused = Value(Value::List{});
    }
    // Counted for replayed requests too, so that when the replay ends and players are asked again,
    // the occurrence, and with it the seed, is what it would have been without a replay.
    std::uint64_t const occurrence = session.requestCounts[key]++;

    shared_->replayed = false;
    std::optional<Value> answer;
    if (!shared_->replay.empty()) {
        game::PlayerNotice const& next = shared_->replay.front();
        // Only the front entry is looked at: replay depends on the requests coming in the order
        // they were journaled.
        if (next.turn == turn && next.empire == empireIndex && next.call == call && next.key == key) {
            auto read = script::parseJson(next.answer, script::kMaxValueDepth);
            answer = read ? std::move(read).value()
                          : errorResponse("ValueError", "the journal's answer could not be read");
            // next refers to this front entry, so it must not be used after the pop; the answer
            // has already been parsed into a value of its own.
            shared_->replay.pop_front();
            RequestEvent replayedEvent;
            replayedEvent.kind = RequestEvent::Kind::Replayed;
            replayedEvent.empire = empireIndex;
            replayedEvent.turn = turn;
            replayedEvent.call = call;
            sendEvent(replayedEvent);
            // The player is not run on a replay, so the commands it applied during the request are
            // applied again from the list kept with the answer. Elements that do not decode are
            // passed over, and without an apply function the whole list is.
            Value const* applied = answer->isMap() ? answer->find("applied") : nullptr;
            if (applied != nullptr && applied->isList() && apply != nullptr) {
                for (Value const& element : applied->list()) {
                    auto command = commandFromValue(element);
                    if (!command) continue;
                    (void)(*apply)(command.value());
                    ++shared_->appliedByScripts;
                }
            }
            shared_->replayed = true;
        } else {
            core::logLine(core::LogLevel::Warn,
                          core::format("Computer players: the journal's next answer ({} of empire {} on turn {}) is "
                                       "not for this request ({} of empire {}); asking the players again",
                                       next.call, next.empire, next.turn, call, empireIndex));
            // Once one entry does not fit, the later ones belong to a course of play that is no
            // longer followed, so all are dropped. The warning above reads next and therefore has
            // to come first.
            shared_->replay.clear();
        }
    }
    if (!answer) {
        std::uint64_t const seed = requestSeed(state.seed, turn, empire, call, key, occurrence);
        answer = askPlayer(context, empire, call, std::move(args), seed, apply, session);
    }
    // Replayed answers take the same path as live ones, which rebuilds the journal, memory, notes
    // and failure counts. The replayed flag stays set until this returns because reportFailure
    // reads it.
    std::optional<Value> result = handleAnswer(state, empire, call, key, std::move(*answer));
    shared_->replayed = false;
    return result;
}

// The empire must exist, as the record is dereferenced unchecked; callPlayer has made sure of it.
// An answer that is no map is journaled and handed back with nothing else taken from it.
std::optional<Value> PlayerCalls::handleAnswer(game::GameState& state, game::EmpireId empire, std::string_view call,
                                               std::uint64_t key, Value answer) {
    game::Empire& record = *empireOf(state, empire);
    auto journal = [&](Value const& value) {
        state.player_notices.first.push_back(game::PlayerNotice{state.turn, static_cast<std::uint32_t>(empire.value),
                                                                std::string(call), key, compactJson(value)});
    };
    if (!answer.isMap()) {
        journal(answer);
        return answer;
    }
    // An unchanged memory is not journaled again: long games would repeat
    // it in every entry.
    std::optional<std::string> memory;
    if (Value const* given = answer.find("memory")) {
        std::string text = compactJson(*given);
        // No memory is stored as an empty string but given as null, so the empty string is
        // compared as "null"; a player answering null with nothing stored counts as unchanged.
        std::string const& stored = record.script_memory.empty() ? std::string("null") : record.script_memory;
        if (text == stored)
            removeEntry(answer, "memory");
        else
            memory = std::move(text);
    }
    // Written before the error check, so a failed request is journaled as well and fails again on
    // a replay instead of being asked anew.
    journal(answer);
    std::string const label = playerLabel(state.empires, empire);
    if (Value const* log = answer.find("log"); log != nullptr && log->isList()) {
        for (Value const& line : log->list())
            if (line.isString())
                core::logLine(core::LogLevel::Info, core::format("Computer player {}: {}", label, line.asString()));
    }
    // A failed answer changes neither memory nor notes, though its log lines have already gone
    // out.
    if (Value const* error = answer.find("error"); error != nullptr && error->isMap()) {
        std::string text = textOr(error->find("type"), "Error");
        if (std::string message = textOr(error->find("message"), ""); !message.empty()) text += ": " + message;
        reportFailure(state, empire, call, text, textOr(error->find("traceback"), ""));
        return std::nullopt;
    }
    if (memory) record.script_memory = *memory == "null" ? std::string() : std::move(*memory);
    if (Value const* notes = answer.find("notes")) takeNotes(record, state.turn, *notes);
    return answer;
}

// Counts the failure and tells the log and the setup's listeners. With two failures already this
// turn, before is 2 and 2 + 1 reaches the limit of 3, so the message says the rest of the turn and
// callPlayer skips later requests.
void PlayerCalls::reportFailure(game::GameState& state, game::EmpireId empire, std::string_view call,
                                std::string const& error, std::string const& traceback) {
    game::Empire* record = empireOf(state, empire);
    if (record == nullptr) return;
    game::ScriptPlayerFailures& failures = record->script_player_failures;
    // The first failure of a new turn restarts the count, which is why nothing has to reset it
    // when a turn begins.
    if (failures.turn != state.turn) {
        failures.turn = state.turn;
        failures.failures = 0;
    }
    std::int32_t const before = failures.failures;
    failures.failures = before + 1;
    failures.last_error = error;
    bool const restOfTurn = before + 1 >= static_cast<std::int32_t>(kFailuresForTheTurn);
    std::string const label = playerLabel(state.empires, empire);
    core::logLine(core::LogLevel::Warn,
                  core::format("Computer player {}: {}: {}; the built-in AI answers{}", label, call, error,
                               restOfTurn ? " for the rest of the turn" : " this request"));
    core::logLines(core::LogLevel::Warn, traceback);
    // A replayed failure was reported when it first happened, so onFailure is not called for it
    // again; the Failed event below is sent in both cases.
    if (shared_->setup && shared_->setup->onFailure && !shared_->replayed) {
        PlayerFailure failure;
        failure.empire = static_cast<std::uint32_t>(empire.value);
        failure.empireName = record->name;
        failure.player = game::computerPlayerText(record->computer_player);
        failure.turn = state.turn;
        failure.call = std::string(call);
        failure.error = error;
        failure.traceback = traceback;
        failure.restOfTurn = restOfTurn;
        shared_->setup->onFailure(failure);
    }
    RequestEvent failed;
    failed.kind = RequestEvent::Kind::Failed;
    failed.empire = static_cast<std::uint32_t>(empire.value);
    failed.turn = state.turn;
    failed.error = error;
    sendEvent(failed);
}

// Looks in the setup's packages first and then in those of the game file, so a setup package hides
// one of the same id. The failure text ends up as the message of a LookupError response.
core::Result<Value, std::string> PlayerCalls::playerEntry(game::Rules const& rules,
                                                          game::ComputerPlayer const& player) const {
    using Entry = core::Result<Value, std::string>;
    mods::Package const* package = nullptr;
    if (shared_->setup) package = findPackage(shared_->setup->packages, player.mod);
    if (package == nullptr) {
        package = findPackage(mods::gameFilePackages(rules), player.mod);
    }
    if (package == nullptr) return Entry::failure(core::format("the mod {} is not here", player.mod));
    mods::PlayerDecl const* declared = package->manifest.findPlayer(player.player);
    if (declared == nullptr)
        return Entry::failure(
            core::format("the mod {} declares no computer player named '{}'", player.mod, player.player));
    Value entry{Value::Map{}};
    entry.set("mod", Value(player.mod));
    entry.set("name", Value(declared->name));
    entry.set("module", Value(declared->module));
    entry.set("class", Value(declared->className));
    return Entry::success(std::move(entry));
}

// Builds the message, makes the call and checks the reply. Problems come back as error responses,
// and commands applied meanwhile are added to the response under "applied".
Value PlayerCalls::askPlayer(game::TurnContext& context, game::EmpireId empire, std::string_view call, Value args,
                             std::uint64_t seed, game::ApplyFunction const* apply, EmpireSession& session) {
    game::GameState& state = *context.state;
    game::Empire const& record = *empireOf(state, empire);
    bool const planning = isPlanningCall(call);
    RequestContext request;
    request.turn = &context;
    request.empire = empire;
    request.apply = apply;
    request.external = record.computer_player.kind == game::ComputerPlayerKind::External;

    Value message{Value::Map{}};
    message.set("api", Value(1));
    message.set("call", Value(call));
    message.set("empire", Value(empire.value));
    message.set("turn", Value(state.turn));
    message.set("seed", Value(static_cast<std::int64_t>(seed)));
    // Only planning calls carry a view of the game; the others get null there and are spared the
    // cost of a snapshot.
    if (planning) {
        Perspective::Options options;
        options.whole = state.options.ai_sees_everything;
        request.perspective.emplace(*context.rules, state, static_cast<std::uint32_t>(empire.value), options);
        request.lastView = snapshot(*request.perspective);
        message.set("view", request.lastView);
    } else {
        message.set("view", Value());
    }
    // The player's description and stored memory are sent until a call has reached the player;
    // after that it is expected to hold them itself.
    if (!session.established) {
        if (request.external) {
            Value player{Value::Map{}};
            player.set("slot", Value(record.computer_player.slot));
            message.set("player", std::move(player));
        } else {
            auto player = playerEntry(*context.rules, record.computer_player);
            if (!player) return errorResponse("LookupError", player.error());
            message.set("player", std::move(player).value());
        }
        message.set("memory", storedMemory(record.script_memory));
    }
    message.set("args", std::move(args));

    // The services a player uses during the call find their empire and turn through this pointer.
    // It aims at a local, so it has to be unset before this function returns.
    context_ = &request;
    auto const start = std::chrono::steady_clock::now();
    // Only callScript sets the cost, so without this reset a bot's Answered event would report the
    // bytecodes of an earlier script call.
    shared_->lastCallCost = 0;
    bool reached = false;
    Value response = request.external ? callBot(record.computer_player.slot, message, reached)
                                      : callScript(message, planning ? state.options.ai_planning_budget
                                                                     : state.options.ai_call_budget,
                                                   reached);
    RequestEvent answered;
    answered.kind = RequestEvent::Kind::Answered;
    answered.empire = static_cast<std::uint32_t>(empire.value);
    answered.turn = state.turn;
    answered.call = call;
    answered.nanoseconds = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
    answered.planning = planning;
    answered.bytecodes = static_cast<std::uint64_t>(std::max<std::int64_t>(shared_->lastCallCost, 0));
    sendEvent(answered);
    context_ = nullptr;
    // Set even when the reply is an error: what counts is that the player was given its
    // description and memory.
    if (reached) session.established = true;

    // A response that already carries an error is not validated, so the player's own error is
    // reported and not a complaint about its form.
    if (!(response.isMap() && response.find("error") != nullptr)) {
        if (std::string problem = validateResponse(response, planning); !problem.empty())
            response = errorResponse("ValueError", std::move(problem));
    }
    if (response.find("error") == nullptr) {
        if (Value const* memory = response.find("memory")) {
            auto text = script::toJson(*memory, false);
            // A memory that cannot be written counts as 4 bytes, the length of the "null" that
            // compactJson puts in its place.
            std::uint64_t const length = text ? text.value().size() : 4;
            auto const limit = static_cast<std::uint64_t>(std::max<std::int64_t>(state.options.ai_memory_limit, 0));
            // The limit itself is allowed, and a negative option counts as 0. Going over it
            // replaces the whole response, not just the memory, so the request counts as a
            // failure.
            if (length > limit)
                response = errorResponse(
                    "MemoryError", core::format("the memory takes {} bytes as JSON; the game allows {}", length, limit));
        }
    }
    // Commands applied during the request are in the game state whatever the
    // answer, so the journal must bring them back on a replay. Only those
    // that decode are kept: a replay passes over the others, and a value too
    // deep to be read back would make the whole entry unreadable.
    Value::List applied;
    for (Value& value : request.applied)
        if (commandFromValue(value)) applied.push_back(std::move(value));
    // Error responses are maps too, so commands applied before a failure are kept with it.
    if (!applied.empty() && response.isMap()) response.set("applied", Value(std::move(applied)));
    return response;
}

// With no bot on the slot, reached stays false and the next request carries the player and memory
// again. Once a bot is found it is true, even if the exchange then fails.
Value PlayerCalls::callBot(std::uint32_t slot, Value const& request, bool& reached) {
    SharedSetup const& setup = shared_->setup;
    ExternalBot* bot = setup && setup->externalBot ? setup->externalBot(slot) : nullptr;
    if (bot == nullptr)
        return errorResponse("ConnectionError", core::format("no bot is connected to external slot {}", slot));
    reached = true;
    // Exceptions from a service are turned into failure answers here, so the bot gets them as text
    // such as "ValueError: ..." and they do not unwind through its exchange.
    ServiceCall const service = [this](std::string_view name, Value const& args) -> BotAnswer {
        try {
            if (!services_) throw script::NativeError("RuntimeError", core::format("the engine has no service '{}'", name));
            return BotAnswer::success(services_(name, args));
        } catch (script::NativeError const& error) {
            return BotAnswer::failure(core::format("{}: {}", error.type(), error.what()));
        } catch (std::exception const& error) {
            return BotAnswer::failure(std::string(error.what()));
        }
    };
    BotAnswer answer = bot->exchange(request, service);
    if (!answer) return errorResponse("ConnectionError", answer.error());
    return std::move(answer).value();
}

// Until the runtime has started, reached stays false, so a later request introduces the player
// afresh.
Value PlayerCalls::callScript(Value const& request, std::int64_t budget, bool& reached) {
    ScriptCalls* const runtime = scripts();
    if (runtime == nullptr) return errorResponse("RuntimeError", "the session has no script runtime");
    if (!runtime->acquireRuntime()) return errorResponse("RuntimeError", runtime->runtimeError());
    reached = true;
    auto result = runtime->dispatch(request, budget);
    // Read before the result is examined, so a call that failed still reports what it cost.
    shared_->lastCallCost = runtime->lastCallCost();
    runtime->logOutput();
    if (result) return std::move(result).value();
    script::Error const& error = result.error();
    // An error without a type name of its own is reported under the name of its kind, so the
    // failure text does not start empty.
    std::string type = error.type.empty() ? std::string(script::Error::kindName(error.kind)) : error.type;
    return errorResponse(std::move(type), error.message, error.traceback);
}

}  // namespace vastrel::sdk
