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

struct MemoryStream {
    const std::vector<unsigned char>* bytes = nullptr;
    std::size_t position = 0;
};

mpg123_ssize_t readMemory(void* handle, void* buffer, size_t count)
{
    auto* stream = static_cast<MemoryStream*>(handle);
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

    // Quiet: the decoder must not print to the program's stderr. No Frankenstein: a stream whose header
    // changes seriously part way is junk after a real start, not a second recording worth playing.
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_NO_FRANKENSTEIN, 0);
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

// The recording's length in frames from its frame headers alone, or -1. On a handle of its own: a scan
// moves the decoder about, and the one that plays must decode exactly as if none had happened.
off_t countedFrames(const std::string& path, const std::vector<unsigned char>& bytes)
{
    const Handle handle = newDecoder(path);
    MemoryStream stream{&bytes, 0};
    if (mpg123_replace_reader_handle(handle.get(), readMemory, seekMemory, nullptr) != MPG123_OK ||
        mpg123_open_handle(handle.get(), &stream) != MPG123_OK || mpg123_scan(handle.get()) != MPG123_OK)
        return -1;
    return mpg123_length(handle.get());
}

} // namespace

PcmClip decodeMp3File(const std::string& path, std::stop_token stop)
{
    const std::vector<unsigned char> bytes = readRecordingFile(path);
    if (bytes.empty())
        fail(Code::Empty, path);
    refuseOtherFormats(path, bytes);

    const Handle handle = newDecoder(path);
    MemoryStream stream{&bytes, 0};
    int result = mpg123_replace_reader_handle(handle.get(), readMemory, seekMemory, nullptr);
    if (result == MPG123_OK)
        result = mpg123_open_handle(handle.get(), &stream);
    if (result != MPG123_OK)
        failDecoding(path, Code::Damaged, causeOf(handle.get(), result));

    long rate = 0;
    int channels = 0;
    int encoding = 0;
    result = mpg123_getformat(handle.get(), &rate, &channels, &encoding);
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
    if (const off_t counted = countedFrames(path, bytes);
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
            if (newRate != rate || newChannels != channels || newEncoding != encoding)
                fail(Code::FormatChanges, path);
            continue;
        }
        if (result != MPG123_OK)
            failDecoding(path, Code::Damaged, causeOf(handle.get(), result));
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
