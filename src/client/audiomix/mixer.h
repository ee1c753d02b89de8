#pragma once
// The client's one audio object: it opens the default playback device, feeds
// it from the mix engine through an SDL audio stream whose callback runs on
// SDL's audio thread, plays sound effects by name from a cache of decoded
// clips, streams the music, applies the player's preferences and mutes in
// the background. Every operation is for the main thread; the engine is
// touched only between SDL's lock and unlock of the audio stream, and
// whatever may wait or free much (music streams, retired rings) is let go
// only outside that lock.

#include "client/audiomix/audio_settings.h"
#include "client/audiomix/decode_clip.h"
#include "client/audiomix/frame_audio.h"
#include "client/audiomix/mix_engine.h"
#include "client/audiomix/music_stream.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct SDL_AudioStream;

namespace vastrel::client {
class MediaFiles;
}

namespace vastrel::client::audiomix {

// Milliseconds of a monotonic clock; SDL's tick counter unless a test gives
// its own.
using TickSource = std::function<std::uint64_t()>;

// The candidate names of a sound: ".wav" added when the name has no '.',
// "Sounds/New/" first with the remastered set, "Sounds/" last.
[[nodiscard]] std::vector<std::string> soundCandidates(std::string_view name, bool remastered);

// The device's format as SDL reports it.
struct DeviceFormat {
    std::int32_t format = 0;  // an SDL_AudioFormat
    std::int32_t channels = 0;
    std::int32_t frequency = 0;
};

// The device frequency when it lies within 8,000 to 192,000 Hz, else 48,000.
[[nodiscard]] std::int32_t mixRateFor(std::int32_t deviceFrequency) noexcept;

class Mixer final : public FrameAudio {
public:
    static constexpr std::size_t kCallbackFrames = 1024;
    static constexpr double kMusicRingSeconds = 1.0;
    static constexpr std::uint64_t kSettingsLineGapMs = 1000;
    static constexpr std::uint64_t kUnderrunReportGapMs = 5000;

    explicit Mixer(TickSource ticks = {});
    ~Mixer() override;

    Mixer(Mixer const&) = delete;
    Mixer& operator=(Mixer const&) = delete;

    bool open();
    void close();
    [[nodiscard]] bool isOpen() const noexcept { return device_ != 0; }

    // The index stays the caller's; null forgets it. The clip cache and the
    // failed tracks start again.
    void setMediaFiles(MediaFiles* media);

    void applySettings(AudioSettings settings);
    [[nodiscard]] AudioSettings const& settings() const noexcept { return settings_; }

    void setBackground(bool background) override;
    void update() override;

    void playSound(std::string_view name);
    void playMusic(std::string_view name);
    void stopMusic();
    [[nodiscard]] bool musicPlaying() const noexcept { return musicPlaying_; }

    // What tests look at.
    [[nodiscard]] std::uint32_t deviceId() const noexcept { return device_; }
    [[nodiscard]] DeviceFormat const& deviceFormat() const noexcept { return format_; }
    [[nodiscard]] std::int32_t mixRate() const noexcept { return mixRate_; }
    [[nodiscard]] bool muted() const noexcept { return muted_; }
    [[nodiscard]] std::string const& currentTrack() const noexcept { return track_; }
    [[nodiscard]] MusicStream const* musicStream() const noexcept { return music_.get(); }
    // The cached entry of a key ("button#new"); null for a sound found
    // missing or broken, nothing when the key was never looked up.
    [[nodiscard]] std::map<std::string, std::shared_ptr<Clip const>, std::less<>> const& clipCache() const noexcept {
        return clips_;
    }

private:
    static void feed(void* self, SDL_AudioStream* stream, int additional, int total);

    void lock() noexcept;
    void unlock() noexcept;
    void applyGains();
    void setMuted(bool muted);
    void writeSettingsLine();
    [[nodiscard]] std::shared_ptr<Clip const> clipFor(std::string_view name);
    [[nodiscard]] std::shared_ptr<Clip const> loadClip(std::string_view name);
    void failTrack(std::string const& file);
    // Detaches the music (the engine fades it out) and then, outside the
    // lock, stops and joins its stream.
    void dropMusic();
    void updateMusic();
    void releaseRetiredRings();
    [[nodiscard]] std::uint64_t now() const;

    TickSource ticks_;

    std::uint32_t device_ = 0;
    DeviceFormat format_;
    std::int32_t bufferFrames_ = 0;
    std::int32_t mixRate_ = 0;
    SDL_AudioStream* stream_ = nullptr;
    std::unique_ptr<MixEngine> engine_;
    std::array<float, kCallbackFrames * 2> buffer_{};  // the audio thread's alone

    MediaFiles* media_ = nullptr;

    AudioSettings settings_;
    bool settingsApplied_ = false;
    std::string settingsLine_;
    std::uint64_t nextSettingsLine_ = 0;

    std::map<std::string, std::shared_ptr<Clip const>, std::less<>> clips_;

    std::string track_;
    bool musicPlaying_ = false;
    std::unique_ptr<MusicStream> music_;
    bool playingLogged_ = false;
    std::uint64_t loopsSeen_ = 0;
    std::set<std::string, std::less<>> failedTracks_;

    std::uint64_t underrunsReported_ = 0;
    std::uint64_t nextUnderrunReport_ = 0;

    bool background_ = false;
    bool muted_ = false;
};

// The process-wide mixer, made on first use; closed and freed at exit.
[[nodiscard]] Mixer& mixer();

}  // namespace vastrel::client::audiomix
