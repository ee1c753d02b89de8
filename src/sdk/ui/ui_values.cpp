/*
 * Answers interface cells with text, reading fields, mod data and abilities directly and passing
 * script values to run() as one batch. get() first computes what its store of answers lacks, then
 * fills the result from that store, so requests with the same key share one computation. The
 * perspective, the objects read, the empire's own section and the rules' description are made at
 * first use and kept, and the scripts' native calls draw on the same ones. None of them is
 * refreshed, so an object of this class fits one unchanged game state.
 */
#include "sdk/ui/ui_values.h"

#include "core/format.h"
#include "core/log.h"
#include "game/queries/ability_value.h"
#include "mods/value_text.h"
#include "sdk/rules/rules_value.h"
#include "sdk/runtime/script_thread.h"
#include "sdk/views/snapshot.h"
#include "sdk/ui/ui_values_impl.h"

#include <exception>
#include <mutex>
#include <unordered_set>

namespace vastrel::sdk {
namespace {

using script::Value;

// Neither text is put in the store, so a cell showing "..." is looked up again at the next get().
constexpr std::string_view kNotYet = "...";
constexpr std::string_view kNoSource = "-";

// The entry of a map that is itself a map, else null.
Value const* mapEntry(Value const& map, std::string_view key) {
    Value const* const found = map.find(key);
    return found != nullptr && found->isMap() ? found : nullptr;
}

// Groups of people (a colony's population, a ship's passengers) are shown
// as how many millions there are: their records of race and millions are
// for scripts, and their text would be the records' JSON.
Value shownValue(Value value) {
    // Two records with 3 and 4 millions give 7. A single item without a whole number of millions
    // or without a race returns the list unchanged, even after others were summed. An empty list
    // also stays a list and does not become 0.
    if (!value.isList() || value.list().empty()) return value;
    std::int64_t total = 0;
    for (Value const& item : value.list()) {
        Value const* const amount = item.isMap() ? item.find("millions") : nullptr;
        if (amount == nullptr || !amount->isInt() || item.find("race") == nullptr) return value;
        total += amount->asInt();
    }
    return Value(total);
}

// The first part of a field's path that the record does not hold, which a
// misspelt name shows as an empty cell otherwise.
std::string unknownField(Value const& record, std::string_view path) {
    // Something the view does not hold is no map and gives no error here; its cell is merely
    // empty.
    if (!record.isMap()) return {};
    // Only the part before the first dot is checked: of "hull.size" it is "hull". A wrong later
    // part is not reported.
    std::string_view const first = path.substr(0, path.find('.'));
    if (first.empty() || record.find(first) != nullptr) return {};
    std::string fields;
    for (script::Entry const& entry : record.map()) {
        if (!fields.empty()) fields += ", ";
        fields += entry.key;
    }
    return core::format("there is no field '{}' here; the fields are {}", first, fields);
}

}  // namespace

Perspective const& UiValues::Impl::view() {
    if (!perspective) perspective.emplace(rules, state, empire, Perspective::Options{});
    return *perspective;
}

Value const& UiValues::Impl::object(std::string_view kind, std::int64_t id) {
    auto const key = std::make_pair(std::string(kind), id);
    // A null answer is kept too, so an id that names nothing is read once.
    auto found = objects.find(key);
    if (found == objects.end()) {
        // A negative id reads as one of 2^63 and more, which names nothing.
        found = objects.emplace(key, readObject(view(), kind, static_cast<std::uint64_t>(id))).first;
    }
    return found->second;
}

Value const& UiValues::Impl::mySection() {
    if (!my) my = readSection(view(), "my");
    return *my;
}

Value const& UiValues::Impl::rulesSection() {
    if (!rulesValue) {
        // The node count is taken together with the description, because callNative charges by it
        // on each rules call and would otherwise have to count again.
        rulesValue = describeRules(rules);
        rulesNodes = rulesValue->nodeCount();
    }
    return *rulesValue;
}

Value UiValues::Impl::modData(mods::ValueDecl const& source, std::string_view kind, std::int64_t id) {
    // Walks down from the "my" section: mod_data, the mod's id, the group for the kind, then the
    // id as text. A vehicle 12 is found under "vehicles" and "12", and the declared name is then
    // followed as a path inside that entry. A missing step gives null, as does a kind without a
    // branch here, such as "fleet".
    Value const* const all = mapEntry(mySection(), "mod_data");
    Value const* const data = all != nullptr ? mapEntry(*all, source.mod) : nullptr;
    if (data == nullptr) return {};
    Value const* entry = nullptr;
    if (kind == "vehicle") {
        Value const* const vehicles = mapEntry(*data, "vehicles");
        if (vehicles != nullptr) entry = vehicles->find(std::to_string(id));
    } else if (kind == "empire") {
        // The view holds only the empire's own data.
        if (id == static_cast<std::int64_t>(empire)) entry = data->find("empire");
    } else if (kind == "colony" || kind == "object") {
        // Colony data are kept by the planet's id.
        Value const* const colonies = mapEntry(*data, "colonies");
        if (colonies != nullptr) entry = colonies->find(std::to_string(id));
    }
    return entry != nullptr ? mods::valueAtPath(*entry, source.name) : Value();
}

Value UiValues::Impl::abilityValue(std::string_view name, std::string_view kind, std::int64_t id) {
    std::string_view asked = kind;
    if (kind == "object") {
        // An object has abilities here through its colony, so one without a colony answers null.
        // The sign is tested before the cast, which would turn a negative id into a huge index.
        auto const& colonies = view().state().colonies;
        if (id < 0 || static_cast<std::uint64_t>(id) >= colonies.size() || !colonies[static_cast<std::size_t>(id)])
            return {};
        asked = "colony";
    }
    if (asked != "colony" && asked != "system" && asked != "design" && asked != "vehicle") return {};
    // Asks the empire's view first, under the kind that was requested: what the view answers with
    // null has no ability shown, though the calculation below works on the state itself.
    if (object(kind, id).isNull()) return {};
    auto found = game::abilityValue(rules, view().state(), asked, static_cast<std::uint64_t>(id), name);
    // A failed calculation and an ability without a value both become null, so the cell is empty
    // and shows no error.
    if (!found || !found.value()) return {};
    return Value(*found.value());
}

UiValue UiValues::Impl::compute(UiValueRequest const& request) {
    mods::ValueDecl const& source = *request.source;
    Value value;
    switch (source.source) {
        case mods::ValueSource::Field: {
            Value const& record = object(request.kind, request.id);
            // Checked before the value is read, since a misspelt name would otherwise come out as
            // null and look like an ordinary empty cell.
            if (std::string unknown = unknownField(record, source.name); !unknown.empty()) {
                return UiValue{"error", false,
                               core::format("the {} field '{}' of the mod {}: {}", request.kind, source.name, source.mod,
                                            unknown),
                               {}};
            }
            value = shownValue(mods::valueAtPath(record, source.name));
            break;
        }
        case mods::ValueSource::ModData:
            value = modData(source, request.kind, request.id);
            break;
        case mods::ValueSource::Ability:
            value = abilityValue(source.name, request.kind, request.id);
            break;
        // get() sends these requests to run() and does not pass them here.
        case mods::ValueSource::Value:
            break;
    }
    return UiValue{mods::valueText(value, source.format), value.isNull(), {}, {}};
}

UiValues::UiValues(game::Rules const& rules, game::GameState const& state, std::uint32_t empire,
                   std::span<mods::Package const> mods, Limits limits)
    : impl_(std::make_unique<Impl>(rules, state, empire, mods, limits)) {}

UiValues::~UiValues() = default;

std::string UiValues::key(UiValueRequest const& request) {
    if (request.source == nullptr) return {};
    mods::ValueDecl const& source = *request.source;
    // The format belongs to the key because the kept answer is finished text: the same field in
    // two formats needs two answers.
    return core::format("{}|{}|{}|{}|{}|{}", static_cast<int>(source.source), source.mod, source.name, source.format,
                        request.kind, request.id);
}

std::vector<UiValue> UiValues::get(std::span<UiValueRequest const> requests) {
    // Reset on each call, so busy() speaks of the latest get() alone.
    busy_ = false;
    Impl& impl = *impl_;
    std::vector<std::string> keys(requests.size());
    Impl::Pending pending;
    std::unordered_set<std::string> pendingKeys;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        UiValueRequest const& request = requests[i];
        if (request.source == nullptr) continue;
        keys[i] = key(request);
        // Errors are in the store as well, so a value that failed is not tried again.
        if (impl.values.contains(keys[i])) continue;
        if (request.source->source == mods::ValueSource::Value) {
            // The first request of a key stands for all of them.
            if (pendingKeys.insert(keys[i]).second) pending.emplace_back(keys[i], request);
        } else {
            impl.values.emplace(keys[i], impl.compute(request));
        }
    }

