// Plays real MP3 clips through SinkAudioOutput into a PulseAudio null sink and listens to its monitor
// with parec. Runs under run_with_pulse.sh, which provides the private server.
//
// A null sink that has been idle renders ahead, so a stream may start a second or two late; the
// checks are on what was heard (how long, which pitch, how loud), never on when.

#include "platform/Mp3Decoder.h"
#include "platform/SinkAudioOutput.h"

#include "support/MediaTestSupport.h"
#include "support/PulseTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace sorvanto {
namespace {

using test::Capture;
using test::TempDir;

constexpr int kCaptureRate = 48000;
constexpr int kCaptureChannels = 2;

test::SoundMeasure measureCapture(const std::vector<std::int16_t>& samples)
{
    return test::measureSound(samples.data(), samples.size() / kCaptureChannels, kCaptureChannels,
                              kCaptureRate);
}

// The sink inputs the server has, one "index sink client driver format" line each.
QStringList sinkInputs()
{
    const auto listing = test::PrivateServer::pactl("list short sink-inputs");
    return listing ? QString::fromStdString(*listing).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                   : QStringList();
}

class SinkAudioOutputPulse : public ::testing::Test {
protected:
    SinkAudioOutputPulse()
    {
        QObject::connect(&out_, &AudioOutput::finished, [this] { ++finished_; });
        QObject::connect(&out_, &AudioOutput::failed, [this] { ++failed_; });
    }
    ~SinkAudioOutputPulse() override { EXPECT_EQ(failed_, 0); }

    std::shared_ptr<const PcmClip> tone(double seconds, int rate, int channels, double frequency,
                                        const char* lame)
    {
        const std::string name = "tone" + std::to_string(++clips_) + ".mp3";
        return std::make_shared<const PcmClip>(
            decodeMp3File(test::makeToneMp3(dir_, name, seconds, rate, channels, frequency, lame)));
    }
    std::size_t frames(const PcmClip& clip, double seconds) const
    {
        return static_cast<std::size_t>(seconds * clip.sampleRate);
    }
    double seconds(const PcmClip& clip, std::size_t frames) const
    {
        return static_cast<double>(frames) / clip.sampleRate;
    }
    // Runs the event loop until the output reports the end of what it plays.
    bool untilFinished(int timeoutMs = 10000)
    {
        const int before = finished_;
        return test::pumpUntil([&] { return finished_ > before; }, timeoutMs);
    }

