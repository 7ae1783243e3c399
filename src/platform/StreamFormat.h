#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace sorvanto {

// The output stream's format: 16-bit samples, `channels` to a frame, `rate` frames a second. Stream
// frames become the sound server's bytes and microseconds here and nowhere else.
struct StreamFormat {
    int rate = 0;
    int channels = 0;

    bool valid() const { return rate > 0 && channels > 0; }

    std::size_t bytesOf(std::size_t frames) const
    {
        return frames * static_cast<std::size_t>(channels) * sizeof(std::int16_t);
    }
    // Whole frames only: a partial frame at the end is not counted.
    std::size_t framesOf(std::size_t bytes) const
    {
        const std::size_t frameBytes = bytesOf(1);
        return frameBytes > 0 ? bytes / frameBytes : 0;
    }
    std::size_t framesIn(std::chrono::microseconds time) const
    {
        return time.count() > 0 ? static_cast<std::size_t>(static_cast<std::uint64_t>(time.count()) *
                                                           static_cast<std::uint64_t>(rate) / 1000000u)
                                : 0;
    }
    std::chrono::microseconds durationOf(std::size_t frames) const
    {
        return std::chrono::microseconds(
            rate > 0 ? static_cast<std::int64_t>(static_cast<std::uint64_t>(frames) * 1000000u /
                                                 static_cast<std::uint64_t>(rate))
                     : 0);
    }
};

} // namespace sorvanto
