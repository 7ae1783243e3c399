// The player object against the recording output: what each operation does to the state, the position
// and the output, slow replay, a recording that cannot be opened, that nothing reaches the output
// before the first play, and long recordings made ready on the worker thread.

#include "audio/Player.h"

#include "files/MediaFailure.h"
#include "support/MediaTestSupport.h"
#include "support/PulseTestSupport.h"
#include "support/RecordingAudioOutput.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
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
    int startFailures = 0;
    QObject::connect(player_.get(), &Player::startFailed, [&] { ++startFailures; });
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
    EXPECT_EQ(startFailures, 1); // told, unlike the end before it
    recorder_->failStarts(false);
    player_->play();
    EXPECT_EQ(player_->error(), 0);
    EXPECT_EQ(startFailures, 1);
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

// Recordings far longer than a phrase's, at the lowest bitrate so they are quick to make: a minute of
// 8 kbit/s tone repeated (MPEG frames simply follow one another). Their files are well over what is
// decoded at once, so they are made ready on the worker thread, which reports through the event loop.
class LongRecordingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "player_test";
        static char* argv[] = {name, nullptr};
        app_ = new QCoreApplication(argc, argv);
        dir_ = new test::TempDir;
        const std::string minute =
            test::makeToneMp3(*dir_, "minute.mp3", 60.0, 8000, 1, 440, "-m m -b 8 --resample 8 -t");
        std::ifstream in(minute, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (const int minutes : {8, 9, 11}) {
            std::ofstream out(dir_->file(std::to_string(minutes) + ".mp3"), std::ios::binary);
            for (int i = 0; i < minutes; ++i)
                out << bytes;
        }
        minuteFrames_ = test::openedClip(minute).frames();
        short_ = test::makeToneMp3(*dir_, "short.mp3", 1.0, 44100, 1, 440, "-m m -b 64");
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
        delete app_;
        app_ = nullptr;
    }

    LongRecordingTest()
    {
        auto output = std::make_unique<RecordingAudioOutput>();
        recorder_ = output.get();
        player_ = std::make_unique<Player>(std::move(output));
        QObject::connect(player_.get(), &Player::openFailed, [this](std::exception_ptr e) { failure_ = e; });
    }

    static std::string minutes(int count) { return dir_->file(std::to_string(count) + ".mp3"); }
    bool untilStarted()
    {
        return test::pumpUntil([this] { return !recorder_->events().empty(); }, 30000);
    }

    static QCoreApplication* app_;
    static test::TempDir* dir_;
    static std::size_t minuteFrames_;
    static std::string short_;
    RecordingAudioOutput* recorder_; // the player's
    std::unique_ptr<Player> player_;
    std::exception_ptr failure_;
};

QCoreApplication* LongRecordingTest::app_ = nullptr;
test::TempDir* LongRecordingTest::dir_ = nullptr;
std::size_t LongRecordingTest::minuteFrames_ = 0;
std::string LongRecordingTest::short_;

TEST_F(LongRecordingTest, OpenAndPlayReturnBeforeItIsDecodedAndItPlaysOnceReady)
{
    struct Case {
        const char* what;
        double speed;
        bool stopped; // stopped before it was ready
    };
    for (const Case c : {Case{"as recorded", 1.0, false}, Case{"slowly", 0.7, false},
                         Case{"stopped while it was decoded", 1.0, true}}) {
        SCOPED_TRACE(c.what);
        player_->close();
        recorder_->clearEvents();
        QElapsedTimer timer;
        timer.start();
        player_->open(minutes(9));
        EXPECT_EQ(player_->state(), State::Opening);
        EXPECT_EQ(player_->clip(), nullptr);
        player_->setSpeed(c.speed);
        player_->play();
        const double returnedMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        // Nothing was decoded inside those calls: there is nothing to play yet.
        EXPECT_EQ(player_->state(), State::Starting);
        EXPECT_EQ(player_->position(), 0u);
        EXPECT_TRUE(recorder_->events().empty());
        if (c.stopped) {
            player_->stop();
            EXPECT_EQ(player_->state(), State::Opening);
            ASSERT_TRUE(test::pumpUntil([&] { return player_->state() != State::Opening; }, 30000));
            EXPECT_EQ(player_->state(), State::Stopped);
            EXPECT_TRUE(recorder_->events().empty());
            continue;
        }
        ASSERT_TRUE(untilStarted());
        std::printf("%s: open() and play() returned after %.2f ms, the sound started after %.0f ms\n", c.what,
                    returnedMs, static_cast<double>(timer.nsecsElapsed()) / 1e6);
        EXPECT_EQ(player_->state(), State::Playing);
        ASSERT_EQ(recorder_->events().size(), 1u);
        EXPECT_EQ(recorder_->events()[0], (Event{Event::Kind::Start, player_->clip(), 0, true}));
        const double expected = 9.0 * static_cast<double>(minuteFrames_) / c.speed;
        EXPECT_NEAR(static_cast<double>(player_->clip()->frames()), expected, expected * 0.01);
    }
    EXPECT_FALSE(failure_);
}

