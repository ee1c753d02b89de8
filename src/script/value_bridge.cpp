// Script values into Python objects and back.
#include "script/value_bridge.h"

#include "core/utf8.h"
#include "script/port/bridge.h"

#include <fmt/format.h>

namespace vastrel::script::detail {

namespace {

// Adds one step to the path and takes it off again when it goes.
class Step {
public:
    // The old length is recorded before the step is appended, so the destructor can cut the path
    // back without knowing how long the step was.
    Step(std::string& path, std::size_t index) : path_(path), size_(path.size()) {
        fmt::format_to(std::back_inserter(path_), "[{}]", index);
    }
    Step(std::string& path, std::string_view key) : path_(path), size_(path.size()) {
        path_ += "['";
        path_ += key;
        path_ += "']";
    }
    // Steps must end in the reverse order of their making, which their block scopes ensure; the
    // path is then right again on early returns too.
    ~Step() { path_.resize(size_); }
    Step(Step const&) = delete;
    Step& operator=(Step const&) = delete;

private:
    std::string& path_;
    std::size_t size_;
};

// Walks the value depth first and returns the first refusal, or an empty string. The text is
// formatted while the enclosing steps are still on the path, so it names the exact part.
std::string check(Value const& value, std::string& path, std::size_t depth) {
    // The value handed over is at depth 0, so a part at depth 100 passes and one at depth 101 is
    // refused, whatever its kind.
    if (depth > kMaxValueDepth) return fmt::format("{} is nested more than {} levels deep", path, kMaxValueDepth);
    switch (value.kind()) {
        case ValueKind::String:
            if (!core::isValidUtf8(value.asString())) return fmt::format("{} is not valid UTF-8 text", path);
            return {};
        case ValueKind::List: {
            Value::List const& items = value.list();
            for (std::size_t i = 0; i < items.size(); ++i) {
                Step const step(path, i);
                if (std::string refusal = check(items[i], path, depth + 1); !refusal.empty()) return refusal;
            }
            return {};
        }
        case ValueKind::Map:
            for (Entry const& entry : value.map()) {
                Step const step(path, entry.key);
                if (!core::isValidUtf8(entry.key)) return fmt::format("{} has a key that is not valid UTF-8 text", path);
                if (std::string refusal = check(entry.value, path, depth + 1); !refusal.empty()) return refusal;
            }
            return {};
        default:
            return {};
    }
}

// Builds the object from the inside out and relies on check having passed, since it tests neither
// depth nor UTF-8. An empty Word means that making some object failed, and each level hands it up
// at once.
port::Word make(Value const& value) {
    switch (value.kind()) {
        case ValueKind::Null: return port::none();
        case ValueKind::Bool: return port::newBool(value.asBool());
        case ValueKind::Int: return port::newInt(value.asInt());
        case ValueKind::String: return port::newText(value.asString());
        case ValueKind::List: {
            Value::List const& items = value.list();
            // The list stays in a Held while its items are made, because each make call creates
            // further objects. An item goes into the list before the next one is made.
            port::Held const list(port::newList(items.size()));
            if (list.get().isEmpty()) return port::Word();
            for (std::size_t i = 0; i < items.size(); ++i) {
                port::Word const item = make(items[i]);
                if (item.isEmpty()) return item;
                port::setListItem(list.get(), i, item);
            }
            return list.get();
        }
        case ValueKind::Map: {
            port::Held const dict(port::newDict());
            if (dict.get().isEmpty()) return port::Word();
            for (Entry const& entry : value.map()) {
                // The key needs its own Held: making the entry's value creates more objects before
                // dictStore puts both into the dict.
                port::Held const key(port::newText(entry.key));
                if (key.get().isEmpty()) return port::Word();
                port::Word const item = make(entry.value);
                if (item.isEmpty() || !port::dictStore(dict.get(), key.get(), item)) return port::Word();
            }
            return dict.get();
        }
    }
    return port::none();
}

// Fills `out` only on success; the caller's value stays as it was otherwise.
bool read(port::Word object, std::string& path, std::size_t depth, Value& out, std::string& message) {
    // Uses the path as it stands at the moment of refusal. For a float at index 3 of the list
    // under 'orders', the message starts with "argument 2['orders'][3] is a float".
    auto refuse = [&](std::string_view words) {
        message = path;
        message += ' ';
        message += words;
        return false;
    };
    // Checked before the kind is looked at, so a list that contains itself is refused on reaching
    // depth 101 instead of recursing without end.
    if (depth > kMaxValueDepth)
        return refuse(fmt::format("is nested more than {} levels deep (or contains itself)", kMaxValueDepth));
    switch (port::valueKind(object)) {
        case port::ValueKind::None: out = Value(); return true;
        case port::ValueKind::Bool: out = Value(port::isTrue(object)); return true;
        case port::ValueKind::Int: {
            std::int64_t n = 0;
            if (port::toInt64(object, n) != 0) return refuse("is an integer that doesn't fit in 64 bits");
            out = Value(n);
            return true;
        }
        case port::ValueKind::Float:
            return refuse("is a float; only whole numbers cross to the engine (use round() or int())");
        case port::ValueKind::Str: out = Value(std::string(port::textOf(object))); return true;
        case port::ValueKind::List: {
            port::Items const items = port::itemsOf(object);
            Value::List list;
            list.reserve(items.length);
            for (std::size_t i = 0; i < items.length; ++i) {
                Step const step(path, i);
                // The new element starts as null and is filled in place. When a nested read
                // refuses, this local list is dropped and `out` has not been touched.
                if (!read(items.items[i], path, depth + 1, list.emplace_back(), message)) return false;
            }
            out = Value(std::move(list));
            return true;
        }
        case port::ValueKind::Dict:
        case port::ValueKind::OrderedDict: {
            port::Word key, item;
            std::size_t at = 0;
            // A first pass checks the keys before any value is read, so a bad key is reported
            // before a bad value. With {'a': 1.5, 2: 0} the message is about the key of type int,
            // not about the float under 'a'.
            while (port::dictNext(object, at, key, item) == 1)
                if (port::valueKind(key) != port::ValueKind::Str)
                    return refuse(fmt::format("has a key of type {}; map keys must be strings", port::typeName(key)));
            Value::Map map;
            map.reserve(port::dictSize(object));
            // The first pass has moved the position to the end, so the second one must start again
            // from 0.
            at = 0;
            while (port::dictNext(object, at, key, item) == 1) {
                std::string_view const text = port::textOf(key);
                Step const step(path, text);
                // This reference stays valid during the nested read, which appends to containers
                // of its own and not to this map.
                Entry& entry = map.emplace_back(Entry{std::string(text), Value()});
                if (!read(item, path, depth + 1, entry.value, message)) return false;
            }
            out = Value(std::move(map));
            return true;
        }
        case port::ValueKind::Other: break;
    }
    return refuse(fmt::format("is a {}; what crosses to the engine is None, bool, int, str, list, tuple and dict",
                              port::typeName(object)));
}

}  // namespace

std::string checkValue(Value const& value, std::string& path) { return check(value, path, 0); }

port::Word toPython(Value const& value) { return make(value); }

bool fromPython(port::Word object, std::string& path, Value& out, std::string& message) {
    // Read into a local first, so the caller's value is replaced in one move after the whole
    // object has been accepted.
    Value made;
    if (!read(object, path, 0, made, message)) return false;
    out = std::move(made);
    return true;
}

}  // namespace vastrel::script::detail
