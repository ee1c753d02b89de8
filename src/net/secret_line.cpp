#include "net/secret_line.h"

#include "net/secrets.h"

#include <limits>
#include <span>

namespace vastrel::net {

SecretLine readSecretLine(std::istream& in) {
    SecretLine line;
    std::string& text = line.text;
    // Room for a whole line and its "\r" without the text moving: a moved
    // buffer would leave a copy of the secret behind.
    text.reserve(kMostSecretLineBytes + 2);
    bool ended = false;
    bool tooLong = false;
    for (int next = in.get(); next != std::char_traits<char>::eof(); next = in.get()) {
        if (next == '\n') {
            ended = true;
            break;
        }
        if (text.size() > kMostSecretLineBytes) {
            in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            tooLong = true;
            break;
        }
        text.push_back(static_cast<char>(next));
    }
    if (!ended && !tooLong && text.empty()) return line;
    if (!tooLong && !text.empty() && text.back() == '\r') text.pop_back();
    if (tooLong || text.size() > kMostSecretLineBytes) {
        wipe(std::span<char>(text));
        text.clear();
        line.status = SecretLine::Status::TooLong;
        return line;
    }
    line.status = SecretLine::Status::Read;
    return line;
}

}  // namespace vastrel::net
