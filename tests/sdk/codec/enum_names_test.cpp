// The codec's name tables are the ones the vastrel package gives scripts:
// each equals its tuple in vastrel.enums, read through the embedded
// interpreter from the package the program carries.
#include "script/interpreter.h"
#include "script/package.h"
#include "sdk/codec/cargo_codec.h"
#include "sdk/codec/message_codec.h"
#include "sdk/codec/order_codec.h"
#include "sdk/codec/queue_codec.h"
#include "sdk/codec/setting_records.h"
#include "sdk/codec/turn_codec.h"
#include "sdk/views/view_writers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::sdk::test {
namespace {

using script::Value;

// Compares name lists held in two languages, the package's Python tuples and the codec's C++
// tables, element by element and in order. The suite setup creates one interpreter, adds the
// package and then imports its enums module as _enums, a name that packageNames relies on in its
// expressions. The test turns both sides into vectors of strings and compares them pair by pair.
class EnumNames : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        script::Interpreter::Options options;
        options.heapBytes = std::size_t{16} << 20;
        auto created = script::Interpreter::create(options);
        ASSERT_TRUE(created.ok()) << created.error().text();
        interpreter_.emplace(std::move(created).value());
        auto added = script::addPackage(*interpreter_);
        ASSERT_TRUE(added.ok()) << added.error().text();
        // The import stays bound in the interpreter after this call, which is what lets the later
        // eval calls find _enums. It has to follow addPackage, which supplies the module.
        auto imported = interpreter_->exec("import vastrel.enums as _enums\n", -1);
        ASSERT_TRUE(imported.ok()) << imported.error().text();
    }
    static void TearDownTestSuite() { interpreter_.reset(); }

    // The package's tuple as a list of texts.
    static std::vector<std::string> packageNames(std::string_view constant) {
        std::vector<std::string> names;
        // The tuple is turned into a Python list because the check below accepts a list. For
        // TREATY the expression is list(_enums.TREATY).
        auto value = interpreter_->eval("list(_enums." + std::string(constant) + ")", -1);
        // Not a fatal assertion, because those need a function returning void. On failure the
        // caller gets an empty vector.
        EXPECT_TRUE(value.ok()) << constant << ": " << (value.ok() ? "" : value.error().text());
        if (!value.ok() || !value.value().isList()) return names;
        // An element that is not text becomes "?", which keeps the later names at their positions
        // and shows up in the comparison.
        for (Value const& name : value.value().list()) names.push_back(name.isString() ? name.asString() : "?");
        return names;
    }

    static std::vector<std::string> codecNames(NameTable const& table) {
        return {table.names.begin(), table.names.end()};
    }

    static std::optional<script::Interpreter> interpreter_;
};

std::optional<script::Interpreter> EnumNames::interpreter_;

TEST_F(EnumNames, TheCodecsTablesAreThePackages) {
    struct Table {
        char const* constant;
        NameTable const& names;
    };
    // The two sides do not share all their names: ENCOUNTER_CLEAR goes with encounterSettingNames,
    // and PLAYER_KIND with empireKindNames. A table that is not listed here is not compared.
    Table const tables[] = {
        {"MESSAGE_TYPE", messageTypeNames()},
        {"TREATY", treatyNames()},
        {"PACKAGE_ITEM_KIND", packageItemKindNames()},
        {"ORDER_KIND", orderKindNames()},
        {"RESOURCE", resourceNames()},
        {"CARGO_KIND", cargoKindNames()},
        {"QUEUE_ITEM_KIND", queueItemKindNames()},
        {"MINISTER", ministerNames()},
        {"ENCOUNTER_CLEAR", encounterSettingNames()},
        {"DEMAND_LIST", demandListNames()},
        {"VEHICLE_TYPE", vehicleTypeNames()},
        {"WEAPON_KIND", weaponTypeNames()},
        {"BATTLE_PIECE_KIND", battlePieceKindNames()},
        {"MOOD", moodNames()},
        {"VEHICLE_STATUS", vehicleStatusNames()},
        {"PLAYER_KIND", empireKindNames()},
        {"OBJECT_KIND", objectKindNames()},
        {"CONDITIONS_BAND", conditionsBandNames()},
        {"LOG_CATEGORY", logCategoryNames()},
        {"LOG_GOTO", logGotoNames()},
        {"TACTICAL_ORDER_KIND", tacticalOrderKindNames()},
    };
    for (Table const& table : tables) {
        std::vector<std::string> const package = packageNames(table.constant);
        // Without this check a constant that could not be read would match an empty codec table.
        // It is not fatal, so the remaining tables are still compared.
        EXPECT_FALSE(package.empty()) << table.constant;
        EXPECT_EQ(codecNames(table.names), package) << table.constant;
    }
}

}  // namespace
}  // namespace vastrel::sdk::test
