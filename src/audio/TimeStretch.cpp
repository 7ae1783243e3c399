/*
 * Changes a clip's length without changing its pitch by passing its samples through one sonic
 * stream. The loop alternates between feeding a chunk and draining whatever sonic has finished,
 * and a final flush brings out what sonic still holds. The stream is owned by a smart pointer, so
 * the exceptions thrown on the way free it too.
 */
#include "audio/TimeStretch.h"

#include <sonic.h>

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>

namespace sorvanto {

PcmClip timeStretched(const PcmClip& clip, double speed, std::stop_token stop)
{
    // Written as a negation so that NaN, which fails every comparison, is refused as well.
    if (!(speed > 0))
        throw std::invalid_argument("time-stretch speed must be above 0");
    if (speed == 1.0 || clip.frames() == 0)
        return clip;

    const std::unique_ptr<sonicStreamStruct, void (*)(sonicStream)> stream(
        sonicCreateStream(clip.sampleRate, clip.channels), sonicDestroyStream);
    if (!stream)
        throw std::bad_alloc();
    sonicSetSpeed(stream.get(), static_cast<float>(speed));

    PcmClip out;
    out.sampleRate = clip.sampleRate;
    out.channels = clip.channels;
    // The expected length plus one second of slack: 48000 mono samples at 48000 Hz and speed 0.5
    // reserve 96000 + 48000.
    out.samples.reserve(static_cast<std::size_t>(static_cast<double>(clip.samples.size()) / speed) +
                        static_cast<std::size_t>(clip.sampleRate * clip.channels));
    const auto channels = static_cast<std::size_t>(clip.channels);
    const auto drain = [&] {
        while (const int available = sonicSamplesAvailable(stream.get())) {
            const std::size_t at = out.samples.size();
            out.samples.resize(at + static_cast<std::size_t>(available) * channels);
            const int read = sonicReadShortFromStream(stream.get(), out.samples.data() + at, available);
            // Sonic counts frames, the vector single samples; the second resize trims the space to
            // what was really read.
            out.samples.resize(at + static_cast<std::size_t>(std::max(read, 0)) * channels);
            if (read <= 0)
                break;
        }
    };
    // Fed a stretch at a time, so the stream's own buffers stay small whatever the clip's length.
    constexpr std::size_t kChunkFrames = 4096;
    // sonic takes a writable buffer but only reads it.
    auto* samples = const_cast<short*>(clip.samples.data());
    // A stop is noticed between chunks; the flush below still runs, so the shortened clip keeps
    // the output of all that was fed.
    for (std::size_t frame = 0; frame < clip.frames() && !stop.stop_requested(); frame += kChunkFrames) {
        const std::size_t frames = std::min(kChunkFrames, clip.frames() - frame);
        if (!sonicWriteShortToStream(stream.get(), samples + frame * channels, static_cast<int>(frames)))
            throw std::bad_alloc();
        drain();
    }
    if (!sonicFlushStream(stream.get()))
        throw std::bad_alloc();
    drain();
    return out;
}

} // namespace sorvanto
