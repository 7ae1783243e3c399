/*
 * Finds the first loud sample in interleaved audio and erases whole frames ahead of it, in place.
 */
#include "audio/LeadingSilence.h"

#include "audio/PcmClip.h"

#include <cstdlib>

namespace sorvanto {

std::size_t firstSoundFrame(const PcmClip& clip)
{
    if (clip.channels <= 0)
        return 0;
    const auto channels = static_cast<std::size_t>(clip.channels);
    // Samples are interleaved: in stereo, index 7 belongs to frame 3.
    for (std::size_t i = 0; i < clip.samples.size(); ++i)
        if (std::abs(static_cast<int>(clip.samples[i])) >= kSoundThreshold)
            return i / channels;
    return clip.frames();
}

void skipLeadingSilence(PcmClip& clip)
{
    const std::size_t sound = firstSoundFrame(clip);
    const auto kept = static_cast<std::size_t>(clip.sampleRate) * kKeptLeadMilliseconds / 1000;
    if (sound >= clip.frames() || sound <= kept)
        return;
    // At 44100 Hz kept is 441 frames, so stereo sound at frame 1000 loses 559 frames, or 1118
    // samples.
    const std::size_t skipped = (sound - kept) * static_cast<std::size_t>(clip.channels);
    clip.samples.erase(clip.samples.begin(), clip.samples.begin() + static_cast<std::ptrdiff_t>(skipped));
}

} // namespace sorvanto
