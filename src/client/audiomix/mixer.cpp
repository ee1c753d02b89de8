/*
 * Connects the mix engine to an SDL playback device: open() builds device, engine and stream, and
 * SDL then calls feed() on its audio thread whenever the stream needs data. Settings, mute and
 * music calls come from the main thread and touch the engine only between lock() and unlock().
 * Settings and the mute state are kept while no device is open, and open() hands them to the new
 * engine. update() does the regular work: the delayed settings line, the music, and the release of
 * rings the engine has let go.
 */
#include "client/audiomix/mixer.h"

#include "core/log.h"

#include <SDL3/SDL_audio.h>
#include <SDL3/SDL_hints.h>
#include <SDL3/SDL_init.h>
#include <SDL3/SDL_timer.h>

#include <algorithm>
#include <span>
#include <utility>

namespace vastrel::client::audiomix {
namespace {

constexpr std::int32_t kLowestMixRate = 8000;
constexpr std::int32_t kHighestMixRate = 192000;
constexpr std::int32_t kFallbackRate = 48000;
constexpr int kBytesPerFrame = 8;  // float stereo

char const* orText(char const* text, char const* fallback) noexcept {
    return text != nullptr && *text != '\0' ? text : fallback;
}

// With any of these hints set, open() passes a zeroed format for SDL to fill in from them;
// otherwise it passes null and takes the device's default.
bool formatHinted() noexcept {
    return SDL_GetHint(SDL_HINT_AUDIO_FREQUENCY) != nullptr || SDL_GetHint(SDL_HINT_AUDIO_FORMAT) != nullptr ||
           SDL_GetHint(SDL_HINT_AUDIO_CHANNELS) != nullptr;
}

}  // namespace

std::int32_t mixRateFor(std::int32_t deviceFrequency) noexcept {
    return deviceFrequency >= kLowestMixRate && deviceFrequency <= kHighestMixRate ? deviceFrequency
                                                                                   : kFallbackRate;
}

Mixer::Mixer(TickSource ticks) : ticks_(std::move(ticks)) {}

Mixer::~Mixer() { close(); }

Mixer& mixer() {
    static Mixer instance;
    return instance;
}

std::uint64_t Mixer::now() const { return ticks_ ? ticks_() : SDL_GetTicks(); }

// SDL holds this same lock while it runs feed(), so holding it keeps mix() out. Without a stream
// there is no callback to keep out, and the call does nothing.
void Mixer::lock() noexcept {
    if (stream_ != nullptr) SDL_LockAudioStream(stream_);
}

void Mixer::unlock() noexcept {
    if (stream_ != nullptr) SDL_UnlockAudioStream(stream_);
}

bool Mixer::open() {
    if (device_ != 0) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && !SDL_InitSubSystem(SDL_INIT_AUDIO)) {
        core::logWarn("Audio: no sound or music: SDL cannot start its audio ({})", SDL_GetError());
        return false;
    }
    // An all-zero format lets SDL fill in what its hints ask for.
    SDL_AudioSpec const hinted{};
    SDL_AudioDeviceID const device =
        SDL_OpenAudioDevice(SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK, formatHinted() ? &hinted : nullptr);
    if (device == 0) {
        core::logWarn("Audio: no sound or music: no audio device can be opened ({}, driver {})", SDL_GetError(),
                      orText(SDL_GetCurrentAudioDriver(), "none"));
        return false;
    }
    // Stored before the steps that can still fail, so that close() also shuts the device after a
    // half-finished open.
    device_ = device;

    SDL_AudioSpec spec{};
    int frames = 0;
    if (!SDL_GetAudioDeviceFormat(device, &spec, &frames)) {
        spec = SDL_AudioSpec{SDL_AUDIO_F32, 2, kFallbackRate};
        frames = 0;
    }
    format_ = DeviceFormat{static_cast<std::int32_t>(spec.format), spec.channels, spec.freq};
    bufferFrames_ = frames;
    mixRate_ = mixRateFor(spec.freq);
    // Must exist before the callback is set below, since feed() uses it without a check.
    engine_ = std::make_unique<MixEngine>(mixRate_);

    // The engine's side of the stream is float stereo at the mix rate; SDL converts from that to
    // the device's own format. A device at 4000 Hz, for example, is mixed for at 48000 Hz.
    SDL_AudioSpec const source{SDL_AUDIO_F32, 2, mixRate_};
    stream_ = SDL_CreateAudioStream(&source, &spec);
    bool const fed = stream_ != nullptr && SDL_SetAudioStreamGetCallback(stream_, &Mixer::feed, this) &&
                     SDL_BindAudioStream(device, stream_);
    if (!fed) {
        // Logged before close(), whose own SDL calls could replace the error text.
        core::logWarn("Audio: no sound or music: the mix cannot be sent to the device ({})", SDL_GetError());
        close();
        return false;
    }
    core::logInfo("Audio: {} through {}: {} Hz, {} channels, {}, {} frames a buffer; mixing at {} Hz",
                  orText(SDL_GetAudioDeviceName(device), "the default device"),
                  orText(SDL_GetCurrentAudioDriver(), "?"), spec.freq, spec.channels,
                  SDL_GetAudioFormatName(spec.format), frames, mixRate_);
    applyGains();
    lock();
    // setMuted() only notes the state while there is no stream, so a mute from before this point
    // reaches the engine here.
    engine_->setMuted(muted_);
    unlock();
    return true;
}

