/*
 * Sends each requested sound name to the installed listener if there is one, otherwise to the
 * mixer, never to both.
 */
#include "client/classic/kit/kit_sounds.h"

#include "client/audiomix/mixer.h"

#include <utility>

namespace vastrel::client::classic {
namespace {

KitSoundListener& listener() {
    // Empty until setKitSoundListener fills it.
    static KitSoundListener held;
    return held;
}

}  // namespace

void playKitSound(std::string_view name) {
    if (KitSoundListener const& heard = listener()) {
        heard(name);
        return;
    }
    audiomix::mixer().playSound(name);
}

void setKitSoundListener(KitSoundListener replacement) { listener() = std::move(replacement); }

}  // namespace vastrel::client::classic
