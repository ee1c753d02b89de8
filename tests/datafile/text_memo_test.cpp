#include "datafile/text_memo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::datafile {
namespace {

TEST(TextMemo, AnswersOnlyTheExactTextKept) {
    TextMemo<int, 8> memo;
    EXPECT_EQ(memo.find("Cargo Bay"), nullptr);
    EXPECT_EQ(memo.keep("Cargo Bay", 3), 3);
    ASSERT_NE(memo.find("Cargo Bay"), nullptr);
    EXPECT_EQ(*memo.find("Cargo Bay"), 3);
    // The same name spelled otherwise is another text.
    EXPECT_EQ(memo.find("cargo bay"), nullptr);
    EXPECT_EQ(memo.find("Cargo  Bay"), nullptr);
    EXPECT_EQ(memo.find("Cargo Ba"), nullptr);
    EXPECT_EQ(memo.find(""), nullptr);
    memo.keep("", 9);
    ASSERT_NE(memo.find(""), nullptr);
    EXPECT_EQ(*memo.find(""), 9);
    memo.keep("Cargo Bay", 4);
    EXPECT_EQ(*memo.find("Cargo Bay"), 4);
}

// Far more texts than slots, many alike at both ends: whatever a slot
// holds, a text finds its own answer or none, never another text's.
TEST(TextMemo, TextsSharingASlotNeverTakeEachOthersAnswer) {
    TextMemo<std::string, 16> memo;
    std::vector<std::string> texts;
    for (int i = 0; i < 300; ++i) {
        texts.push_back("Resource Gen Modifier " + std::to_string(i) + " Planet Minerals");
        texts.push_back(std::to_string(i));
        texts.push_back("Same head and tail " + std::string(static_cast<std::size_t>(i % 7), '-') + " and tail");
    }
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            std::string const& text = texts[(i * 7 + static_cast<std::size_t>(round)) % texts.size()];
            if (std::string const* const kept = memo.find(text)) {
                EXPECT_EQ(*kept, "of " + text);
            } else {
                EXPECT_EQ(memo.keep(text, "of " + text), "of " + text);
            }
            std::string const* const now = memo.find(text);
            ASSERT_NE(now, nullptr) << text;
            EXPECT_EQ(*now, "of " + text);
        }
    }
}

}  // namespace
}  // namespace vastrel::datafile
