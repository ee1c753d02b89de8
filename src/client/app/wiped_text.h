#pragma once
// A typed secret (a password on the command line or in a box) that must not
// outlive the scope that reads it: wiped and emptied however the scope is
// left, so that no copy of it stays in memory the string once held.

#include <string>

namespace vastrel::client {

class WipedText {
public:
    explicit WipedText(std::string& text) noexcept : text_(text) {}
    WipedText(WipedText const&) = delete;
    WipedText& operator=(WipedText const&) = delete;
    ~WipedText();

private:
    std::string& text_;
};

}  // namespace vastrel::client