    TempDir dir_;
    int clips_ = 0;
    SinkAudioOutput out_;
    int finished_ = 0;
    int failed_ = 0;
};

TEST_F(SinkAudioOutputPulse, PlaysAWholeClipIntoTheDefaultSink)
{
    const auto clip = tone(1.5, 44100, 2, 440, "-b 128");
    Capture capture(dir_.file("whole.raw"));
    ASSERT_TRUE(capture.started());

    QElapsedTimer timer;
    timer.start();
    out_.start(clip, 0);
    std::printf("start() returned after %.2f ms\n", static_cast<double>(timer.nsecsElapsed()) / 1e6);
    // The sound goes through the PulseAudio server, not past it.
    EXPECT_TRUE(test::pumpUntil([] { return !sinkInputs().isEmpty(); }, 5000, 100));

    std::size_t last = 0;
    bool monotonic = true;
    const int before = finished_;
    ASSERT_TRUE(test::pumpUntil(
        [&] {
            const std::size_t now = out_.position();
            monotonic = monotonic && now >= last;
            last = now;
            return finished_ > before;
        },
        10000));
    EXPECT_TRUE(monotonic);
    EXPECT_EQ(out_.position(), clip->frames());

    const test::SoundMeasure heard = measureCapture(capture.stop());
    EXPECT_NEAR(heard.loudSeconds, 1.5, 0.05);
    EXPECT_NEAR(heard.crossingsPerSecond, 880, 880 * 0.02);
    EXPECT_NEAR(heard.rms, test::kHalfScaleSineRms, test::kHalfScaleSineRms * 0.15);
}

TEST_F(SinkAudioOutputPulse, PlaysAMonoVoiceClipAtItsOwnRate)
{
    // The voice generator's format, converted to the stream's 48 kHz stereo on the way.
    const auto clip = tone(1.0, 22050, 1, 660, "-m m -b 64");
    Capture capture(dir_.file("mono.raw"));
    ASSERT_TRUE(capture.started());
    out_.start(clip, 0);
    ASSERT_TRUE(untilFinished());

    const test::SoundMeasure heard = measureCapture(capture.stop());
    EXPECT_NEAR(heard.loudSeconds, 1.0, 0.05);
    EXPECT_NEAR(heard.crossingsPerSecond, 1320, 1320 * 0.02); // a wrong rate would shift the pitch
}

TEST_F(SinkAudioOutputPulse, StopCutsTheSoundAndStartResumesWhereItStopped)
{
    const auto clip = tone(3.0, 44100, 2, 440, "-b 128");
    Capture capture(dir_.file("resume.raw"));
    ASSERT_TRUE(capture.started());
    out_.start(clip, 0);
    ASSERT_TRUE(test::pumpUntil([&] { return out_.position() >= frames(*clip, 0.8); }, 10000));
    out_.stop();
    const std::size_t stoppedAt = out_.position();
    EXPECT_GE(stoppedAt, frames(*clip, 0.8));
    EXPECT_LT(stoppedAt, frames(*clip, 1.5));
    test::pump(500);
    EXPECT_EQ(out_.position(), stoppedAt);
    EXPECT_EQ(finished_, 0); // a stop is not an end

    out_.start(clip, stoppedAt);
    ASSERT_TRUE(untilFinished());
    EXPECT_EQ(out_.position(), clip->frames());

    const test::SoundMeasure heard = measureCapture(capture.stop());
    ASSERT_EQ(heard.runSeconds.size(), 2u) << "played, silent while stopped, played the rest";
    // Heard before the stop is what position() said was played, and what the server still held; together
    // the two parts are the clip, with nothing skipped or heard twice.
    EXPECT_NEAR(heard.runSeconds[0], seconds(*clip, stoppedAt), 0.1);
    EXPECT_NEAR(heard.loudSeconds, 3.0, 0.1);
    EXPECT_NEAR(heard.crossingsPerSecond, 880, 880 * 0.02);
}

TEST_F(SinkAudioOutputPulse, StartWhilePlayingReplacesTheSound)
{
    const auto first = tone(3.0, 44100, 2, 440, "-b 128");
    const auto second = tone(1.0, 44100, 2, 660, "-b 128");
    Capture capture(dir_.file("replace.raw"));
    ASSERT_TRUE(capture.started());
    out_.start(first, 0);
    ASSERT_TRUE(test::pumpUntil([&] { return out_.position() >= frames(*first, 0.5); }, 10000));
    const double firstHeard = seconds(*first, out_.position());
    out_.start(second, 0);
    ASSERT_TRUE(untilFinished());
    EXPECT_EQ(finished_, 1); // the replaced clip's end is never reported
    EXPECT_EQ(out_.position(), second->frames());

    // Had the first clip gone on underneath, there would be 3 s of sound and a louder mix.
    const test::SoundMeasure heard = measureCapture(capture.stop());
    EXPECT_NEAR(heard.loudSeconds, firstHeard + 1.0, 0.12);
    const double expectedCrossings = (880 * firstHeard + 1320 * 1.0) / (firstHeard + 1.0);
    EXPECT_NEAR(heard.crossingsPerSecond, expectedCrossings, expectedCrossings * 0.03);
    EXPECT_NEAR(heard.rms, test::kHalfScaleSineRms, test::kHalfScaleSineRms * 0.15);
}

TEST_F(SinkAudioOutputPulse, KeepsOneStreamForEveryClip)
{
    const auto clip = tone(0.3, 22050, 1, 500, "-m m -b 64");
    QString stream;
    for (int selection = 0; selection < 5; ++selection) {
        SCOPED_TRACE(selection);
        out_.start(clip, 0);
        if (selection == 3) {
            test::pump(100);
            out_.start(clip, 0); // replaced while it plays
        }
        ASSERT_TRUE(untilFinished());
        const QStringList inputs = sinkInputs();
        ASSERT_EQ(inputs.size(), 1) << inputs.join(QLatin1Char('\n')).toStdString();
        const QString index = inputs[0].section(QLatin1Char('\t'), 0, 0);
        if (stream.isEmpty())
            stream = index;
        EXPECT_EQ(index, stream) << "a new stream for a new clip";
        test::pump(200); // idle between selections: the stream stays open all the same
    }
}

} // namespace
} // namespace sorvanto

int main(int argc, char** argv)
{
    if (std::getenv("PULSE_SERVER") == nullptr) {
        std::fprintf(stderr, "Run this through run_with_pulse.sh: it needs its own PulseAudio server.\n");
        return 1;
    }
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
