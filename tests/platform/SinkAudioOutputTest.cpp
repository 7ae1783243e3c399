// The sound card output where no sound can be had: no audio server at all. The main() below points
// PulseAudio clients at a socket that does not exist before Qt starts.

#include "platform/SinkAudioOutput.h"

#include "MediaTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace sorvanto {
namespace {

// Covers two things that need no sound card: how the output answers when there is no device to
// play on, and how a clip is converted to another sample rate and channel count. Clips are built
// in memory, so nothing is decoded from disk. The output test depends on the environment main()
// sets up, while the conversion tests only compare frame counts and sample values.
std::shared_ptr<const PcmClip> silentClip(std::size_t frames)
{
    auto clip = std::make_shared<PcmClip>();
    clip->sampleRate = 22050;
    clip->channels = 1;
    clip->samples.assign(frames, 0);
    return clip;
}

TEST(SinkAudioOutputWithoutServer, StartReturnsFalseQuicklyAndPlaysNothing)
{
    SinkAudioOutput out;
    const auto clip = silentClip(22050);
    // The same output object goes through three rounds, so a refused start() and the stop() after
    // it must not change how the next start() answers.
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(out.start(clip, 1000));
        EXPECT_LT(timer.elapsed(), 1500) << "a missing server must not hold up the window";
        EXPECT_FALSE(out.isPlaying());
        // A refused start still takes over the requested offset: the position reads 1000, not 0,
        // and stop() does not rewind it.
        EXPECT_EQ(out.position(), 1000u);
        out.stop();
        EXPECT_EQ(out.position(), 1000u);
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(out.start(nullptr, 0));
    // At the very end there is nothing to play, which needs no device.
    EXPECT_TRUE(out.start(clip, clip->frames()));
    EXPECT_FALSE(out.isPlaying());
}

PcmClip makeClip(int rate, int channels, std::vector<std::int16_t> samples)
{
    PcmClip clip;
    clip.sampleRate = rate;
    clip.channels = channels;
    clip.samples = std::move(samples);
    return clip;
}

TEST(ConvertClip, MapsChannelsAndResamplesLinearly)
{
    struct Case {
        const char* what;
        PcmClip in;
        int rate;
        int channels;
        std::vector<std::int16_t> expected;
    };
    // Samples are interleaved. Halves go down here: (-200 - 401) / 2 = -300.5 gives -301, and the
    // midpoint of 32767 and -32768, -0.5, gives -1. At double rate, output frame 7 falls at input
    // position 3.5, past the last frame, so 3000 is held.
    const Case cases[] = {
        {"mono to stereo copies",
         makeClip(8000, 1, {0, 1000, -2000}),
         8000,
         2,
         {0, 0, 1000, 1000, -2000, -2000}},
        {"stereo to mono averages", makeClip(8000, 2, {100, 300, -200, -401}), 8000, 1, {200, -301}},
        {"stereo to four channels leaves the rest silent", makeClip(8000, 2, {1, 2}), 8000, 4, {1, 2, 0, 0}},
        {"double rate interpolates",
         makeClip(8000, 1, {0, 1000, 2000, 3000}),
         16000,
         1,
         {0, 500, 1000, 1500, 2000, 2500, 3000, 3000}},
        {"half rate takes every other frame", makeClip(16000, 1, {0, 1, 2, 3, 4, 5}), 8000, 1, {0, 2, 4}},
        {"full scale stays in range",
         makeClip(8000, 1, {32767, -32768}),
         16000,
         1,
         {32767, -1, -32768, -32768}},
        {"empty stays empty", makeClip(8000, 1, {}), 16000, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PcmClip out = convertClip(c.in, c.rate, c.channels);
        EXPECT_EQ(out.sampleRate, c.rate);
        EXPECT_EQ(out.channels, c.channels);
        EXPECT_EQ(out.samples, c.expected);
    }
}

TEST(ConvertClip, KeepsTheDurationAcrossCommonRates)
{
    // 4800 frames at 48000 Hz last 0.1 s, which is 4410 frames at 44100 Hz. The vector holds two
    // samples per frame.
    const PcmClip in = makeClip(48000, 2, std::vector<std::int16_t>(4800 * 2, 7));
    const PcmClip out = convertClip(in, 44100, 2);
    EXPECT_EQ(out.frames(), 4410u);
    const PcmClip odd = convertClip(makeClip(22050, 1, std::vector<std::int16_t>(1001, 7)), 48000, 1);
    EXPECT_EQ(odd.frames(), 2180u); // 1001 * 48000 / 22050 = 2179.05, rounded up so no sample is lost
}

} // namespace
} // namespace sorvanto

int main(int argc, char** argv)
{
    // Declared before the application object, so it is destroyed after it.
    const sorvanto::test::TempDir nowhere;
    ::setenv("PULSE_SERVER", ("unix:" + nowhere.file("no-server-here")).c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", nowhere.path().c_str(), 1);
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
