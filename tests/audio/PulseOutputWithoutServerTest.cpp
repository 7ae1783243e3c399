// The sound output where no sound can be had: no audio server at all. The main() below points
// PulseAudio clients at a socket that does not exist before Qt starts.

#include "audio/PulseOutput.h"

#include "support/MediaTestSupport.h"
#include "support/PulseTestSupport.h"
#include "support/RecordingAudioOutput.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <vector>

namespace sorvanto {
namespace {

std::shared_ptr<const PcmClip> silentClip(std::size_t frames)
{
    auto clip = std::make_shared<PcmClip>();
    clip->sampleRate = 22050;
    clip->channels = 1;
    clip->samples.assign(frames, 0);
    return clip;
}

TEST(PulseOutputWithoutServer, EveryStartReturnsAtOnceAndFails)
{
    PulseOutput out;
    int failed = 0;
    int finished = 0;
    QObject::connect(&out, &AudioOutput::failed, [&] { ++failed; });
    QObject::connect(&out, &AudioOutput::finished, [&] { ++finished; });
    const auto clip = silentClip(22050);
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        QElapsedTimer timer;
        timer.start();
        out.start(clip, 1000);
        // Even the first start, which loads libpulse and starts its thread, returns at once.
        EXPECT_LT(timer.elapsed(), 100 * test::kSanitizerSlowdown)
            << "a missing server must not hold up the window";
        EXPECT_EQ(out.position(), 1000u);
        EXPECT_TRUE(test::pumpUntil([&] { return failed == attempt + 1; }, 5000));
        EXPECT_EQ(out.position(), 1000u);
        out.stop();
        EXPECT_EQ(out.position(), 1000u);
    }
    EXPECT_EQ(finished, 0);

    // At the very end there is nothing to play, which needs no server.
    out.start(clip, clip->frames());
    EXPECT_TRUE(test::pumpUntil([&] { return finished == 1; }, 5000));
    EXPECT_EQ(out.position(), clip->frames());
    test::pump(300);
    EXPECT_EQ(failed, 3);
}

// Readied without a server, the output says nothing, whatever it tries meanwhile; the first start fails
// as it would have.
TEST(PulseOutputWithoutServer, PreparingSaysNothingAndTheFirstStartStillFails)
{
    PulseOutput out;
    int failed = 0;
    int finished = 0;
    QObject::connect(&out, &AudioOutput::failed, [&] { ++failed; });
    QObject::connect(&out, &AudioOutput::finished, [&] { ++finished; });
    QElapsedTimer timer;
    timer.start();
    out.prepare();
    EXPECT_LT(timer.elapsed(), 100 * test::kSanitizerSlowdown)
        << "a missing server must not hold up the window";
    test::pump(1500);
    EXPECT_EQ(failed, 0);
    out.start(silentClip(22050), 0);
    EXPECT_TRUE(test::pumpUntil([&] { return failed == 1; }, 5000));
    test::pump(300);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(finished, 0);
}

TEST(PulseOutputWithoutServer, OnlyTheNewestOfManyQuickStartsIsAnswered)
{
    PulseOutput out;
    int failed = 0;
    QObject::connect(&out, &AudioOutput::failed, [&] { ++failed; });
    const auto clip = silentClip(22050);
    for (std::size_t from = 0; from < 50; ++from)
        out.start(clip, from);
    EXPECT_TRUE(test::pumpUntil([&] { return failed > 0; }, 5000));
    test::pump(300);
    // Replaced starts are never reported on; the last one is, once.
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(out.position(), 49u);
}

// What the player can see after each call.
struct Seen {
    int finished = 0;
    int failed = 0;
    std::size_t position = 0;
    friend bool operator==(const Seen&, const Seen&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Seen& seen)
    {
        return out << "{finished " << seen.finished << ", failed " << seen.failed << ", at " << seen.position
                   << "}";
    }
};

// The window tests stand for a missing sound device with a recording output that refuses every start,
// so for the same calls it must report what this output reports without a server: each start failed
// where it was asked, a stop that keeps the place, and a start at the very end that is over at once.
TEST(PulseOutputWithoutServer, TheRecordingOutputRefusingStartsReportsWhatItReports)
{
    const auto clip = silentClip(22050);
    const auto run = [&](AudioOutput& out) {
        Seen seen;
        const QObject listener;
        QObject::connect(&out, &AudioOutput::finished, &listener, [&] { ++seen.finished; });
        QObject::connect(&out, &AudioOutput::failed, &listener, [&] { ++seen.failed; });
        std::vector<Seen> steps;
        const auto look = [&](int reports) {
            EXPECT_TRUE(test::pumpUntil([&] { return seen.finished + seen.failed == reports; }, 5000));
            test::pump(100); // and nothing more
            seen.position = out.position();
            steps.push_back(seen);
        };
        out.start(clip, 1000);
        look(1);
        out.stop();
        look(1);
        out.start(clip, 0);
        look(2);
        out.start(clip, clip->frames());
        look(3);
        return steps;
    };
    PulseOutput real;
    RecordingAudioOutput refusing;
    refusing.failStarts(true);
    const std::vector<Seen> expected{{0, 1, 1000}, {0, 1, 1000}, {0, 2, 0}, {1, 2, clip->frames()}};
    EXPECT_EQ(run(real), expected);
    EXPECT_EQ(run(refusing), expected);
}

} // namespace
} // namespace sorvanto

int main(int argc, char** argv)
{
    const sorvanto::test::TempDir nowhere;
    ::setenv("PULSE_SERVER", ("unix:" + nowhere.file("no-server-here")).c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", nowhere.path().c_str(), 1);
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
