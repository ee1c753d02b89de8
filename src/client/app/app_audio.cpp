// The App's sound: the process-wide mixer, opened after the mode is made
// unless audio is switched off. A script or screenshot run stays silent
// unless "--audio" asks for sound, so that such runs hear nothing of the
// machine; a mixer that cannot open has logged why, and the game goes on.
#include "client/app/app.h"

#include "client/audiomix/mixer.h"

namespace vastrel::client {

void App::startAudio() {
    if (audio_ != &silentAudio_) return;
    audiomix::Mixer& mixer = audiomix::mixer();
    audio_ = &mixer;
    mixerInUse_ = true;
    if (options_.noAudio) return;
    bool const scripted = options_.inputScript.has_value();
    if (options_.forceAudio || (options_.screenshot.empty() && !scripted)) (void)mixer.open();
}

void App::stopAudio() {
    if (!mixerInUse_) return;
    audiomix::mixer().close();
    audio_ = &silentAudio_;
    mixerInUse_ = false;
}

}  // namespace vastrel::client
