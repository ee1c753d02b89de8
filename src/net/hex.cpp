/*
 * Converts bytes to hex text, and a 64-digit text back to a 32-byte key, where one bad digit
 * rejects the whole text.
 */
#include "net/hex.h"

#include "net/secrets.h"

namespace vastrel::net {

namespace {

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Lies outside 0 to 15, so a bad digit cannot be taken for a value.
    return -1;
}

}  // namespace

std::string toHex(ByteView bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t const byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

std::optional<Bytes32> parseHexKey(std::string_view text) {
    Bytes32 key{};
    // Also keeps the loop inside the text: the last index it reads is 63.
    if (text.size() != key.size() * 2) return std::nullopt;
    for (std::size_t i = 0; i < key.size(); ++i) {
        int const high = digitValue(text[2 * i]);
        int const low = digitValue(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            wipe(key);  // the text may hold a secret
            return std::nullopt;
        }
        // "7f" gives 7 << 4 | 15, which is 127.
        key[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return key;
}

}  // namespace vastrel::net
