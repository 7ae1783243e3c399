#pragma once

#include "platform/PcmClip.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace sorvanto {

// A clip read out in the output stream's format, a stretch at a time. The stream keeps one format for
// the program's life while recordings come at any rate and channel count, so each clip is converted as
// it is played: nothing is converted ahead of the first samples.
//
// Two units meet here, and only here: clip frames (the recording's own rate) and stream frames (the
// stream's rate). Rates are converted with a windowed-sinc (Lanczos) kernel, which keeps the images a
// plain interpolation would leave above a voice's band (a 22.05 kHz voice played at 48 kHz) and, going
// down, filters out what the lower rate cannot hold. A mono clip is copied to every channel, extra clip
// channels are averaged into a mono stream, and channels a stereo clip lacks stay silent.
class ClipReader {
public:
    // Reads `clip` from clip frame `fromClipFrame` (held to the clip's length) as `rate` Hz, `channels`.
    ClipReader(std::shared_ptr<const PcmClip> clip, int rate, int channels, std::size_t fromClipFrame);

    // Fills `out` with up to `streamFrames` frames (interleaved, channels() samples each); returns how
    // many, fewer only at the end of the clip.
    std::size_t read(std::int16_t* out, std::size_t streamFrames);

    bool atEnd() const { return next_ >= end_; }
    // Stream frames from where the reader started to the end of the clip.
    std::size_t length() const { return end_ - first_; }
    // The clip frame heard once `streamFrames` frames from where the reader started have been played.
    std::size_t clipFrameAfter(std::size_t streamFrames) const;

    int channels() const { return channels_; }
    const std::shared_ptr<const PcmClip>& clip() const { return clip_; }

private:
    double sourceValue(std::size_t clipFrame, int channel) const;
    void convertFrame(std::size_t streamFrame, std::int16_t* out);

    std::shared_ptr<const PcmClip> clip_;
    int rate_;
    int channels_;
    // Stream frames counted from the clip's start: the first one read, the next one, one past the last.
    std::size_t first_ = 0;
    std::size_t next_ = 0;
    std::size_t end_ = 0;
    // sin and cos of the angles the kernel's two sines advance by from one tap to the next
    std::array<double, 4> steps_{};
    std::vector<double> weights_; // one frame's kernel, reused
    std::vector<double> mixed_;   // one frame's channels, reused
};

} // namespace sorvanto
