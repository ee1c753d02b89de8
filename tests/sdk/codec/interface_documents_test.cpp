// The interface documents (docs/sdk/commands.md, docs/sdk/view.md) agree
// with the codec: the model the generator reads from them names, for every
// command, exactly the keys the encoder writes, the commands sit at the
// engine's indices, and every enumeration the codec names has the documents'
// values in the codec's order. The model is written at build time by
// tools/gen_sdk_python.py --model.
#include "game/commands/records/command.h"
#include "game/model/orders.h"
#include "game/turn/tactical_order.h"
#include "sdk/codec/cargo_codec.h"
#include "sdk/codec/command_codec.h"
#include "sdk/codec/message_codec.h"
#include "sdk/codec/order_codec.h"
#include "sdk/codec/queue_codec.h"
#include "sdk/codec/setting_records.h"
#include "sdk/codec/turn_codec.h"
#include "sdk/views/view_writers.h"

#include "../json_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vastrel::sdk::test {
namespace {

// Loads the JSON model on first use and compares its sections with what the codec encodes. section
// and itemNamed look up parts of the model, fieldNames and keysOf reduce a documented item and an
// encoded map to lists of names, and the tests compare those lists. The model is a function-local
// static, so the references and pointers handed out stay valid while the tests run. A file that is
// missing or does not parse gives an empty Value, and so the tests assert that the model is a map
// before they use it.
Value const& documentModel() {
    static Value const model = [] {
        std::ifstream in(VASTREL_SDK_MODEL, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        auto read = script::parseJson(text.str());
        if (!read) return Value();
        return read.value();
    }();
    return model;
}

Value const& section(char const* name) {
    static Value const none;
    Value const* found = documentModel().find(name);
    return found != nullptr ? *found : none;
}

// The names of the fields of an item of the model, in document order.
std::vector<std::string> fieldNames(Value const& item) {
    std::vector<std::string> names;
    Value const* fields = item.find("fields");
    // An item without a list of fields counts as having none, which then matches an encoded map
    // holding nothing but its kind.
    if (fields == nullptr || !fields->isList()) return names;
    for (Value const& field : fields->list()) names.push_back(field.find("name")->asString());
    return names;
}

// The keys of an encoded map other than "kind".
std::vector<std::string> keysOf(Value const& map) {
    std::vector<std::string> keys;
    // The model gives a command's name apart from its fields, so "kind" would have no partner in
    // the comparison.
    for (auto const& entry : map.map())
        if (entry.key != "kind") keys.push_back(entry.key);
    return keys;
}

// Takes a copy, so the caller's list keeps its order.
std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// Gives the first item with this name, or null when the group is not a list or has no such item.
// The pointer leads into the static model and must not be freed.
Value const* itemNamed(char const* group, std::string_view name) {
    Value const& items = section(group);
    if (!items.isList()) return nullptr;
    for (Value const& item : items.list())
        if (item.find("name")->asString() == name) return &item;
    return nullptr;
}

TEST(InterfaceDocuments, TheModelWasWritten) {
    ASSERT_TRUE(documentModel().isMap()) << "no model at " << VASTREL_SDK_MODEL;
    EXPECT_EQ(section("commands").list().size(), game::cmd::kCommandCount);
    EXPECT_EQ(section("orders").list().size(), 30u);
    EXPECT_EQ(section("tacticals").list().size(), 17u);
}

TEST(InterfaceDocuments, EveryCommandHasTheEncodersKeysAtItsIndex) {
    ASSERT_TRUE(documentModel().isMap());
    // Collects the indices to detect duplicates, which the checks inside the loop would miss.
    std::set<std::size_t> seen;
    for (Value const& item : section("commands").list()) {
        std::string const& name = item.find("name")->asString();
        // A negative index turns into a very large number here and is then stopped by the range
        // check.
        auto const index = static_cast<std::size_t>(item.find("index")->asInt());
        seen.insert(index);
        // Fatal, because the index is used for the lookups that follow.
        ASSERT_LT(index, game::cmd::kCommandCount) << name;
        EXPECT_EQ(game::cmd::commandKindAt(index), name);
        auto command = game::cmd::defaultCommand(index);
        ASSERT_TRUE(command.has_value()) << name;
        Value const encoded = commandToValue(*command);
        EXPECT_EQ(encoded.find("kind")->asString(), name);
        // The documents keep the constructors' order; the codec reads by key.
        EXPECT_EQ(sorted(fieldNames(item)), sorted(keysOf(encoded))) << name;
    }
    // All indices are below the count, so a set of this size means that each index occurs; two
    // commands sharing one would leave the set short.
    EXPECT_EQ(seen.size(), game::cmd::kCommandCount);
}

TEST(InterfaceDocuments, OrderMapsCarryTheOrderTypesFieldsAndEachKindOnlyThose) {
    ASSERT_TRUE(documentModel().isMap());
    Value const* order = itemNamed("types", "order");
    Value const* tactical = itemNamed("types", "tactical_order");
    ASSERT_NE(order, nullptr);
    ASSERT_NE(tactical, nullptr);
    std::vector<std::string> orderFields = fieldNames(*order);
    std::vector<std::string> tacticalFields = fieldNames(*tactical);
    // keysOf drops "kind" from the encoded side, so it has to go here too. It is removed by
    // position, so the documents must list it first.
    orderFields.erase(orderFields.begin());  // "kind"
    tacticalFields.erase(tacticalFields.begin());
    // Compared unsorted, unlike the commands above: for these two types the documents must follow
    // the encoder's key order.
    EXPECT_EQ(orderFields, keysOf(orderToValue(game::Order{})));
    EXPECT_EQ(tacticalFields, keysOf(tacticalOrderToValue(game::combat::TacticalOrder{})));

    for (Value const& item : section("orders").list()) {
        auto const index = static_cast<std::size_t>(item.find("index")->asInt());
        // Keeps the lookup on the next line inside the name table.
        ASSERT_LT(index, orderKindNames().names.size());
        EXPECT_EQ(orderKindNames().names[index], item.find("name")->asString());
    }
    for (Value const& item : section("tacticals").list()) {
        auto const index = static_cast<std::size_t>(item.find("index")->asInt());
        ASSERT_LT(index, tacticalOrderKindNames().names.size());
        EXPECT_EQ(tacticalOrderKindNames().names[index], item.find("name")->asString());
    }
}

TEST(InterfaceDocuments, EnumerationsAreTheCodecsNameTables) {
    ASSERT_TRUE(documentModel().isMap());
    struct Table {
        char const* name;
        NameTable const& names;
    };
    // Pairs the documents' name of an enumeration with the codec's table; the two can differ, as
    // weapon_kind and weaponTypeNames do. An enumeration missing from this list is not checked.
    Table const tables[] = {
        {"message_type", messageTypeNames()},
        {"treaty", treatyNames()},
        {"package_item_kind", packageItemKindNames()},
        {"order_kind", orderKindNames()},
        {"resource", resourceNames()},
        {"cargo_kind", cargoKindNames()},
        {"queue_item_kind", queueItemKindNames()},
        {"minister", ministerNames()},
        {"encounter_clear", encounterSettingNames()},
        {"demand_list", demandListNames()},
        {"vehicle_type", vehicleTypeNames()},
        {"weapon_kind", weaponTypeNames()},
        {"battle_piece_kind", battlePieceKindNames()},
        {"mood", moodNames()},
        {"vehicle_status", vehicleStatusNames()},
        {"player_kind", empireKindNames()},
        {"object_kind", objectKindNames()},
        {"conditions_band", conditionsBandNames()},
        {"log_category", logCategoryNames()},
        {"log_goto", logGotoNames()},
        {"tactical_order_kind", tacticalOrderKindNames()},
    };
    for (Table const& table : tables) {
        Value const* item = itemNamed("enums", table.name);
        // Fatal, since item is dereferenced below; the enumerations after a missing one are then
        // not compared.
        ASSERT_NE(item, nullptr) << table.name;
        std::vector<std::string> documented;
        for (Value const& value : item->find("values")->list()) documented.push_back(value.find("value")->asString());
        // Equal vectors mean equal length and order, so a value added on one side, or two values
        // swapped, fails here.
        EXPECT_EQ(documented, std::vector<std::string>(table.names.names.begin(), table.names.names.end()))
            << table.name;
    }
}

}  // namespace
}  // namespace vastrel::sdk::test
