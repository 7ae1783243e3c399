// Plays real MP3 clips through PulseOutput into a PulseAudio null sink and listens to its monitor
// with parec. Runs under run_with_pulse.sh, which provides the private server.
//
// A null sink that has been idle renders ahead, so a stream may start a second or two late; the
// checks are on what was heard (how long, which pitch, how loud), never on when.

#include "audio/PulseOutput.h"
#include "audio/Mp3Decoder.h"

#include "support/MediaTestSupport.h"
#include "support/PulseTestSupport.h"
#include "support/RecordingAudioOutput.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <optional>
#include <ostream>

namespace sorvanto {
namespace {

using test::Capture;
using test::sinkInputs;
using test::TempDir;

constexpr int kCaptureRate = 48000;
constexpr int kCaptureChannels = 2;

test::SoundMeasure measureCapture(const std::vector<std::int16_t>& samples)
{
    return test::measureSound(samples.data(), samples.size() / kCaptureChannels, kCaptureChannels,
                              kCaptureRate);
}

// A sine at half of full scale, 48 kHz stereo: the null sink's own format, so stream frames are the
// capture's frames and a tone's half cycles keep their length exactly. Silent from frame `gapFrom` for
// `gapFrames` frames.
std::shared_ptr<const PcmClip> sineClip(double seconds, double frequency, std::size_t gapFrom = 0,
                                        std::size_t gapFrames = 0)
{
    auto clip = std::make_shared<PcmClip>();
    clip->sampleRate = kCaptureRate;
    clip->channels = kCaptureChannels;
    const auto frames = static_cast<std::size_t>(seconds * kCaptureRate);
    clip->samples.resize(frames * kCaptureChannels);
    for (std::size_t i = 0; i < frames; ++i) {
        const bool silent = i >= gapFrom && i < gapFrom + gapFrames;
        const auto v = static_cast<std::int16_t>(
            silent
                ? 0
                : 16384 * std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / kCaptureRate));
        clip->samples[2 * i] = v;
        clip->samples[2 * i + 1] = v;
    }
    return clip;
}

// A capture of one tone with a silent gap in it, then a second tone, told apart by the length of each
// half cycle (between swings past a tenth of full scale either way): where the first tone resumes
// after its gap and where it was last heard before the second, where the second starts (the first of
// four of its half cycles in a row) and ends, and how many half cycles of the first come after the
// second started. A half cycle of neither length (a seam, two tones mixed) counts as neither.
//
// Lengths are measured from the gap, not from the first tone's start: a null sink's monitor can miss
// the first milliseconds of a sound that starts from silence (what the sink rewinds to play it at
// once was sent to the monitor already, as silence, and the monitor keeps time).
struct ToneSwitch {
    std::optional<std::size_t> firstResumes;
    std::size_t firstEnds = 0;
    std::optional<std::size_t> secondStarts;
    std::size_t secondEnds = 0;
    int firstAfterSecond = 0;
};

ToneSwitch toneSwitch(const std::vector<std::int16_t>& samples, double firstFrequency, double secondFrequency)
{
    constexpr int kSwing = 3277;
    constexpr std::size_t kGap = kCaptureRate / 100;
    const auto isHalfCycleOf = [](std::size_t length, double frequency) {
        const double expected = kCaptureRate / frequency / 2;
        return std::abs(static_cast<double>(length) - expected) <= expected * 0.1;
    };
    ToneSwitch result;
    bool firstHeard = false;
    int side = 0;
    std::size_t lastCrossing = 0;
    std::size_t secondRunStart = 0;
    int secondInARow = 0;
    for (std::size_t frame = 0; frame < samples.size() / kCaptureChannels; ++frame) {
        const int v = samples[frame * kCaptureChannels];
        const int now = v > kSwing ? 1 : v < -kSwing ? -1 : side;
        if (now == side)
            continue;
        if (side != 0) {
            const std::size_t length = frame - lastCrossing;
            if (isHalfCycleOf(length, firstFrequency)) {
                firstHeard = true;
                if (result.secondStarts)
                    ++result.firstAfterSecond;
                else
                    result.firstEnds = frame;
                secondInARow = 0;
            } else if (isHalfCycleOf(length, secondFrequency)) {
                if (secondInARow++ == 0)
                    secondRunStart = lastCrossing;
                if (secondInARow == 4 && !result.secondStarts)
                    result.secondStarts = secondRunStart;
                result.secondEnds = frame;
            } else {
                if (length >= kGap && firstHeard && !result.firstResumes)
                    result.firstResumes = frame;
                secondInARow = 0;
            }
        }
        side = now;
        lastCrossing = frame;
    }
    return result;
}

// The state the server gives the null sink: "RUNNING", "IDLE" or "SUSPENDED".
QString sinkState()
{
    const auto listing = test::PrivateServer::pactl("list short sinks");
    if (!listing)
        return {};
    for (const QString& line : QString::fromStdString(*listing).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (line.section(QLatin1Char('\t'), 1, 1) == QString::fromStdString(test::pulseTestSink()))
            return line.section(QLatin1Char('\t'), -1).trimmed();
    return {};
}

// For its lifetime the server suspends a sink that nothing has played into for a second, as desktops
// set it up to save power.
class SuspendOnIdle {
public:
    SuspendOnIdle()
    {
        if (const auto index = test::PrivateServer::pactl("load-module module-suspend-on-idle timeout=1"))
            module_ = QString::fromStdString(*index).trimmed();
    }
    SuspendOnIdle(const SuspendOnIdle&) = delete;
    SuspendOnIdle& operator=(const SuspendOnIdle&) = delete;
    ~SuspendOnIdle()
    {
        if (!module_.isEmpty())
            test::PrivateServer::pactl("unload-module " + module_.toStdString());
    }
    bool loaded() const { return !module_.isEmpty(); }

private:
    QString module_;
};

class PulseOutputTest : public ::testing::Test {
protected:
    PulseOutputTest()
    {
        QObject::connect(&out_, &AudioOutput::finished, [this] { ++finished_; });
        QObject::connect(&out_, &AudioOutput::failed, [this] { ++failed_; });
    }
    ~PulseOutputTest() override { EXPECT_EQ(failed_, 0); }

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
    PulseOutput out_;
    int finished_ = 0;
    int failed_ = 0;
};

bool libpulseLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/libpulse.so");
}

// First of this file's tests, so that nothing has played in this process yet.
TEST_F(PulseOutputTest, LoadsLibpulseWithTheFirstSoundAndNotBefore)
{
    ASSERT_FALSE(libpulseLoaded());
    out_.start(tone(0.3, 44100, 2, 440, "-b 128"), 0);
    ASSERT_TRUE(untilFinished());
    EXPECT_EQ(failed_, 0);
    EXPECT_TRUE(libpulseLoaded());
}

TEST_F(PulseOutputTest, PlaysAWholeClipIntoTheDefaultSink)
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

TEST_F(PulseOutputTest, PlaysAMonoVoiceClipAtItsOwnRate)
{
    // The voice generator's format: the stream takes the clip's rate, the server converts it to the sink's.
    const auto clip = tone(1.0, 22050, 1, 660, "-m m -b 64");
    Capture capture(dir_.file("mono.raw"));
    ASSERT_TRUE(capture.started());
    out_.start(clip, 0);
    ASSERT_TRUE(untilFinished());

    const test::SoundMeasure heard = measureCapture(capture.stop());
    EXPECT_NEAR(heard.loudSeconds, 1.0, 0.05);
    EXPECT_NEAR(heard.crossingsPerSecond, 1320, 1320 * 0.02); // a wrong rate would shift the pitch
}

TEST_F(PulseOutputTest, StopCutsTheSoundAndStartResumesWhereItStopped)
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

TEST_F(PulseOutputTest, StartWhilePlayingReplacesTheSound)
{
    const auto first = tone(3.0, 44100, 2, 440, "-b 128");
    const auto second = tone(1.0, 22050, 1, 660, "-m m -b 64"); // heard at its pitch after the rate change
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

TEST_F(PulseOutputTest, ANewClipCutsTheOldOneOffWhereItWasHeard)
{
    // What the server already held of the old tone is flushed, not played before the new clip: after
    // the switch only what the sink itself had taken of it is heard, and never any of it after the new
    // clip's first sample. Without the flush every switch would let the server's queue (some 45 ms)
    // play out first; a loaded machine can delay the odd switch as much, so the best of three counts.
    constexpr double kOld = 440;
    constexpr double kNew = 1000;
    constexpr std::size_t kGapFrom = kCaptureRate / 10;
    constexpr std::size_t kGapFrames = kCaptureRate / 40;
    const auto first = sineClip(3.0, kOld, kGapFrom, kGapFrames);
    const auto second = sineClip(0.3, kNew);
    double best = 1e9;
    for (int trial = 0; trial < 3; ++trial) {
        SCOPED_TRACE(trial);
        Capture capture(dir_.file("flush.raw"));
        ASSERT_TRUE(capture.started());
        out_.start(first, 0);
        ASSERT_TRUE(test::pumpUntil([&] { return out_.position() >= frames(*first, 0.5); }, 10000));
        const std::size_t switchedAt = out_.position();
        out_.start(second, 0);
        ASSERT_TRUE(untilFinished());

        const ToneSwitch heard = toneSwitch(capture.stop(), kOld, kNew);
        ASSERT_TRUE(heard.firstResumes && heard.secondStarts);
        EXPECT_EQ(heard.firstAfterSecond, 0);
        // Nothing of the new clip is lost at the seam. Should the new clip come after a moment of
        // silence, the monitor shows that silence and misses as much of the clip's start: the two
        // together are the clip's length.
        const double seamToEnd = seconds(*second, heard.secondEnds - heard.firstEnds);
        EXPECT_GT(seamToEnd, 0.3 - 0.003) << "the new clip cut short";
        const std::size_t oldHeard = kGapFrom + kGapFrames + (heard.firstEnds - *heard.firstResumes);
        const double afterSwitchMs = 1000.0 * (seconds(*first, oldHeard) - seconds(*first, switchedAt));
        std::printf("the old clip was cut off at %.1f ms, %.1f ms after the switch\n",
                    1000.0 * seconds(*first, oldHeard), afterSwitchMs);
        EXPECT_GT(afterSwitchMs, -5) << "a position ahead of what was heard";
        best = std::min(best, afterSwitchMs);
    }
    EXPECT_LT(best, 20);
}

TEST_F(PulseOutputTest, KeepsOneStreamForEveryClipWhateverItsRate)
{
    const std::shared_ptr<const PcmClip> clips[] = {tone(0.3, 22050, 1, 500, "-m m -b 64"),
                                                    tone(0.3, 44100, 2, 500, "-b 128")};
    QString stream;
    for (int selection = 0; selection < 5; ++selection) {
        SCOPED_TRACE(selection);
        const auto& clip = clips[selection % 2];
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

// What the player can see of an output after a call: the ends and failures reported so far, and
// whether it stands at the clip's end.
struct Seen {
    int finished = 0;
    int failed = 0;
    bool atEnd = false;
    friend bool operator==(const Seen&, const Seen&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Seen& seen)
    {
        return out << "{finished " << seen.finished << ", failed " << seen.failed
                   << (seen.atEnd ? ", at the end}" : "}");
    }
};

// The same calls on `out`; `playToTheEnd` lets what was started play out, given what was seen so far.
std::vector<Seen> contractRun(AudioOutput& out, const std::shared_ptr<const PcmClip>& clip,
                              const std::function<void(const Seen&)>& playToTheEnd)
{
    Seen seen;
    const QObject listener; // ends both connections with this run
    QObject::connect(&out, &AudioOutput::finished, &listener, [&] { ++seen.finished; });
    QObject::connect(&out, &AudioOutput::failed, &listener, [&] { ++seen.failed; });
    std::vector<Seen> steps;
    const auto look = [&] {
        test::pump(300); // whatever the output has to report, it has reported by now
        seen.atEnd = out.position() == clip->frames();
        steps.push_back(seen);
    };
    out.start(clip, 1000);
    playToTheEnd(seen);
    look();
    out.start(clip, 1000);
    out.stop(); // the caller's own doing: not reported, and it stays where it was
    look();
    out.start(clip, clip->frames()); // nothing to hear: over at once
    look();
    out.start(clip, clip->frames() + 500); // held to the end
    look();
    out.start(nullptr, 0);
    look();
    return steps;
}

// Every window test plays into the recording output in place of this one, so the two must report the
// same things for the same calls.
TEST_F(PulseOutputTest, TheRecordingOutputReportsWhatItReports)
{
    const auto clip = tone(0.3, 44100, 2, 440, "-b 128");
    PulseOutput real;
    const std::vector<Seen> heard = contractRun(real, clip, [](const Seen& seen) {
        EXPECT_TRUE(test::pumpUntil([&] { return seen.finished == 1; }, 10000));
    });
    RecordingAudioOutput recording;
    const std::vector<Seen> recorded = contractRun(recording, clip, [&](const Seen&) { recording.finish(); });

    const std::vector<Seen> expected{{1, 0, true}, {1, 0, false}, {2, 0, true}, {3, 0, true}, {3, 1, false}};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(recorded, expected);
}

TEST_F(PulseOutputTest, LetsTheSoundDeviceSleepOnceAClipIsOverAndWakesItForTheNext)
{
    const SuspendOnIdle suspend;
    ASSERT_TRUE(suspend.loaded());
    const auto isSuspended = [] { return sinkState() == QLatin1String("SUSPENDED"); };

    // A voice played to its end.
    out_.start(tone(0.6, 22050, 1, 500, "-m m -b 64"), 0);
    ASSERT_TRUE(untilFinished());
    EXPECT_TRUE(test::pumpUntil(isSuspended, 3000, 100)) << sinkState().toStdString();

    // A clip stopped while it plays.
    const auto clip = tone(4.0, 44100, 2, 440, "-b 128");
    out_.start(clip, 0);
    ASSERT_TRUE(test::pumpUntil([&] { return out_.position() >= frames(*clip, 0.3); }, 10000));
    EXPECT_EQ(sinkState(), QLatin1String("RUNNING"));
    out_.stop();
    EXPECT_TRUE(test::pumpUntil(isSuspended, 3000, 100)) << sinkState().toStdString();

    // The next start wakes the sink itself (nothing else listens to it yet), and is heard: what plays
    // after the recorder has started is the rest of the clip.
    out_.start(clip, 0);
    EXPECT_TRUE(test::pumpUntil([] { return sinkState() == QLatin1String("RUNNING"); }, 1000, 20))
        << sinkState().toStdString();
    Capture capture(dir_.file("woken.raw"));
    ASSERT_TRUE(capture.started());
    const std::size_t heardBefore = out_.position();
    ASSERT_LT(heardBefore, frames(*clip, 3.0)) << "the recorder took too long to start";
    ASSERT_TRUE(untilFinished());
    const test::SoundMeasure heard = measureCapture(capture.stop());
    EXPECT_NEAR(heard.loudSeconds, seconds(*clip, clip->frames() - heardBefore), 0.15);
    // The tone (a loaded machine may let the stream run dry for a moment, which adds a broken cycle).
    EXPECT_NEAR(heard.crossingsPerSecond, 880, 880 * 0.05);
    EXPECT_TRUE(test::pumpUntil(isSuspended, 3000, 100)) << sinkState().toStdString();
}

// A stream opened by the first clip on a sink that has gone to sleep is heard only once the sink has
// woken at its longest latency, two seconds on a null sink. One opened beforehand, corked so that the
// sink sleeps on, plays the clip at once.
TEST_F(PulseOutputTest, APreparedStreamLetsTheSinkSleepAndIsHeardAtOnce)
{
    const SuspendOnIdle suspend;
    ASSERT_TRUE(suspend.loaded());
    const auto isSuspended = [] { return sinkState() == QLatin1String("SUSPENDED"); };
    const auto clip = tone(1.0, 22050, 1, 500, "-m m -b 64");
    ASSERT_TRUE(test::pumpUntil(isSuspended, 5000, 50)) << sinkState().toStdString();
    out_.prepare();
    ASSERT_TRUE(test::pumpUntil([] { return sinkInputs().size() == 1; }, 5000, 50));
    test::pump(1500);
    EXPECT_TRUE(isSuspended()) << sinkState().toStdString();

    QElapsedTimer timer;
    timer.start();
    out_.start(clip, 0);
    ASSERT_TRUE(untilFinished());
    // Three seconds with a stream opened by the start; a loaded machine adds a little to the one.
    EXPECT_LT(timer.elapsed(), 1000 + 700);
    EXPECT_EQ(out_.position(), clip->frames());
}

// The server run_with_pulse.sh started, stopped (SIGSTOP) for the guard's lifetime: it answers
// nothing, as a server starved of CPU or held in a debugger.
class StalledServer {
public:
    StalledServer()
    {
        QFile file(QString::fromLocal8Bit(std::getenv("XDG_RUNTIME_DIR")) + QStringLiteral("/pulse/pid"));
        if (file.open(QIODevice::ReadOnly))
            pid_ = static_cast<pid_t>(file.readAll().trimmed().toLong());
        if (pid_ > 0 && ::kill(pid_, SIGSTOP) != 0)
            pid_ = 0;
    }
    StalledServer(const StalledServer&) = delete;
    StalledServer& operator=(const StalledServer&) = delete;
    ~StalledServer()
    {
        if (pid_ > 0)
            ::kill(pid_, SIGCONT);
    }
    bool stalled() const { return pid_ > 0; }

private:
    pid_t pid_ = 0;
};

// A server that stops answering for longer than the output waits gets, once it answers again, no stream
// that keeps its sink running on silence: the sink sleeps within the idle timeout, whether the stall
// came while a clip played or while the stream was idle and clips were started during it. The next
// start is heard again.
TEST_F(PulseOutputTest, AStalledServerIsLeftNoRunningStreamOnceItAnswersAgain)
{
    const SuspendOnIdle suspend;
    ASSERT_TRUE(suspend.loaded());
    const auto isSuspended = [] { return sinkState() == QLatin1String("SUSPENDED"); };
    const auto clip = tone(4.0, 44100, 2, 440, "-b 128");

    struct Stall {
        const char* when;
        bool playing; // a clip plays when the server stops answering
        int starts;   // clips started while it does not answer
    };
    for (const Stall stall :
         {Stall{"while a clip plays", true, 0}, Stall{"while idle, three clips started", false, 3}}) {
        SCOPED_TRACE(stall.when);
        // A stream that has played: cut into, or played out and left to sleep.
        out_.start(clip, stall.playing ? 0 : clip->frames() - frames(*clip, 0.5));
        if (stall.playing) {
            ASSERT_TRUE(test::pumpUntil([&] { return out_.position() >= frames(*clip, 0.3); }, 10000));
        } else {
            ASSERT_TRUE(untilFinished());
            ASSERT_TRUE(test::pumpUntil(isSuspended, 5000, 100)) << sinkState().toStdString();
        }
        const int finishedBefore = finished_;
        const int failedBefore = failed_;
        {
            const StalledServer stalled;
            ASSERT_TRUE(stalled.stalled());
            for (int i = 0; i < stall.starts; ++i) {
                out_.start(clip, static_cast<std::size_t>(i) * 1000);
                test::pump(200);
            }
            test::pump(5000);
            // The run that was cut short is reported: heard in part, or not at all.
            EXPECT_EQ(finished_ - finishedBefore, stall.playing ? 1 : 0);
            EXPECT_EQ(failed_ - failedBefore, stall.playing ? 0 : 1);
        }
        failed_ = failedBefore;
        EXPECT_TRUE(test::pumpUntil(isSuspended, 5000, 100))
            << sinkState().toStdString() << "\n"
            << sinkInputs().join(QLatin1Char('\n')).toStdString();
    }

    out_.start(clip, 0);
    EXPECT_TRUE(test::pumpUntil([&] { return out_.position() >= frames(*clip, 0.3); }, 10000));
    out_.stop();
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
