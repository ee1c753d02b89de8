#pragma once
// What the query tests share: the order tests' state of two systems and two
// empires, perspectives on it, running a query on JSON text, and the
// checks of an answer or a refusal.

#include "game/commands/handlers/orders_fixture.h"
#include "sdk/json_values.h"
#include "sdk/views/perspective.h"
#include "sdk/queries/queries.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::sdk::test {

inline constexpr Perspective::Options kWholeGame{true, false};
inline constexpr Perspective::Options kEmpireView{false, false};

class QueryFixture : public ::testing::Test, protected game::ordertest::OrdersFixture {
protected:
    [[nodiscard]] Perspective of(std::uint32_t empire, Perspective::Options options = kEmpireView) const {
        return Perspective(rules, state, empire, options);
    }

    // The query run on a fresh Queries of the perspective; the argument is
    // JSON text.
    [[nodiscard]] static QueryResult ask(Perspective const& perspective, std::string_view name,
                                         std::string_view argument) {
        return Queries(perspective).run(name, json(argument));
    }
};

inline ::testing::AssertionResult refusedWith(QueryResult const& result, std::string_view path,
                                              std::string_view message) {
    if (result.ok()) return ::testing::AssertionFailure() << "answered " << jsonText(result.value());
    CodecError const expected{std::string(path), std::string(message)};
    if (result.error() == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "refused with \"" << result.error().text() << "\", not \""
                                         << expected.text() << "\"";
}

inline ::testing::AssertionResult answered(QueryResult const& result, std::string_view expected) {
    if (!result.ok()) return ::testing::AssertionFailure() << "refused: " << result.error().text();
    if (result.value() == json(expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "answered " << jsonText(result.value()) << ", not " << expected;
}

}  // namespace vastrel::sdk::test