    if (!pending.empty()) {
        // A frame never waits for the runtime: held elsewhere, or an
        // interpreter still alive, the values come on a later frame.
        std::unique_lock<std::timed_mutex> lock(scriptRuntimeMutex(), std::try_to_lock);
        // Whether an interpreter is alive is asked with the lock already held; the lock then stays
        // held until the batch's answers are stored.
        if (lock.owns_lock() && !script::Interpreter::alive()) {
            std::string error;
            Impl::Answers answers;
            try {
                ScriptThread worker(kScriptStackBytes);
                worker.run([&] { answers = impl.run(pending, error); });
            } catch (std::exception const& thrown) {
                // The answers are dropped, so nothing of this batch is stored: its cells show
                // "..." and the next get() tries them again.
                error = thrown.what();
                answers.clear();
            } catch (...) {
                error = "the interface scripts' thread failed";
                answers.clear();
            }
            // A failed load is logged here once for the whole batch; run() therefore writes no
            // line per value for it.
            if (!error.empty()) core::logWarn("Interface: {}", error);
            for (auto& [answerKey, answer] : answers) impl.values.insert_or_assign(answerKey, std::move(answer));
        } else {
            // The waiting keys are not remembered; the next get() gathers them again from its own
            // requests.
            busy_ = true;
        }
    }

    std::vector<UiValue> result;
    result.reserve(requests.size());
    for (std::size_t i = 0; i < requests.size(); ++i) {
        if (requests[i].source == nullptr) {
            result.push_back(UiValue{std::string(kNoSource), true, {}, {}});
            continue;
        }
        auto const found = impl.values.find(keys[i]);
        // The answer is copied, not moved, because several requests may share a key and later
        // calls read the store again.
        result.push_back(found != impl.values.end() ? found->second : UiValue{std::string(kNotYet), true, {}, {}});
    }
    return result;
}

}  // namespace vastrel::sdk
