// The sections and records whose contents are still to be written: each
// section is empty and each record holds its identity alone, so that the
// frame's selection, lookups and differences already work on them.
#include "sdk/view_sections.h"

#include "sdk/value_forms.h"

namespace vastrel::sdk {
namespace {

Value identity(std::string_view key, std::int32_t id) {
    return Value(Value::Map{script::Entry{std::string(key), idValue(static_cast<std::uint32_t>(id))}});
}

}  // namespace

Value empireList(SnapshotContext&) { return Value(Value::List{}); }
Value systemList(SnapshotContext&) { return Value(Value::List{}); }
Value objectList(SnapshotContext&) { return Value(Value::List{}); }
Value messageList(SnapshotContext&) { return Value(Value::List{}); }
Value logList(SnapshotContext&) { return Value(Value::List{}); }
Value battleList(SnapshotContext&) { return Value(Value::List{}); }

Value empireRecord(SnapshotContext&, game::Empire const& empire) { return identity("id", empire.id.value); }
Value systemRecord(SnapshotContext&, game::System const& system, std::span<game::EmpireId const>) {
    return identity("id", system.id.value);
}
Value objectRecord(SnapshotContext&, game::Object const& object) { return identity("id", object.id.value); }

}  // namespace vastrel::sdk
