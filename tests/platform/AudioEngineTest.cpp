// The engine's states against the recording output: what each operation does to the state, the
// position and the output, and that nothing reaches for the sound system before the first play.

#include "platform/AudioEngine.h"
#include "platform/AudioOutput.h"
#include "support/RecordingAudioOutput.h"

#include <gtest/gtest.h>

namespace sorvanto {
namespace {

using Event = RecordingAudioOutput::Event;
using State = AudioEngine::State;

// Shared setup: each test gets its own recorder, its own count of outputs made and a silent mono
// clip of 1000 frames. With one channel a frame is one sample, so the end of the clip is frame
// 1000 in all the expectations below.
class AudioEngineTest : public ::testing::Test {
protected:
    AudioEngineTest()
    {
        // The count goes up when an output is asked for, not when the factory is set, which is how
        // a test can tell that nothing has been made yet. Each output made leads to the one
        // recorder_.
        setAudioOutputFactory([this]() -> std::unique_ptr<AudioOutput> {
            ++outputsMade_;
            return RecordingAudioOutput::factoryFor(recorder_)();
        });
        auto clip = std::make_shared<PcmClip>();
        clip->sampleRate = 1000;
        clip->channels = 1;
        clip->samples.assign(1000, 0);
        clip_ = clip;
    }
    // The factory outlives the fixture unless it is reset, and its lambda holds this: left in
    // place, a later output would be made through a destroyed object.
    ~AudioEngineTest() override { setAudioOutputFactory(nullptr); }

    std::shared_ptr<RecordingAudioOutput> recorder_ = std::make_shared<RecordingAudioOutput>();
    std::shared_ptr<const PcmClip> clip_;
    int outputsMade_ = 0;
};

TEST_F(AudioEngineTest, MakesItsOutputOnTheFirstPlayOnly)
{
    AudioEngine engine;
    engine.play(); // nothing open: nothing to play
    engine.open(clip_);
    engine.seek(500);
    engine.stop();
    engine.pause();
    // The seek to 500 has to move the position with no output in existence, and neither stop nor
    // pause may undo it or make one.
    EXPECT_EQ(outputsMade_, 0);
    EXPECT_EQ(engine.state(), State::Stopped);
    EXPECT_EQ(engine.position(), 500u);

    engine.play();
    engine.open(clip_);
    engine.play();
    // Opening again puts the position back from 500 to 0, hence the Start at frame 0, and the
    // second play has to reuse the output of the first.
    EXPECT_EQ(outputsMade_, 1);
    EXPECT_EQ(recorder_->events().back(), (Event{Event::Kind::Start, clip_, 0, true}));
}

TEST_F(AudioEngineTest, PauseKeepsThePlaceAndASecondPausePlaysOn)
{
    AudioEngine engine;
    engine.open(clip_);
    engine.play();
    recorder_->advance(300);
    engine.pause();
    EXPECT_EQ(engine.state(), State::Paused);
    EXPECT_EQ(engine.position(), 300u);
    EXPECT_FALSE(recorder_->isPlaying());

    engine.pause();
    EXPECT_EQ(engine.state(), State::Playing);
    // Playing on is a fresh start at the kept frame, 300, so the output itself needs no notion of
    // a pause.
    EXPECT_EQ(recorder_->events().back(), (Event{Event::Kind::Start, clip_, 300, true}));

    // Stop from Paused keeps the place too; Pause while stopped does nothing.
    recorder_->advance(100);
    engine.pause();
    engine.stop();
    EXPECT_EQ(engine.state(), State::Stopped);
    EXPECT_EQ(engine.position(), 400u);
    // Comparing the count before and after catches any call at all, even a harmless extra stop.
    const std::size_t calls = recorder_->events().size();
    engine.pause();
    EXPECT_EQ(engine.state(), State::Stopped);
    EXPECT_EQ(recorder_->events().size(), calls);
}

TEST_F(AudioEngineTest, SeekPlaysOnFromThereUnlessThatIsTheEnd)
{
    // restarted covers two things: a Start at exactly the frame asked for, and the output still
    // playing afterwards.
    struct Case {
        const char* what;
        bool playing;
        std::size_t to;
        State state;
        std::size_t position;
        bool restarted;
    };
    const Case cases[] = {
        {"playing, to the middle", true, 600, State::Playing, 600, true},
        {"playing, to the start", true, 0, State::Playing, 0, true},
        {"playing, to the end", true, 1000, State::Stopped, 1000, false},
        {"playing, past the end is the end", true, 5000, State::Stopped, 1000, false},
        {"stopped, to the middle", false, 600, State::Stopped, 600, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioEngine engine;
        engine.open(clip_);
        if (c.playing) {
            engine.play();
            // Frame 200 is no case's target, so a seek that did nothing would show in the
            // position.
            recorder_->advance(200);
        }
        // Drops the Start made by play(), which could otherwise pass for the restart the seek
        // should cause.
        recorder_->clearEvents();
        engine.seek(c.to);
        EXPECT_EQ(engine.state(), c.state);
        EXPECT_EQ(engine.position(), c.position);
        EXPECT_EQ(recorder_->isPlaying(), c.restarted);
        if (c.restarted)
            EXPECT_EQ(recorder_->events().back(), (Event{Event::Kind::Start, clip_, c.to, true}));
        else
            EXPECT_TRUE(recorder_->events().empty() || recorder_->events().back().kind == Event::Kind::Stop);
    }
}

TEST_F(AudioEngineTest, TheEndStopsAtTheLastFrameAndPlayStartsOver)
{
    AudioEngine engine;
    engine.open(clip_);
    engine.play();
    recorder_->finish();
    EXPECT_EQ(engine.state(), State::Stopped);
    EXPECT_EQ(engine.position(), 1000u);
    // The position is 1000, the end, where there is nothing left to play, so this start goes to 0
    // instead.
    engine.play();
    EXPECT_EQ(recorder_->events().back(), (Event{Event::Kind::Start, clip_, 0, true}));

    // A refused start: recorded, stopped where it would have started, cleared by the next play.
    recorder_->failStarts(true);
    // The engine is playing again here, so the seek needs a new start, and that is the one
    // refused.
    engine.seek(250);
    EXPECT_EQ(engine.error(), AudioEngine::kStartFailed);
    EXPECT_EQ(engine.state(), State::Stopped);
    EXPECT_EQ(engine.position(), 250u);
    recorder_->failStarts(false);
    engine.play();
    EXPECT_EQ(engine.error(), 0);
    EXPECT_EQ(recorder_->events().back(), (Event{Event::Kind::Start, clip_, 250, true}));

    engine.close();
    EXPECT_EQ(engine.state(), State::NotOpen);
    EXPECT_FALSE(recorder_->isPlaying());
}

} // namespace
} // namespace sorvanto