// Also cleans up after a partly failed open, and a second call finds nothing left to do. The
// stream goes first because its callback uses the engine.
void Mixer::close() {
    if (stream_ != nullptr) {
        // Once destroyed, the callback runs no more: nothing below needs the lock.
        SDL_DestroyAudioStream(stream_);
        stream_ = nullptr;
    }
    music_.reset();
    engine_.reset();
    clips_.clear();
    musicPlaying_ = false;
    track_.clear();
    playingLogged_ = false;
    loopsSeen_ = 0;
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    format_ = DeviceFormat{};
    bufferFrames_ = 0;
    mixRate_ = 0;
    // A new engine counts its underruns from 0 again, so the reported count has to restart with
    // it.
    underrunsReported_ = 0;
}

void Mixer::feed(void* self, SDL_AudioStream* stream, int additional, int /*total*/) {
    if (additional <= 0) return;
    Mixer& mixer = *static_cast<Mixer*>(self);
    // Bytes rounded up to whole frames: a request for 20 bytes gives 3 frames, 24 bytes, never
    // less than was asked for.
    std::size_t frames = (static_cast<std::size_t>(additional) + kBytesPerFrame - 1) / kBytesPerFrame;
    while (frames > 0) {
        // The buffer is reused for each piece, which works because SDL copies the data into the
        // stream. No lock is taken here, as SDL already holds the stream's.
        std::size_t const count = std::min(frames, kCallbackFrames);
        std::span<float> const out(mixer.buffer_.data(), count * 2);
        mixer.engine_->mix(out);
        SDL_PutAudioStreamData(stream, out.data(), static_cast<int>(count * kBytesPerFrame));
        frames -= count;
    }
}

void Mixer::setMediaFiles(MediaFiles* media) {
    media_ = media;
    // Cached clips and the list of failed tracks belong to the previous files, so both are
    // forgotten and names are looked up afresh.
    clips_.clear();
    failedTracks_.clear();
}

void Mixer::applyGains() {
    if (!engine_) return;
    lock();
    engine_->setEffectsGain(settings_.effectsOn ? settings_.effectsVolume : 0.0f);
    engine_->setMusicGain(settings_.musicOn ? musicStepGain(musicStep(settings_.musicVolume)) : 0.0f);
    // Fades out and lets go of the current sound, which would otherwise play on unheard at gain 0.
    if (!settings_.effectsOn) engine_->retireSound();
    unlock();
}

void Mixer::writeSettingsLine() {
    std::string line = audioSettingsLine(settings_);
    std::uint64_t const ticks = now();
    // A change that comes too soon after the last line is not lost: update() calls this again, and
    // the settings as they stand then are written once the gap is over. Dragging a volume slider
    // thus does not flood the log.
    if (line == settingsLine_ || ticks < nextSettingsLine_) return;
    core::logInfo("{}", line);
    settingsLine_ = std::move(line);
    nextSettingsLine_ = ticks + kSettingsLineGapMs;
}

void Mixer::applySettings(AudioSettings settings) {
    // Clamped before the comparison, so that 1.5 after 1.0 counts as no change.
    settings.effectsVolume = std::clamp(settings.effectsVolume, 0.0f, 1.0f);
    settings.musicVolume = std::clamp(settings.musicVolume, 0.0f, 1.0f);
    // The flag lets the first call through even when it equals the defaults.
    if (settingsApplied_ && settings == settings_) return;
    // Read before settings_ is overwritten; only a change from on to off stops the music below.
    bool const musicWasOn = settings_.musicOn;
    settings_ = settings;
    settingsApplied_ = true;
    writeSettingsLine();
    applyGains();
    // Worked out again here because the mute option itself may have changed while the game is in
    // the background.
    setMuted(background_ && settings_.muteInBackground);
    if (musicWasOn && !settings_.musicOn) stopMusic();
}

void Mixer::setMuted(bool muted) {
    if (muted == muted_) return;
    // Noted even without a stream, for open() to pass on.
    muted_ = muted;
    if (stream_ == nullptr) return;
    if (muted) {
        core::logInfo("Audio: muted: the game is in the background");
    } else {
        core::logInfo("Audio: unmuted: the game is in the foreground again");
    }
    lock();
    engine_->setMuted(muted);
    unlock();
}

void Mixer::setBackground(bool background) {
    background_ = background;
    setMuted(background_ && settings_.muteInBackground);
}

void Mixer::update() {
    // Ahead of the device check, so that settings are logged on a machine without sound too.
    if (settingsApplied_) writeSettingsLine();
    if (device_ == 0) return;
    updateMusic();
    releaseRetiredRings();
}

void Mixer::releaseRetiredRings() {
    lock();
    std::vector<std::shared_ptr<FrameRing>> retired = engine_->takeRetiredRings();
    std::uint64_t const underruns = engine_->underrunCount();
    unlock();
    // Released after unlocking, so that the audio thread never waits while ring buffers are freed.
    retired.clear();
    std::uint64_t const ticks = now();
    // The engine's count is a running total. Underruns within the gap add up and appear together
    // in the next warning.
    if (underruns > underrunsReported_ && ticks >= nextUnderrunReport_) {
        core::logWarn("Audio: the music ran dry {} time{} so far: its decoding fell behind (is the computer very busy?)",
                      underruns, underruns == 1 ? "" : "s");
        underrunsReported_ = underruns;
        nextUnderrunReport_ = ticks + kUnderrunReportGapMs;
    }
}

}  // namespace vastrel::client::audiomix
