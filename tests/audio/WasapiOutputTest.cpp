// Plays tones through WasapiOutput to the system's default sound device (under Wine, its PulseAudio
// driver into the test runner's null sink) and checks what the output reports: the end only once the
// device has played the last frame, the position where a stop left it, a new clip cutting the old one
// off, and failures without a device call.

#include "audio/WasapiOutput.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

namespace sorvanto {
namespace {

std::shared_ptr<const PcmClip> tone(double seconds, int rate, int channels, double frequency)
{
    auto clip = std::make_shared<PcmClip>();
    clip->sampleRate = rate;
    clip->channels = channels;
    const auto frames = static_cast<std::size_t>(seconds * rate);
    clip->samples.resize(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        const double phase = 2 * std::numbers::pi * frequency * static_cast<double>(i) / rate;
        for (int c = 0; c < channels; ++c)
            clip->samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                static_cast<std::int16_t>(16000 * std::sin(phase));
    }
    return clip;
}

bool pumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return true;
}

void pump(int ms)
{
    pumpUntil([] { return false; }, ms);
}

// A device's clock may round a few milliseconds either way; it cannot play a clip faster than that.
constexpr double kClockSlackSeconds = 0.03;

class WasapiOutputTest : public ::testing::Test {
protected:
    WasapiOutputTest()
    {
        QObject::connect(&out_, &AudioOutput::finished, [this] { ++finished_; });
        QObject::connect(&out_, &AudioOutput::failed, [this] { ++failed_; });
    }

    // Seconds from now until the output reports the end; negative when it does not within 10 s.
    double secondsUntilFinished()
    {
        QElapsedTimer timer;
        timer.start();
        const int before = finished_;
        if (!pumpUntil([&] { return finished_ > before; }, 10000))
            return -1;
        return static_cast<double>(timer.nsecsElapsed()) / 1e9;
    }

    WasapiOutput out_;
    int finished_ = 0;
    int failed_ = 0;
};

TEST_F(WasapiOutputTest, PlaysEachClipAtItsOwnRateToItsLastFrame)
{
    struct Case {
        double seconds;
        int rate;
        int channels;
    };
    // The voices' format, then a change of rate each time: the stream follows every clip.
    for (const Case c :
         {Case{0.6, 22050, 1}, Case{0.5, 44100, 2}, Case{0.4, 48000, 2}, Case{0.3, 22050, 1}}) {
        SCOPED_TRACE(c.rate);
        const auto clip = tone(c.seconds, c.rate, c.channels, 440);
        QElapsedTimer timer;
        timer.start();
        out_.start(clip, 0);
        std::size_t last = 0;
        bool monotonic = true;
        const int before = finished_;
        ASSERT_TRUE(pumpUntil(
            [&] {
                const std::size_t now = out_.position();
                monotonic = monotonic && now >= last && now <= clip->frames();
                last = now;
                return finished_ > before;
            },
            10000));
        const double took = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        // The end comes from what the device played, never from the last buffer handed to it.
        EXPECT_GE(took, c.seconds - kClockSlackSeconds);
        EXPECT_TRUE(monotonic);
        EXPECT_EQ(out_.position(), clip->frames());
    }
    EXPECT_EQ(failed_, 0);
}

TEST_F(WasapiOutputTest, StopKeepsWhereItWasHeardAndStartPlaysOnFromThere)
{
    const auto clip = tone(2.0, 22050, 1, 440);
    out_.start(clip, 0);
    pump(600);
    out_.stop();
    const std::size_t stoppedAt = out_.position();
    EXPECT_GT(stoppedAt, 0u);
    EXPECT_LT(stoppedAt, clip->frames());
    pump(400);
    EXPECT_EQ(out_.position(), stoppedAt);
    EXPECT_EQ(finished_, 0) << "a stopped clip has no end to report";

    out_.start(clip, stoppedAt);
    const double rest = static_cast<double>(clip->frames() - stoppedAt) / clip->sampleRate;
    const double took = secondsUntilFinished();
    EXPECT_GE(took, rest - kClockSlackSeconds);
    EXPECT_EQ(out_.position(), clip->frames());
    EXPECT_EQ(failed_, 0);
}

TEST_F(WasapiOutputTest, ANewClipCutsTheOldOneOffAndOnlyItsEndIsReported)
{
    const auto longClip = tone(3.0, 22050, 1, 440);
    const auto shortClip = tone(0.3, 22050, 1, 660);
    out_.start(longClip, 0);
    pump(400);
    EXPECT_GT(out_.position(), 0u);
    out_.start(shortClip, 0);
    EXPECT_EQ(out_.position(), 0u) << "the position is the new clip's";
    const double took = secondsUntilFinished();
    EXPECT_GE(took, 0.3 - kClockSlackSeconds);
    EXPECT_LT(took, 2.0) << "the long clip's rest was played first";
    EXPECT_EQ(out_.position(), shortClip->frames());
    pump(500);
    EXPECT_EQ(finished_, 1);
    EXPECT_EQ(failed_, 0);
}

TEST_F(WasapiOutputTest, WhatCannotBePlayedFailsAndAStartAtTheEndFinishesAtOnce)
{
    auto noRate = std::make_shared<PcmClip>(*tone(0.1, 22050, 1, 440));
    noRate->sampleRate = 0;
    auto threeChannels = std::make_shared<PcmClip>(*tone(0.1, 22050, 1, 440));
    threeChannels->channels = 3;
    int expectedFailures = 0;
    for (const std::shared_ptr<const PcmClip>& clip :
         {std::shared_ptr<const PcmClip>(), std::shared_ptr<const PcmClip>(noRate),
          std::shared_ptr<const PcmClip>(threeChannels)}) {
        out_.start(clip, 0);
        ++expectedFailures;
        EXPECT_TRUE(pumpUntil([&] { return failed_ == expectedFailures; }, 5000));
    }
    EXPECT_EQ(finished_, 0);

    const auto clip = tone(0.5, 22050, 1, 440);
    out_.start(clip, clip->frames());
    EXPECT_TRUE(pumpUntil([&] { return finished_ == 1; }, 5000));
    EXPECT_EQ(out_.position(), clip->frames());
    pump(200);
    EXPECT_EQ(failed_, expectedFailures);
    EXPECT_EQ(finished_, 1);
}

TEST(WasapiOutputLife, GoesAtOnceWhilePlayingAndNothingReachesTheGuiThreadAfter)
{
    int reports = 0;
    {
        WasapiOutput out;
        QObject::connect(&out, &AudioOutput::finished, [&] { ++reports; });
        QObject::connect(&out, &AudioOutput::failed, [&] { ++reports; });
        out.start(tone(2.0, 44100, 2, 440), 0);
        pump(300);
    }
    pump(300);
    EXPECT_EQ(reports, 0);
}

} // namespace
} // namespace sorvanto

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
