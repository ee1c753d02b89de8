/*
 * Wipes the referenced string before emptying it, because after clear() the span would cover no
 * characters.
 */
#include "client/app/wiped_text.h"

#include "net/secrets.h"

#include <span>

namespace vastrel::client {

WipedText::~WipedText() {
    net::wipe(std::span<char>(text_));
    text_.clear();
}

}  // namespace vastrel::client
