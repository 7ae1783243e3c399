// The player object against the recording output: what each operation does to the state, the position
// and the output, slow replay, a recording that cannot be opened, and that nothing reaches the output
// before the first play.

#include "audio/Player.h"

#include "platform/MediaFailure.h"
#include "support/MediaTestSupport.h"
#include "support/RecordingAudioOutput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace sorvanto {
namespace {

using Event = RecordingAudioOutput::Event;
using State = Player::State;

class PlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new test::TempDir;
        tone_ = test::makeToneMp3(*dir_, "tone.mp3", 1.0, 44100, 1, 440, "-m m -b 64 --noreplaygain");
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }

    PlayerTest()
    {
        auto output = std::make_unique<RecordingAudioOutput>();
        recorder_ = output.get();
        player_ = std::make_unique<Player>(std::move(output));
    }

    // Opens the tone; its length in frames as it plays.
    std::size_t openTone()
    {
        player_->open(tone_);
        return player_->clip()->frames();
    }

    static test::TempDir* dir_;
    static std::string tone_;
    RecordingAudioOutput* recorder_; // the player's
    std::unique_ptr<Player> player_;
};

test::TempDir* PlayerTest::dir_ = nullptr;
std::string PlayerTest::tone_;

TEST_F(PlayerTest, NothingReachesTheOutputBeforeTheFirstPlay)
{
    player_->play(); // nothing open: nothing to play
    const std::size_t frames = openTone();
    EXPECT_NEAR(static_cast<double>(frames), 44100, 44100 * 0.05);
    player_->seek(frames / 2);
    player_->stop();
    player_->pause();
    player_->setSpeed(0.7);
    player_->setSpeed(1.0);
    EXPECT_TRUE(recorder_->events().empty());
    EXPECT_EQ(player_->state(), State::Stopped);

    player_->play();
    EXPECT_EQ(recorder_->events(), (std::vector<Event>{{Event::Kind::Start, player_->clip(), 0, true}}));
}

TEST_F(PlayerTest, PauseKeepsThePlaceAndASecondPausePlaysOn)
{
    openTone();
    player_->play();
    recorder_->advance(300);
    player_->pause();
    EXPECT_EQ(player_->state(), State::Paused);
    EXPECT_EQ(player_->position(), 300u);
    EXPECT_FALSE(recorder_->isPlaying());

    player_->pause();
    EXPECT_EQ(player_->state(), State::Playing);
    EXPECT_EQ(recorder_->events().back(), (Event{Event::Kind::Start, player_->clip(), 300, true}));

    // Stop from Paused keeps the place too; Pause while stopped does nothing.
    recorder_->advance(100);
    player_->pause();
    player_->stop();
    EXPECT_EQ(player_->state(), State::Stopped);
    EXPECT_EQ(player_->position(), 400u);
    const std::size_t calls = recorder_->events().size();
    player_->pause();
    EXPECT_EQ(player_->state(), State::Stopped);
    EXPECT_EQ(recorder_->events().size(), calls);
}

