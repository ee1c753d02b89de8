// Writes the sound files of audio_fixtures.h into the folder given on the
// command line: the build runs it before the tests and fuzz targets that
// read them. WAV comes from our own writer, OGG Vorbis from libvorbisenc and
// MP3 from LAME, all from the same generated tones.
#include "support/audio_fixtures.h"
#include "support/wav_file.h"

#include <lame.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using vastrel::test::audio::Tone;
using Bytes = std::vector<unsigned char>;

[[noreturn]] void fail(std::string const& what) {
    std::fprintf(stderr, "make_audio_fixtures: %s\n", what.c_str());
    std::exit(1);
}

// One channel of the tone, in -1..1.
std::vector<float> channelOf(Tone const& tone, int channel) {
    std::vector<float> samples(static_cast<std::size_t>(tone.frames));
    double const step = 2.0 * M_PI * tone.hertz[channel] / tone.sampleRate;
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(tone.peak[channel] * std::sin(step * static_cast<double>(i)));
    return samples;
}

void write(fs::path const& path, Bytes const& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) fail("cannot write " + path.string());
}

// Mono unsigned 8-bit PCM.
Bytes monoU8Wav(Tone const& tone) {
    std::vector<float> const samples = channelOf(tone, 0);
    Bytes data;
    for (float const sample : samples) data.push_back(static_cast<unsigned char>(std::lround(128.0f + 127.0f * sample)));
    return vastrel::test::audio::wavFile(vastrel::test::audio::kWavPcm, 1, tone.sampleRate, 8, data);
}

struct OggFile {
    Bytes bytes;
    std::size_t firstPageHeader = 0;  // the page header before the identification packet
    std::size_t headerBytes = 0;      // the pages of the three header packets
};

void appendPage(Bytes& out, ogg_page const& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

OggFile vorbisOf(Tone const& tone) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, tone.channels, tone.sampleRate, 0.4f) != 0) fail("vorbis_encode_init_vbr");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    OggFile file;
    ogg_packet identification, comments, setup;
    vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &setup);
    ogg_stream_packetin(&stream, &identification);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &setup);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) {
        if (file.bytes.empty()) file.firstPageHeader = static_cast<std::size_t>(page.header_len);
        appendPage(file.bytes, page);
    }
    file.headerBytes = file.bytes.size();

    std::vector<std::vector<float>> channels;
    for (int c = 0; c < tone.channels; ++c) channels.push_back(channelOf(tone, c));
    int const chunk = 1024;
    for (int done = 0; done <= tone.frames;) {
        int const count = std::min(chunk, tone.frames - done);
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, count);
            for (int c = 0; c < tone.channels; ++c)
                std::memcpy(buffer[c], channels[static_cast<std::size_t>(c)].data() + done,
                            static_cast<std::size_t>(count) * sizeof(float));
        }
        vorbis_analysis_wrote(&dsp, count);  // 0 ends the stream
        done += count;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) appendPage(file.bytes, page);
            }
        }
        if (count == 0) break;
    }
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(file.bytes, page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return file;
}

// Constant bit rate; with `infoFrame` the encoder's first frame carries the
// frame count with its delay and padding, otherwise the stream is bare.
Bytes mp3Of(Tone const& tone, bool infoFrame) {
    lame_global_flags* lame = lame_init();
    if (lame == nullptr) fail("lame_init");
    lame_set_num_channels(lame, tone.channels);
    lame_set_in_samplerate(lame, tone.sampleRate);
    lame_set_out_samplerate(lame, tone.sampleRate);
    lame_set_mode(lame, tone.channels == 1 ? MONO : STEREO);
    lame_set_brate(lame, 128);
    lame_set_quality(lame, 5);
    lame_set_bWriteVbrTag(lame, infoFrame ? 1 : 0);
    lame_set_write_id3tag_automatic(lame, 0);
    if (lame_init_params(lame) < 0) fail("lame_init_params");

    std::vector<float> const left = channelOf(tone, 0);
    std::vector<float> const right = tone.channels > 1 ? channelOf(tone, 1) : left;
    Bytes out(static_cast<std::size_t>(tone.frames) * 5 / 4 + 7200 + 8192);
    int written = lame_encode_buffer_ieee_float(lame, left.data(), right.data(), tone.frames, out.data(),
                                                static_cast<int>(out.size()));
    if (written < 0) fail("lame_encode_buffer_ieee_float");
    int const flushed = lame_encode_flush(lame, out.data() + written, static_cast<int>(out.size()) - written);
    if (flushed < 0) fail("lame_encode_flush");
    out.resize(static_cast<std::size_t>(written + flushed));
    if (infoFrame) {
        // The encoder left room for the information frame at the start and
        // fills it in only now that it knows the counts.
        unsigned char frame[4096];
        std::size_t const size = lame_get_lametag_frame(lame, frame, sizeof frame);
        if (size == 0 || size > out.size()) fail("lame_get_lametag_frame");
        std::memcpy(out.data(), frame, size);
    }
    lame_close(lame);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    namespace audio = vastrel::test::audio;
    if (argc != 2) fail("usage: make_audio_fixtures FOLDER");
    fs::path const folder = argv[1];
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) fail("cannot make " + folder.string());

    write(folder / audio::kMonoWav, monoU8Wav(audio::kMonoTone));
    OggFile const stereo = vorbisOf(audio::kStereoTone);
    write(folder / audio::kStereoOgg, stereo.bytes);
    write(folder / audio::kMonoOgg, vorbisOf(audio::kMonoTone).bytes);
    write(folder / audio::kStereoMp3, mp3Of(audio::kStereoTone, true));
    write(folder / audio::kStereoMp3NoInfo, mp3Of(audio::kStereoTone, false));
    auto const cut = [&](std::size_t size) {
        return Bytes(stereo.bytes.begin(), stereo.bytes.begin() + static_cast<std::ptrdiff_t>(size));
    };
    // The identification packet opens with its type byte and "vorbis": the
    // file ends after "vor".
    write(folder / audio::kOggCutInHeaders, cut(stereo.firstPageHeader + 4));
    write(folder / audio::kOggCutInAudio, cut((stereo.headerBytes + stereo.bytes.size()) / 2));
    return 0;
}