TEST_F(LongRecordingTest, TheNewestOpenWinsOverADecodeStillRunning)
{
    // A long recording replaced by another long one, and by a phrase's, which is ready at once.
    player_->open(minutes(9));
    player_->play();
    player_->open(minutes(8));
    player_->play();
    ASSERT_TRUE(untilStarted());
    test::pump(300); // time for a stale result to arrive, were it to
    ASSERT_EQ(recorder_->events().size(), 1u);
    const auto minute = static_cast<double>(minuteFrames_);
    EXPECT_NEAR(static_cast<double>(recorder_->events()[0].clip->frames()), 8 * minute, minute * 0.05);

    player_->close();
    recorder_->clearEvents();
    player_->open(minutes(9));
    player_->setSpeed(0.7);
    player_->play();
    player_->open(short_);
    player_->play();
    ASSERT_EQ(recorder_->events().size(), 1u);
    const auto phrase = recorder_->events()[0].clip;
    test::pump(1500);
    EXPECT_EQ(player_->state(), State::Playing);
    EXPECT_EQ(player_->clip(), phrase);
    EXPECT_EQ(recorder_->events().size(), 1u);
    EXPECT_FALSE(failure_);
}

TEST_F(LongRecordingTest, AFailureFoundWhileDecodingIsReportedAndClosesThePlayer)
{
    // Eleven minutes: past the length bound, which only decoding finds.
    player_->open(minutes(11));
    player_->play();
    ASSERT_TRUE(test::pumpUntil([&] { return static_cast<bool>(failure_); }, 30000));
    try {
        std::rethrow_exception(failure_);
    } catch (const MediaFailureError& e) {
        EXPECT_EQ(e.failure().code, MediaFailure::Code::TooLong);
        EXPECT_EQ(e.failure().path, minutes(11));
    } catch (...) {
        ADD_FAILURE() << "not a MediaFailureError";
    }
    EXPECT_EQ(player_->state(), State::Closed);
    EXPECT_TRUE(recorder_->events().empty());

    // What the file system tells is still thrown by open() itself.
    EXPECT_THROW(player_->open(dir_->file("missing.mp3")), MediaFailureError);
    EXPECT_EQ(player_->state(), State::Closed);
}

// A phrase's recording replaced by a long one under the same name the moment the player opens it, as a
// user dropping a file into the Sound folder may: the long one is never decoded inside open().
TEST_F(LongRecordingTest, ARecordingReplacedAsItIsOpenedIsNeverDecodedAtOnceWhenLong)
{
    const std::string folder = dir_->file("swapped");
    std::filesystem::create_directory(folder);
    const std::string name = folder + "/20.mp3";
    const auto put = [&](const std::string& source) {
        // In one step, so the name always holds one whole recording.
        const std::string next = dir_->file("next.mp3");
        std::filesystem::remove(next);
        std::filesystem::create_hard_link(source, next);
        std::filesystem::rename(next, name);
    };
    const int watch = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, folder.c_str(), IN_OPEN), 0);
    std::atomic<int> armed{0}; // iterations whose first open is still to be answered by a swap
    std::atomic<int> swapped{0};
    std::atomic<bool> done{false};
    std::thread swapper([&] {
        alignas(inotify_event) char events[4096];
        while (!done) {
            pollfd ready{watch, POLLIN, 0};
            if (::poll(&ready, 1, 50) <= 0 || ::read(watch, events, sizeof events) <= 0)
                continue;
            if (armed.exchange(0) == 1) {
                put(dir_->file("minute.mp3"));
                ++swapped;
            }
        }
    });
    int atOnce = 0;
    for (int i = 0; i < 100; ++i) {
        put(short_);
        armed = 1;
        player_->open(name);
        if (player_->state() != State::Opening) {
            ++atOnce;
            ASSERT_LT(player_->clip()->frames(), static_cast<std::size_t>(2 * 44100))
                << "a long recording was decoded inside open()";
        }
        player_->close();
        ASSERT_TRUE(test::pumpUntil([&] { return swapped == i + 1; }, 5000));
    }
    done = true;
    swapper.join();
    ::close(watch);
    std::printf("%d of 100 opened at once\n", atOnce);
    EXPECT_GT(atOnce, 0);
    EXPECT_FALSE(failure_);
}

TEST_F(LongRecordingTest, APlayerDestroyedWhileItDecodesOrStretchesGoesQuietly)
{
    for (const double speed : {1.0, 0.7}) {
        player_->open(minutes(9));
        player_->setSpeed(speed);
        player_->play();
        if (speed != 1.0)
            test::pump(100); // by then most likely stretching; either way it must go quietly
        EXPECT_EQ(player_->state(), State::Starting);
        QElapsedTimer timer;
        timer.start();
        player_.reset();
        const double destroyedMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        std::printf("destroyed after %.2f ms\n", destroyedMs);
        // It waits for the work to give up, not for it to end.
        EXPECT_LT(destroyedMs, 2000);
        test::pump(100); // nothing left to arrive
        auto output = std::make_unique<RecordingAudioOutput>();
        recorder_ = output.get();
        player_ = std::make_unique<Player>(std::move(output));
    }
}

} // namespace
} // namespace sorvanto
