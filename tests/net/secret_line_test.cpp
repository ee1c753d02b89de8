// A secret read from standard input: one line, its line end dropped, and
// nothing for a line past the bound or the end of the input.
#include "net/secret_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

namespace vastrel::net {
namespace {

TEST(SecretLine, ReadsOneLineUpToTheBound) {
    std::string const longest(kMostSecretLineBytes, 'k');
    struct Case {
        std::string input;
        std::optional<std::string> line;
        std::string rest;  // what a second read gives, "" for nothing
    };
    Case const cases[] = {
        {"host word\nnext\n", "host word", "next"},
        {"host word\r\nnext", "host word", "next"},
        {"no line end", "no line end", ""},
        {"\nnext\n", "", "next"},
        {"", std::nullopt, ""},
        {longest + "\n", longest, ""},
        {longest + "\r\n", longest, ""},
        {longest, longest, ""},
        {longest + "k\nnext\n", std::nullopt, "next"},
        {longest + "kkkkkkkk\nnext\n", std::nullopt, "next"},
        {longest + "kk", std::nullopt, ""},
        {longest + "\rk\nnext\n", std::nullopt, "next"},
    };
    for (Case const& c : cases) {
        std::istringstream in(c.input);
        SecretLine const first = readSecretLine(in);
        if (c.line) {
            EXPECT_EQ(first.status, SecretLine::Status::Read) << c.input.size();
            EXPECT_EQ(first.text, *c.line) << c.input.size();
        } else {
            EXPECT_EQ(first.status,
                      c.input.empty() ? SecretLine::Status::EndOfInput : SecretLine::Status::TooLong)
                << c.input.size();
            EXPECT_EQ(first.text, "");
        }
        SecretLine const second = readSecretLine(in);
        EXPECT_EQ(second.text, c.rest) << c.input.size();
        EXPECT_EQ(second.read(), !c.rest.empty()) << c.input.size();
    }
}

}  // namespace
}  // namespace vastrel::net
