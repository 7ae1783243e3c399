#include "audio/Mp3Decoder.h"

#include "files/MediaFailure.h"
#include "files/RecordingFile.h"

#include <mpg123.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace sorvanto {
namespace {

using Code = MediaFailure::Code;

[[noreturn]] void fail(MediaFailure failure)
{
    throw MediaFailureError(std::move(failure));
}

[[noreturn]] void fail(Code code, const std::string& path)
{
    fail(MediaFailure{code, path});
}

[[noreturn]] void failDecoding(const std::string& path, Code code, int mpg123Error)
{
    MediaFailure failure{code, path};
    failure.decoderError = mpg123Error;
    fail(std::move(failure));
}

// A failed call returns MPG123_ERR and keeps the actual cause in the handle.
int causeOf(mpg123_handle* handle, int result)
{
    return result == MPG123_ERR && handle != nullptr ? mpg123_errcode(handle) : result;
}

// Files that people commonly save under an .mp3 name by mistake. libmpg123 would "find" frames in
// their headers and decode noise, so they are named for what they are instead.
void refuseOtherFormats(const std::string& path, const std::vector<unsigned char>& bytes)
{
    const auto startsWith = [&](std::size_t offset, std::string_view magic) {
        return bytes.size() >= offset + magic.size() &&
               std::equal(magic.begin(), magic.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                          [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; });
    };
    const char* format = nullptr;
    if (startsWith(0, "RIFF") && startsWith(8, "WAVE"))
        format = "WAV";
    else if (startsWith(0, "OggS"))
        format = "Ogg";
    else if (startsWith(0, "fLaC"))
        format = "FLAC";
    if (format != nullptr) {
        MediaFailure failure{Code::OtherFormat, path};
        failure.format = format;
        fail(std::move(failure));
    }
}

// The recording's bytes as libmpg123 reads them. A stop asked for ends them there, as if the file ended:
// the frame count's scan goes through every header of a long recording, and only its reads can end it.
struct MemoryStream {
    const std::vector<unsigned char>* bytes = nullptr;
    std::size_t position = 0;
    std::stop_token stop;
};

mpg123_ssize_t readMemory(void* handle, void* buffer, size_t count)
{
    auto* stream = static_cast<MemoryStream*>(handle);
    if (stream->stop.stop_requested())
        return 0;
    const std::size_t size = stream->bytes->size();
    const std::size_t available = stream->position < size ? size - stream->position : 0;
    const std::size_t n = std::min(count, available);
    if (n == 0)
        return 0;
    std::memcpy(buffer, stream->bytes->data() + stream->position, n);
    stream->position += n;
    return static_cast<mpg123_ssize_t>(n);
}

off_t seekMemory(void* handle, off_t offset, int whence)
{
    auto* stream = static_cast<MemoryStream*>(handle);
    off_t base = 0;
    switch (whence) {
    case SEEK_SET:
        base = 0;
        break;
    case SEEK_CUR:
        base = static_cast<off_t>(stream->position);
        break;
    case SEEK_END:
        base = static_cast<off_t>(stream->bytes->size());
        break;
    default:
        errno = EINVAL;
        return -1;
    }
    const off_t target = base + offset;
    if (target < 0) {
        errno = EINVAL;
        return -1;
    }
    // Like lseek(), a seek past the end succeeds and later reads find nothing: libmpg123 skips over
    // frames that a cut-off file only promises, and then reports the end instead of a seek failure.
    stream->position = static_cast<std::size_t>(target);
    return target;
}

struct HandleDeleter {
    void operator()(mpg123_handle* handle) const
    {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};
using Handle = std::unique_ptr<mpg123_handle, HandleDeleter>;

Handle newDecoder(const std::string& path)
{
    static const int initResult = mpg123_init(); // a no-op on current libmpg123, required on older ones
    if (initResult != MPG123_OK)
        failDecoding(path, Code::DecoderUnavailable, initResult);

    int error = MPG123_OK;
    Handle handle(mpg123_new(nullptr, &error));
    if (!handle)
        failDecoding(path, Code::DecoderUnavailable, error);

    // Quiet: the decoder must not print to the program's stderr. Recordings joined into one file decode
    // on past the end the first one's header announces, so the frame count and the decoding both judge
    // the file by all of them; a change of format part way ends what plays (playsUpToTheDamage).
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // The player takes exactly one sample type; every native rate and mono/stereo, so libmpg123 never
    // resamples (its resampler is crude) or duplicates channels.
    mpg123_format_none(handle.get());
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i)
        mpg123_format(handle.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    return handle;
}

// A recording whose decoding fails part way (a stretch of bad bytes, a frame of another format) plays
// what decoded before, as one cut short does; only one that fails before a real start is refused. A
// stray frame found in other data decodes a frame or two and then fails: so many frames in a row are
// a real start.
constexpr int kFramesOfARealStart = 10;

bool playsUpToTheDamage(mpg123_handle* handle, std::size_t decodedSamples, int channels)
{
    const int samplesPerFrame = mpg123_spf(handle);
    return samplesPerFrame > 0 && decodedSamples / static_cast<std::size_t>(channels) >=
                                      static_cast<std::size_t>(kFramesOfARealStart * samplesPerFrame);
}

// The recording's length in frames from its frame headers alone, or -1. On a handle of its own: a scan
// moves the decoder about, and the one that plays must decode exactly as if none had happened.
off_t countedFrames(const std::string& path, const std::vector<unsigned char>& bytes, std::stop_token stop)
{
    const Handle handle = newDecoder(path);
    MemoryStream stream{&bytes, 0, std::move(stop)};
    if (mpg123_replace_reader_handle(handle.get(), readMemory, seekMemory, nullptr) != MPG123_OK ||
        mpg123_open_handle(handle.get(), &stream) != MPG123_OK || mpg123_scan(handle.get()) != MPG123_OK)
        return -1;
    return mpg123_length(handle.get());
}

} // namespace

PcmClip decodeMp3File(const std::string& path, std::stop_token stop)
{
    RecordingFile file(path);
    return decodeMp3(file, std::move(stop));
}

PcmClip decodeMp3(RecordingFile& file, std::stop_token stop)
{
    if (!file.readToEnd(stop))
        return {};
    const std::string& path = file.path();
    const std::vector<unsigned char>& bytes = file.bytes();
    if (bytes.empty())
        fail(Code::Empty, path);
    refuseOtherFormats(path, bytes);

    const Handle handle = newDecoder(path);
    MemoryStream stream{&bytes, 0, stop};
    int result = mpg123_replace_reader_handle(handle.get(), readMemory, seekMemory, nullptr);
    if (result == MPG123_OK)
        result = mpg123_open_handle(handle.get(), &stream);
    if (result != MPG123_OK)
        failDecoding(path, Code::Damaged, causeOf(handle.get(), result));

    long rate = 0;
    int channels = 0;
    int encoding = 0;
    result = mpg123_getformat(handle.get(), &rate, &channels, &encoding);
    if (stop.stop_requested())
        return {}; // what was read may have been cut short: nothing to judge the file by
    if (result == MPG123_DONE)
        fail(Code::NoMpegAudio, path);
    if (result != MPG123_OK)
        failDecoding(path, Code::Damaged, causeOf(handle.get(), result));
    if (encoding != MPG123_ENC_SIGNED_16 || (channels != 1 && channels != 2) || rate <= 0)
        fail(Code::UnsupportedFormat, path);

    mpg123_frameinfo2 frame{};
    if (mpg123_info2(handle.get(), &frame) != MPG123_OK)
        failDecoding(path, Code::Damaged, causeOf(handle.get(), MPG123_ERR));
    if (frame.layer != 3) {
        MediaFailure failure{Code::OtherLayer, path};
        failure.layer = frame.layer;
        fail(std::move(failure));
    }
    if (frame.bitrate <= 0)
        fail(Code::NoBitrate, path);

    PcmClip clip;
    clip.sampleRate = static_cast<int>(rate);
    clip.channels = channels;
    const std::size_t maxSamples = static_cast<std::size_t>(rate) *
                                   static_cast<std::size_t>(kMaxDecodedSeconds) *
                                   static_cast<std::size_t>(channels);
    const auto failTooLong = [&] {
        MediaFailure failure{Code::TooLong, path};
        failure.maxSeconds = kMaxDecodedSeconds;
        fail(std::move(failure));
    };

    // Counting the frames reads only their headers, far less work than decoding them, so a recording
    // longer than the bound is refused before the window freezes for it: at a high bitrate a file under
    // the size bound plays for much longer than the length bound, and decoding up to that bound before
    // refusing the rest would keep the window still.
    if (const off_t counted = countedFrames(path, bytes, stop);
        counted > 0 && static_cast<std::size_t>(counted) > maxSamples / static_cast<std::size_t>(channels))
        failTooLong();

    // Decoding straight into the clip's storage; a bit more than a frame at a time keeps the loop cheap.
    constexpr std::size_t kChunkSamples = 1152 * 2 * 4;
    // libmpg123's length is exact with a Xing/Info header and a guess from the first frame's bitrate
    // without one, so it only sizes the buffer; the limit is checked on what actually decodes.
    if (const off_t expected = mpg123_length(handle.get()); expected > 0)
        clip.samples.reserve(
            std::min(static_cast<std::size_t>(expected) * static_cast<std::size_t>(channels), maxSamples) +
            kChunkSamples);
    std::size_t used = 0;
    while (!stop.stop_requested()) {
        if (clip.samples.size() < used + kChunkSamples)
            clip.samples.resize(
                std::max({clip.samples.size() * 2, used + kChunkSamples, clip.samples.capacity()}));
        std::size_t doneBytes = 0;
        result = mpg123_read(handle.get(), clip.samples.data() + used, kChunkSamples * sizeof(std::int16_t),
                             &doneBytes);
        used += doneBytes / sizeof(std::int16_t);
        if (used > maxSamples)
            failTooLong();
        if (result == MPG123_DONE)
            break;
        if (result == MPG123_NEW_FORMAT) {
            long newRate = 0;
            int newChannels = 0;
            int newEncoding = 0;
            mpg123_getformat(handle.get(), &newRate, &newChannels, &newEncoding);
            if (newRate == rate && newChannels == channels && newEncoding == encoding)
                continue;
            if (playsUpToTheDamage(handle.get(), used, channels))
                break;
            fail(Code::FormatChanges, path);
        }
        if (result != MPG123_OK) {
            if (playsUpToTheDamage(handle.get(), used, channels))
                break;
            failDecoding(path, Code::Damaged, causeOf(handle.get(), result));
        }
    }
    if (stop.stop_requested())
        return {};
    clip.samples.resize(used);
    clip.samples.shrink_to_fit();
    if (clip.frames() == 0)
        fail(Code::NoMpegAudio, path);
    return clip;
}

} // namespace sorvanto
