#pragma once
// Golden files of the view and the data set value: compared byte for byte,
// a failure names the first differing line; with
// VASTREL_REGENERATE_GOLDEN=1 in the environment they are written instead
// (on purpose, then reviewed as a change).

#include "core/environment.h"
#include "script/json.h"
#include "script/value.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace vastrel::sdk::test {

inline std::filesystem::path goldenFolder() { return std::filesystem::path(VASTREL_TEST_DATA) / "sdk"; }

// The value as the golden files hold it: indented JSON and a final line break.
inline std::string goldenText(script::Value const& value) {
    auto text = script::toJson(value, true);
    EXPECT_TRUE(text.ok()) << (text.ok() ? "" : text.error());
    return text.ok() ? text.value() + "\n" : std::string();
}

// The line number and both lines where two texts first differ.
inline std::string firstDifference(std::string const& expected, std::string const& actual) {
    std::istringstream a(expected);
    std::istringstream b(actual);
    std::string left;
    std::string right;
    for (int line = 1;; ++line) {
        bool const moreA = static_cast<bool>(std::getline(a, left));
        bool const moreB = static_cast<bool>(std::getline(b, right));
        if (!moreA && !moreB) return "the texts are equal";
        if (!moreA || !moreB || left != right)
            return "line " + std::to_string(line) + ": expected `" + (moreA ? left : "<end>") + "`, made `" +
                   (moreB ? right : "<end>") + "`";
    }
}

inline void expectGolden(std::filesystem::path const& path, script::Value const& value) {
    std::string const made = goldenText(value);
    if (core::environmentVariable("VASTREL_REGENERATE_GOLDEN").value_or("") == "1") {
        vastrel::test::writeFile(path, made);
        return;
    }
    std::string const committed = vastrel::test::readFile(path);
    EXPECT_TRUE(committed == made) << path << " differs from the value made now ("
                                   << firstDifference(committed, made)
                                   << "); regenerate it on purpose with VASTREL_REGENERATE_GOLDEN=1";
}

}  // namespace vastrel::sdk::test
