/*
 * Checks the shape of a response and describes the first thing wrong with it. validateResponse
 * goes through the entries of the response map, and checkEntry sends each to the check for its
 * key. Throughout, an empty string means no problem, and the first text that is not empty ends the
 * walk and is returned unchanged. The checks name the place in the response, such as "log[2]", so
 * that a script's writer can find it.
 */
#include "sdk/runtime/script_response.h"

#include "core/format.h"

#include <string_view>

namespace vastrel::sdk {
namespace {

using script::Value;

std::string checkLog(Value const& log) {
    if (log.isNull()) return {};
    if (!log.isList()) return "log: expected a list of lines";
    Value::List const& lines = log.list();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].isString()) return core::format("log[{}]: expected a text", i);
    return {};
}

std::string checkNote(Value const& note, std::size_t i) {
    Value const* text = note.isMap() ? note.find("text") : nullptr;
    // A note that is not a map also ends here, since text is then null; the lines below rely on
    // note being a map. The doubled braces print as single ones.
    if (text == nullptr || !text->isString()) return core::format("notes[{}]: expected {{object, text}} with a text", i);
    if (Value const* object = note.find("object"); object != nullptr && !object->isInt() && !object->isNull())
        return core::format("notes[{}].object: expected an id or null", i);
    if (Value const* kind = note.find("kind"); kind != nullptr && !kind->isString() && !kind->isNull())
        return core::format("notes[{}].kind: expected a text", i);
    // Unknown keys are refused, so a misspelt one is reported: "objct" in the first note gives
    // "notes[0].objct: unknown field".
    for (script::Entry const& entry : note.map())
        if (entry.key != "object" && entry.key != "text" && entry.key != "kind")
            return core::format("notes[{}].{}: unknown field", i, entry.key);
    return {};
}

std::string checkNotes(Value const& notes) {
    if (notes.isNull()) return {};
    if (!notes.isList()) return "notes: expected a list of {object, text}";
    Value::List const& list = notes.list();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (std::string problem = checkNote(list[i], i); !problem.empty()) return problem;
    return {};
}

std::string checkCommands(Value const& commands, bool planningCall) {
    if (commands.isNull()) return {};
    if (!commands.isList()) return "commands: expected a list of commands";
    // An empty list passes for every call; only actual commands outside the planning calls are
    // refused.
    if (!planningCall && !commands.list().empty())
        return "commands: only the planning calls (politics, orders, economy) give commands";
    return {};
}

std::string checkEntry(script::Entry const& entry, bool planningCall) {
    std::string_view const key = entry.key;
    if (key == "log") return checkLog(entry.value);
    if (key == "notes") return checkNotes(entry.value);
    if (key == "error") {
        // The fields inside the error map are not checked here.
        if (entry.value.isNull() || entry.value.isMap()) return {};
        return "error: expected {type, message, traceback}";
    }
    // These two may hold a value of any kind.
    if (key == "answer" || key == "memory") return {};
    if (key == "commands") return checkCommands(entry.value, planningCall);
    return core::format("{}: unknown field (a response has commands, answer, memory, notes, log and error)", key);
}

}  // namespace

std::string validateResponse(Value const& response, bool planningCall) {
    if (!response.isMap()) return core::format("the response is a {}, not a map", script::kindName(response.kind()));
    for (script::Entry const& entry : response.map())
        if (std::string problem = checkEntry(entry, planningCall); !problem.empty()) return problem;
    return {};
}

}  // namespace vastrel::sdk
