#include "core/text_encoding.h"

#include <gtest/gtest.h>

namespace vastrel::core {
namespace {

TEST(TextEncoding, Placeholder) { EXPECT_EQ(widenUtf8("a"), u"a"); }

}  // namespace
}  // namespace vastrel::core
