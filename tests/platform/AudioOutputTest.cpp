/*
 * Checks the recording output on its own first, since tests that substitute it rely on its account
 * of what was played, and then the factory that puts it in place of the real one. Time passes in
 * the recorder only when a test calls advance or finish, so positions are exact and no sound
 * device or waiting is involved. The factory is shared state: it stays set until it is reset with
 * null.
 */
#include "platform/AudioOutput.h"
#include "platform/RecordingAudioOutput.h"
#include "platform/SinkAudioOutput.h"

#include <gtest/gtest.h>

namespace sorvanto {
namespace {

using Event = RecordingAudioOutput::Event;

// Stereo, so 100 frames are 200 samples; the positions in these tests count frames, not samples.
std::shared_ptr<const PcmClip> clipOfFrames(std::size_t frames)
{
    auto clip = std::make_shared<PcmClip>();
    clip->sampleRate = 8000;
    clip->channels = 2;
    clip->samples.assign(frames * 2, 0);
    return clip;
}

TEST(RecordingAudioOutput, PlaysUntilTheEndOrAStopAndRecordsEveryCall)
{
    RecordingAudioOutput out;
    const auto clip = clipOfFrames(100);

    ASSERT_TRUE(out.start(clip, 10));
    EXPECT_TRUE(out.isPlaying());
    EXPECT_EQ(out.position(), 10u);
    out.advance(50);
    EXPECT_EQ(out.position(), 60u);
    EXPECT_TRUE(out.isPlaying());
    out.advance(1000); // runs past the end: stops there
    EXPECT_EQ(out.position(), 100u);
    EXPECT_FALSE(out.isPlaying());

    ASSERT_TRUE(out.start(clip, 0));
    out.advance(30);
    out.stop();
    EXPECT_FALSE(out.isPlaying());
    EXPECT_EQ(out.position(), 30u);
    out.advance(10); // a stopped clip does not move on
    // Neither call may move a stopped clip: a finish that ignored the stop would put the position
    // at 100 instead of 30.
    out.finish();
    EXPECT_EQ(out.position(), 30u);

    ASSERT_TRUE(out.start(clip, 30));
    out.finish();
    EXPECT_EQ(out.position(), 100u);
    EXPECT_FALSE(out.isPlaying());

    // Starts and stops are listed, advance and finish are not, nor is running into the end. A
    // Start carries the frame asked for, a Stop the frame reached, here 30.
    const std::vector<Event> expected = {
        {Event::Kind::Start, clip, 10, true},
        {Event::Kind::Start, clip, 0, true},
        {Event::Kind::Stop, clip, 30, true},
        {Event::Kind::Start, clip, 30, true},
    };
    EXPECT_EQ(out.events(), expected);
}

TEST(RecordingAudioOutput, RefusedAndEmptyStartsPlayNothing)
{
    RecordingAudioOutput out;
    const auto clip = clipOfFrames(100);

    out.failStarts(true);
    EXPECT_FALSE(out.start(clip, 40));
    EXPECT_FALSE(out.isPlaying());
    // Even a refused start moves the position to the frame asked for, and advance then leaves it
    // there.
    EXPECT_EQ(out.position(), 40u);
    out.advance(10);
    EXPECT_EQ(out.position(), 40u);

    out.failStarts(false);
    EXPECT_TRUE(out.start(clip, 100)); // at the end: fine, but there is nothing to hear
    EXPECT_FALSE(out.isPlaying());
    EXPECT_TRUE(out.start(clip, 500)); // past the end is held to it
    EXPECT_EQ(out.position(), 100u);
    EXPECT_FALSE(out.start(nullptr, 0));
    EXPECT_FALSE(out.isPlaying());

    // One event for each of the four starts, in order: refused, at the end, past the end, no clip.
    ASSERT_EQ(out.events().size(), 4u);
    EXPECT_FALSE(out.events()[0].accepted);
    EXPECT_TRUE(out.events()[1].accepted);
    EXPECT_EQ(out.events()[2].frame, 500u); // recorded as asked
    EXPECT_FALSE(out.events()[3].accepted);
}

TEST(AudioOutputFactory, SubstitutesOutputsUntilReset)
{
    auto recorder = std::make_shared<RecordingAudioOutput>();
    setAudioOutputFactory(RecordingAudioOutput::factoryFor(recorder));
    const auto clip = clipOfFrames(10);
    {
        const std::unique_ptr<AudioOutput> first = makeAudioOutput();
        // Two separate outputs on one recorder: the stop through second ends what first started at
        // frame 3.
        const std::unique_ptr<AudioOutput> second = makeAudioOutput();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(dynamic_cast<SinkAudioOutput*>(first.get()), nullptr);
        first->start(clip, 3);
        second->stop();
        EXPECT_EQ(second->position(), 3u); // both lead to the one recorder the test holds
    }
    // Counted after both outputs are gone, so destroying them must not record a stop of its own.
    EXPECT_EQ(recorder->events().size(), 2u);

    setAudioOutputFactory(nullptr);
    const std::unique_ptr<AudioOutput> real = makeAudioOutput();
    // With the factory reset, the real output is made again, and the recorder hears nothing of it.
    EXPECT_NE(dynamic_cast<SinkAudioOutput*>(real.get()), nullptr);
    EXPECT_EQ(recorder->events().size(), 2u);
}

} // namespace
} // namespace sorvanto
