// Slow replay's time-stretch: the sound lasts 1/speed as long and keeps its pitch.

#include "audio/TimeStretch.h"
#include "support/MediaTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {

// A sine at half of full scale, the same in every channel.
sorvanto::PcmClip tone(double seconds, int rate, int channels, double frequency)
{
    sorvanto::PcmClip clip;
    clip.sampleRate = rate;
    clip.channels = channels;
    const auto frames = static_cast<std::size_t>(seconds * rate);
    for (std::size_t i = 0; i < frames; ++i) {
        // The peak is 16383.5, so the rounded value stays within 16 bits.
        const double v =
            0.5 * 32767 * std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / rate);
        // Samples are interleaved, so a frame is one push for each channel.
        for (int c = 0; c < channels; ++c)
            clip.samples.push_back(static_cast<std::int16_t>(std::lround(v)));
    }
    return clip;
}

struct StretchCase {
    int rate;
    int channels;
    double frequency;
    double speed;
};

class TimeStretch : public testing::TestWithParam<StretchCase> {};

TEST_P(TimeStretch, LastsOneOverSpeedAsLongAtTheSamePitch)
{
    const StretchCase& c = GetParam();
    const sorvanto::PcmClip clip = tone(1.0, c.rate, c.channels, c.frequency);
    const sorvanto::PcmClip slow = sorvanto::timeStretched(clip, c.speed);
    // Rate and channel count must survive, since the lengths and frequencies below are worked out
    // with them.
    ASSERT_EQ(slow.sampleRate, c.rate);
    ASSERT_EQ(slow.channels, c.channels);

    // Slowing 44100 frames to 0.7 gives 63000, give or take 1260; speed 1.5 shortens them to
    // 29400.
    const double expected = static_cast<double>(clip.frames()) / c.speed;
    EXPECT_NEAR(static_cast<double>(slow.frames()), expected, expected * 0.02);

    const auto heard = sorvanto::test::measureSound(slow.samples.data(), slow.frames(), c.channels, c.rate);
    // A sine crosses zero twice a period, so 880 crossings a second mean 440 Hz. Plain resampling
    // at 0.7 would lower that to 308 Hz, far outside the 8.8 Hz allowed.
    const double frequency = heard.crossingsPerSecond / 2;
    EXPECT_NEAR(frequency, c.frequency, c.frequency * 0.02);
    // Loud throughout and at the tone's level: stretched, not padded with silence or faded.
    EXPECT_NEAR(heard.loudSeconds, expected / c.rate, 0.03);
    EXPECT_NEAR(heard.rms, sorvanto::test::kHalfScaleSineRms, sorvanto::test::kHalfScaleSineRms * 0.1);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeStretch,
                         testing::Values(StretchCase{44100, 1, 440.0, 0.7}, StretchCase{22050, 1, 180.0, 0.7},
                                         StretchCase{48000, 2, 300.0, 0.7},
                                         StretchCase{44100, 1, 440.0, 1.5}));

TEST(TimeStretchEdges, SpeedOneAndEmptyClipsAreCopiesAndANonPositiveSpeedIsRefused)
{
    const sorvanto::PcmClip clip = tone(0.2, 22050, 1, 200.0);
    // Equal sample for sample: at speed 1 even a rounding difference would fail.
    EXPECT_EQ(sorvanto::timeStretched(clip, 1.0).samples, clip.samples);
    const sorvanto::PcmClip empty{22050, 1, {}};
    EXPECT_TRUE(sorvanto::timeStretched(empty, 0.7).samples.empty());
    EXPECT_THROW(sorvanto::timeStretched(clip, 0.0), std::invalid_argument);
    // NaN is neither below nor equal to zero, so a check written as speed <= 0 would let it
    // through.
    EXPECT_THROW(sorvanto::timeStretched(clip, std::nan("")), std::invalid_argument);
}

} // namespace
