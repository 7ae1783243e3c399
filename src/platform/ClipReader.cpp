#include "platform/ClipReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

namespace sorvanto {
namespace {

// Lobes of the Lanczos window on either side: 8 keeps images and aliases some 50 dB down.
constexpr int kLobes = 8;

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
    const double step = std::numbers::pi * std::min(1.0, static_cast<double>(rate_) / clip_->sampleRate);
    steps_ = {std::sin(step), std::cos(step), std::sin(step / kLobes), std::cos(step / kLobes)};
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

void ClipReader::convertFrame(std::size_t streamFrame, std::int16_t* out)
{
    // Where the stream frame falls in the clip, and the kernel around it: sinc(c x) sinc(c x / kLobes)
    // for |x| < kLobes / c, where c narrows the kernel's band to the lower of the two rates.
    const double at = static_cast<double>(streamFrame) * clip_->sampleRate / rate_;
    const double c = std::min(1.0, static_cast<double>(rate_) / clip_->sampleRate);
    const double reach = kLobes / c;
    const auto firstTap = static_cast<long long>(std::floor(at - reach)) + 1;
    const auto lastTap = static_cast<long long>(std::ceil(at + reach)) - 1;
    // Both sines step by a fixed angle from tap to tap, so they are rotated, not recomputed.
    const double x0 = (at - static_cast<double>(firstTap)) * c;
    double sinA = std::sin(std::numbers::pi * x0);
    double cosA = std::cos(std::numbers::pi * x0);
    double sinB = std::sin(std::numbers::pi * x0 / kLobes);
    double cosB = std::cos(std::numbers::pi * x0 / kLobes);
    const auto [sinStepA, cosStepA, sinStepB, cosStepB] = steps_;
    weights_.clear();
    double sum = 0;
    for (long long k = firstTap; k <= lastTap; ++k) {
        const double px = std::numbers::pi * (at - static_cast<double>(k)) * c;
        const double w = std::abs(px) < 1e-9 ? 1.0 : kLobes * sinA * sinB / (px * px);
        weights_.push_back(w);
        sum += w;
        // x decreases by c from one tap to the next: rotate both angles back by one step.
        const double nextSinA = sinA * cosStepA - cosA * sinStepA;
        cosA = cosA * cosStepA + sinA * sinStepA;
        sinA = nextSinA;
        const double nextSinB = sinB * cosStepB - cosB * sinStepB;
        cosB = cosB * cosStepB + sinB * sinStepB;
        sinB = nextSinB;
    }
    const auto clipFrames = static_cast<long long>(clip_->frames());
    const double scale = 1.0 / sum; // the weights add up to one: no ripple from the kernel's cut-off ends
    // A mono clip is worked out once and copied to every channel.
    const int worked = clip_->channels == 1 ? 1 : channels_;
    mixed_.assign(static_cast<std::size_t>(worked), 0.0);
    for (long long k = std::max(firstTap, 0LL); k <= std::min(lastTap, clipFrames - 1); ++k) {
        const double w = weights_[static_cast<std::size_t>(k - firstTap)] * scale;
        for (int ch = 0; ch < worked; ++ch)
            mixed_[static_cast<std::size_t>(ch)] += w * sourceValue(static_cast<std::size_t>(k), ch);
    }
    for (int ch = 0; ch < channels_; ++ch)
        out[ch] = static_cast<std::int16_t>(std::clamp(
            std::lround(mixed_[static_cast<std::size_t>(std::min(ch, worked - 1))]), -32768L, 32767L));
}

std::size_t ClipReader::read(std::int16_t* out, std::size_t streamFrames)
{
    const std::size_t count = std::min(streamFrames, end_ - next_);
    if (count == 0)
        return 0;
    const auto outChannels = static_cast<std::size_t>(channels_);
    if (rate_ == clip_->sampleRate) {
        if (channels_ == clip_->channels) {
            std::memcpy(out, clip_->samples.data() + next_ * outChannels,
                        count * outChannels * sizeof(std::int16_t));
        } else {
            for (std::size_t i = 0; i < count; ++i)
                for (int ch = 0; ch < channels_; ++ch)
                    out[i * outChannels + static_cast<std::size_t>(ch)] =
                        static_cast<std::int16_t>(std::lround(sourceValue(next_ + i, ch)));
        }
        next_ += count;
        return count;
    }
    for (std::size_t i = 0; i < count; ++i, ++next_)
        convertFrame(next_, out + i * outChannels);
    return count;
}

} // namespace sorvanto
