#include "platform/ClipReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace sorvanto {
namespace {

// frames * toRate / fromRate, rounded up, so no clip frame is left out of the stream.
std::size_t scaleUp(std::size_t frames, int toRate, int fromRate)
{
    const auto to = static_cast<unsigned long long>(toRate);
    const auto from = static_cast<unsigned long long>(fromRate);
    return static_cast<std::size_t>((static_cast<unsigned long long>(frames) * to + from - 1) / from);
}

} // namespace

ClipReader::ClipReader(std::shared_ptr<const PcmClip> clip, int rate, int channels, std::size_t fromClipFrame)
    : clip_(std::move(clip))
    , rate_(rate)
    , channels_(channels)
{
    if (!clip_ || clip_->sampleRate <= 0 || clip_->channels <= 0 || rate_ <= 0 || channels_ <= 0)
        return;
    const std::size_t clipFrames = clip_->frames();
    end_ = scaleUp(clipFrames, rate_, clip_->sampleRate);
    first_ = std::min(scaleUp(std::min(fromClipFrame, clipFrames), rate_, clip_->sampleRate), end_);
    next_ = first_;
}

std::size_t ClipReader::clipFrameAfter(std::size_t streamFrames) const
{
    if (!clip_ || rate_ <= 0)
        return 0;
    const std::size_t at = first_ + std::min(streamFrames, end_ - first_);
    if (at >= end_)
        return clip_->frames();
    return static_cast<std::size_t>(static_cast<unsigned long long>(at) *
                                    static_cast<unsigned long long>(clip_->sampleRate) /
                                    static_cast<unsigned long long>(rate_));
}

double ClipReader::sourceValue(std::size_t clipFrame, int channel) const
{
    const auto clipChannels = static_cast<std::size_t>(clip_->channels);
    const std::int16_t* s = clip_->samples.data() + clipFrame * clipChannels;
    if (clipChannels == 1)
        return s[0];
    if (channels_ == 1) {
        double sum = 0;
        for (std::size_t c = 0; c < clipChannels; ++c)
            sum += s[c];
        return sum / static_cast<double>(clipChannels);
    }
    return static_cast<std::size_t>(channel) < clipChannels ? s[channel] : 0.0;
}

std::size_t ClipReader::read(std::int16_t* out, std::size_t streamFrames)
{
    const std::size_t count = std::min(streamFrames, end_ - next_);
    if (count == 0)
        return 0;
    const auto outChannels = static_cast<std::size_t>(channels_);
    if (rate_ == clip_->sampleRate && channels_ == clip_->channels) {
        std::memcpy(out, clip_->samples.data() + next_ * outChannels,
                    count * outChannels * sizeof(std::int16_t));
        next_ += count;
        return count;
    }
    const std::size_t clipFrames = clip_->frames();
    const double step = static_cast<double>(clip_->sampleRate) / rate_;
    for (std::size_t i = 0; i < count; ++i, ++next_) {
        const double at = static_cast<double>(next_) * step;
        const auto i0 = std::min(static_cast<std::size_t>(at), clipFrames - 1);
        const std::size_t i1 = std::min(i0 + 1, clipFrames - 1);
        const double frac = at - static_cast<double>(i0);
        for (int c = 0; c < channels_; ++c) {
            const double v = sourceValue(i0, c) * (1.0 - frac) + sourceValue(i1, c) * frac;
            out[i * outChannels + static_cast<std::size_t>(c)] =
                static_cast<std::int16_t>(std::clamp(std::lround(v), -32768L, 32767L));
        }
    }
    return count;
}

} // namespace sorvanto