TEST_F(PlayerTest, SeekPlaysOnFromThereUnlessThatIsTheEnd)
{
    struct Case {
        const char* what;
        bool playing;
        double to; // of the clip's length
        State state;
        double position;
        bool restarted;
    };
    const Case cases[] = {
        {"playing, to the middle", true, 0.6, State::Playing, 0.6, true},
        {"playing, to the start", true, 0, State::Playing, 0, true},
        {"playing, to the end", true, 1, State::Stopped, 1, false},
        {"playing, past the end is the end", true, 5, State::Stopped, 1, false},
        {"stopped, to the middle", false, 0.6, State::Stopped, 0.6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t frames = openTone();
        const auto at = [frames](double share) {
            return static_cast<std::size_t>(share * static_cast<double>(frames));
        };
        if (c.playing) {
            player_->play();
            recorder_->advance(200);
        }
        recorder_->clearEvents();
        player_->seek(at(c.to));
        EXPECT_EQ(player_->state(), c.state);
        EXPECT_EQ(player_->position(), at(c.position));
        EXPECT_EQ(recorder_->isPlaying(), c.restarted);
        if (c.restarted)
            EXPECT_EQ(recorder_->events().back(),
                      (Event{Event::Kind::Start, player_->clip(), at(c.to), true}));
        else
            EXPECT_TRUE(recorder_->events().empty() || recorder_->events().back().kind == Event::Kind::Stop);
    }
}

TEST_F(PlayerTest, TheEndStopsAtTheLastFrameAndPlayStartsOver)
{
    const std::size_t frames = openTone();
    player_->play();
    recorder_->finish();
    EXPECT_EQ(player_->state(), State::Stopped);
    EXPECT_EQ(player_->position(), frames);
    player_->play();
    EXPECT_EQ(recorder_->events().back(), (Event{Event::Kind::Start, player_->clip(), 0, true}));

    // A refused start: recorded, stopped where it would have started, cleared by the next play.
    recorder_->failStarts(true);
    player_->seek(250);
    EXPECT_EQ(player_->error(), Player::kStartFailed);
    EXPECT_EQ(player_->state(), State::Stopped);
    EXPECT_EQ(player_->position(), 250u);
    recorder_->failStarts(false);
    player_->play();
    EXPECT_EQ(player_->error(), 0);
    EXPECT_EQ(recorder_->events().back(), (Event{Event::Kind::Start, player_->clip(), 250, true}));

    player_->close();
    EXPECT_EQ(player_->state(), State::Closed);
    EXPECT_EQ(player_->clip(), nullptr);
    EXPECT_FALSE(recorder_->isPlaying());
}

TEST_F(PlayerTest, ASpeedStretchesTheRecordingAndOpenGoesBackToOne)
{
    const std::size_t frames = openTone();
    const std::shared_ptr<const PcmClip> asOpened = player_->clip();
    player_->play();
    recorder_->advance(1000);

    // Slower: the stretched clip, stopped at its start, and the one that played is cut off.
    player_->setSpeed(0.7);
    EXPECT_EQ(player_->speed(), 0.7);
    EXPECT_EQ(player_->state(), State::Stopped);
    EXPECT_EQ(player_->position(), 0u);
    EXPECT_FALSE(recorder_->isPlaying());
    EXPECT_NEAR(static_cast<double>(player_->clip()->frames()), static_cast<double>(frames) / 0.7,
                static_cast<double>(frames) * 0.03);
    player_->play();
    EXPECT_EQ(recorder_->events().back(), (Event{Event::Kind::Start, player_->clip(), 0, true}));

    // Back to 1: the recording as opened, not a copy.
    player_->setSpeed(1.0);
    EXPECT_EQ(player_->clip(), asOpened);

    player_->setSpeed(0.7);
    openTone();
    EXPECT_EQ(player_->speed(), 1.0);
    EXPECT_EQ(player_->clip()->frames(), frames);
}

TEST_F(PlayerTest, ARecordingThatCannotBeOpenedLeavesThePlayerClosedAndSilent)
{
    openTone();
    player_->play();
    EXPECT_THROW(player_->open(dir_->file("missing.mp3")), MediaFailureError);
    EXPECT_EQ(player_->state(), State::Closed);
    EXPECT_EQ(player_->clip(), nullptr);
    EXPECT_FALSE(recorder_->isPlaying()); // what played was silenced before the open
    EXPECT_EQ(recorder_->events().back().kind, Event::Kind::Stop);

    // Closed, nothing plays and a speed changes nothing.
    player_->setSpeed(0.7);
    player_->play();
    EXPECT_EQ(player_->speed(), 1.0);
    EXPECT_EQ(recorder_->events().back().kind, Event::Kind::Stop);
}

} // namespace
} // namespace sorvanto
