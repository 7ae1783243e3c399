#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sorvanto {

// A whole recording decoded into memory. Short phrases are a few hundred kilobytes at most, so holding
// them whole lets playback restart or seek without touching the file again.
struct PcmClip {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples; // interleaved, channels per frame

    std::size_t frames() const
    {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
};

} // namespace sorvanto
