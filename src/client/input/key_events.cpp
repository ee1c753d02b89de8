#include "client/input/key_events.h"

#include <algorithm>
#include <vector>

namespace vastrel::client {
namespace {

std::vector<std::int32_t>& repeatedKeys() {
    static std::vector<std::int32_t> keys;
    return keys;
}

}  // namespace

SDL_Keymod altGrAsRightAlt(SDL_Keymod modifiers) noexcept {
    if ((modifiers & SDL_KMOD_MODE) != 0) modifiers |= SDL_KMOD_RALT;
    return modifiers;
}

void noteRepeatedKey(std::int32_t key) {
    // A key held through a long frame repeats many times; once is enough.
    if (key != 0 && !keyRepeatedThisFrame(key)) repeatedKeys().push_back(key);
}

void clearRepeatedKeys() noexcept { repeatedKeys().clear(); }

bool keyRepeatedThisFrame(std::int32_t key) noexcept {
    std::vector<std::int32_t> const& keys = repeatedKeys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace vastrel::client
