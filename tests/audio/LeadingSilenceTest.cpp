// Skipping the quiet a recording opens with: 10 ms are kept before the first sound at -50 dBFS, and a
// clip that is quiet throughout or starts speaking sooner is left alone.

#include "audio/LeadingSilence.h"
#include "audio/PcmClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace sorvanto {
namespace {

// `quietMs` of low noise at `quietLevel`, then 100 ms of a 440 Hz tone at half scale, in `channels`
// channels of which only the last carries anything.
PcmClip quietThenTone(int rate, int channels, int quietMs, int quietLevel)
{
    PcmClip clip;
    clip.sampleRate = rate;
    clip.channels = channels;
    const int quietFrames = rate * quietMs / 1000;
    const int toneFrames = rate / 10;
    clip.samples.assign(static_cast<std::size_t>((quietFrames + toneFrames) * channels), 0);
    for (int i = 0; i < quietFrames + toneFrames; ++i) {
        const double value =
            i < quietFrames ? (i % 2 == 0 ? quietLevel : -quietLevel)
                            : 16384 * std::sin(2 * std::numbers::pi * 440 * (i - quietFrames) / rate + 0.3);
        clip.samples[static_cast<std::size_t>(i * channels + channels - 1)] =
            static_cast<std::int16_t>(value);
    }
    return clip;
}

TEST(LeadingSilence, KeepsTenMillisecondsBeforeTheFirstSound)
{
    struct Case {
        const char* what;
        PcmClip clip;
        int keptLeadMs; // before the tone after the skip
    };
    const Case cases[] = {
        {"400 ms of silence", quietThenTone(22050, 1, 400, 0), 10},
        {"400 ms of room noise under -50 dBFS", quietThenTone(44100, 1, 400, 100), 10},
        {"stereo, sound in the second channel only", quietThenTone(48000, 2, 400, 0), 10},
        {"a lead of 5 ms stays", quietThenTone(22050, 1, 5, 0), 5},
        {"sound from the first frame", quietThenTone(22050, 1, 0, 0), 0},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t toneFrames = static_cast<std::size_t>(c.clip.sampleRate) / 10;
        const PcmClip before = c.clip;
        skipLeadingSilence(c.clip);
        const std::size_t lead = c.clip.frames() - toneFrames;
        EXPECT_EQ(lead, static_cast<std::size_t>(c.clip.sampleRate * c.keptLeadMs / 1000));
        // The tone itself is untouched.
        EXPECT_TRUE(
            std::equal(c.clip.samples.end() - static_cast<std::ptrdiff_t>(toneFrames * c.clip.channels),
                       c.clip.samples.end(),
                       before.samples.end() - static_cast<std::ptrdiff_t>(toneFrames * c.clip.channels)));
    }
}

TEST(LeadingSilence, LeavesAClipThatIsQuietThroughout)
{
    PcmClip quiet;
    quiet.sampleRate = 22050;
    quiet.channels = 1;
    quiet.samples.assign(22050, 103); // just under -50 dBFS
    const PcmClip before = quiet;
    skipLeadingSilence(quiet);
    EXPECT_EQ(quiet.samples, before.samples);

    PcmClip empty;
    skipLeadingSilence(empty);
    EXPECT_TRUE(empty.samples.empty());
}

} // namespace
} // namespace sorvanto
