// The recording output stands in for the sound card in every window test, so it must report what the
// real output reports, when the player can tell: the end of a clip, a refused start.

#include "support/RecordingAudioOutput.h"

#include <gtest/gtest.h>

namespace sorvanto {
namespace {

using Event = RecordingAudioOutput::Event;

std::shared_ptr<const PcmClip> clipOfFrames(std::size_t frames)
{
    auto clip = std::make_shared<PcmClip>();
    clip->sampleRate = 8000;
    clip->channels = 2;
    clip->samples.assign(frames * 2, 0);
    return clip;
}

struct Reports {
    explicit Reports(AudioOutput& out)
    {
        QObject::connect(&out, &AudioOutput::finished, [this] { ++finished; });
        QObject::connect(&out, &AudioOutput::failed, [this] { ++failed; });
    }
    int finished = 0;
    int failed = 0;
};

TEST(RecordingAudioOutput, PlaysUntilTheEndOrAStopAndRecordsEveryCall)
{
    RecordingAudioOutput out;
    const Reports reports(out);
    const auto clip = clipOfFrames(100);

    out.start(clip, 10);
    EXPECT_TRUE(out.isPlaying());
    EXPECT_EQ(out.position(), 10u);
    out.advance(50);
    EXPECT_EQ(out.position(), 60u);
    EXPECT_EQ(reports.finished, 0);
    out.advance(1000); // runs past the end: stops there, and says so
    EXPECT_EQ(out.position(), 100u);
    EXPECT_FALSE(out.isPlaying());
    EXPECT_EQ(reports.finished, 1);

    out.start(clip, 0);
    out.advance(30);
    out.stop(); // a stop is the caller's own doing: not reported
    EXPECT_FALSE(out.isPlaying());
    EXPECT_EQ(out.position(), 30u);
    out.advance(10); // a stopped clip does not move on
    out.finish();
    EXPECT_EQ(out.position(), 30u);
    EXPECT_EQ(reports.finished, 1);

    out.start(clip, 30);
    out.finish();
    EXPECT_EQ(out.position(), 100u);
    EXPECT_EQ(reports.finished, 2);

    const std::vector<Event> expected = {
        {Event::Kind::Start, clip, 10, true},
        {Event::Kind::Start, clip, 0, true},
        {Event::Kind::Stop, clip, 30, true},
        {Event::Kind::Start, clip, 30, true},
    };
    EXPECT_EQ(out.events(), expected);
    EXPECT_EQ(reports.failed, 0);
}

TEST(RecordingAudioOutput, RefusedAndEmptyStartsPlayNothing)
{
    RecordingAudioOutput out;
    const Reports reports(out);
    const auto clip = clipOfFrames(100);

    out.failStarts(true);
    out.start(clip, 40);
    EXPECT_EQ(reports.failed, 1);
    EXPECT_FALSE(out.isPlaying());
    EXPECT_EQ(out.position(), 40u);
    out.advance(10);
    EXPECT_EQ(out.position(), 40u);

    out.failStarts(false);
    out.start(clip, 100); // at the end: fine, but there is nothing to hear
    EXPECT_FALSE(out.isPlaying());
    EXPECT_EQ(reports.finished, 1);
    out.start(clip, 500); // past the end is held to it
    EXPECT_EQ(out.position(), 100u);
    out.start(nullptr, 0);
    EXPECT_FALSE(out.isPlaying());
    EXPECT_EQ(reports.failed, 2);

    ASSERT_EQ(out.events().size(), 4u);
    EXPECT_FALSE(out.events()[0].accepted);
    EXPECT_TRUE(out.events()[1].accepted);
    EXPECT_EQ(out.events()[2].frame, 500u); // recorded as asked
    EXPECT_FALSE(out.events()[3].accepted);
}

} // namespace
} // namespace sorvanto
