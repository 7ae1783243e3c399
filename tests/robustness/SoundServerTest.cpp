// The window with the real sound output while the sound server is missing, dies in the middle of a
// sound, comes back, or hangs: a learner without sound still uses the list (told once why it is silent,
// no crash, the player's Error() tells), the window never waits on the server, sound returns with the server
// without restarting the program, and all of it goes through one stream.
//
// The test runs its own PulseAudio server on a private socket, starts it only when it wants one and
// ends it by its process id.

#include "support/WindowFixture.h"

#include "audio/PulseOutput.h"
#include "platform/MediaFailureText.h"
#include "platform/MediaPlayer.h"
#include "support/GuiTestMain.h"
#include "support/MediaTestSupport.h"

#include <QStringList>

#include <filesystem>
#include <optional>

using sorvanto::test::PrivateServer;
using sorvanto::test::pumpUntil;
using sorvanto::test::sinkInputs;
using sorvanto::test::soundFile;

namespace {

sorvanto::test::TempDir* runtimeDir = nullptr; // made in main() before Qt starts, as the socket's home

// Clicks `row` and says how long the click took to return.
double timedClick(const sorvanto::test::Window& window, int row)
{
    QElapsedTimer timer;
    timer.start();
    window.clickRow(row);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// A click that waits on the server takes a second (the old sound check) or for ever; one that hands
// the sound over takes milliseconds. This bound tells the two apart on a busy machine.
constexpr double kNoWaitMs = 500;

bool sinkAsleep()
{
    const auto sinks = PrivateServer::pactl("list short sinks");
    return sinks && sinks->find("SUSPENDED") != std::string::npos;
}

} // namespace

class SoundServerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void soundServerMissingThenDyingThenBack();
    void oneStreamForEverySelection();
    void hungServerNeverHoldsUpTheWindow();
    void theSelectionAfterARestartIsHeardAtOnce();
};

void SoundServerTest::initTestCase()
{
    sorvanto::test::TempDir scratch;
    QVERIFY(QDir().mkpath(sorvanto::test::soundDir()));
    // Long enough to be killed in the middle of; a short one to listen to at the end.
    for (int n = 1; n <= 9; ++n) {
        const std::string mp3 = sorvanto::test::makeToneMp3(scratch, "clip.mp3", n == 9 ? 1.0 : 4.0, 22050, 1,
                                                            300.0 + 40 * n, "-m m -b 64");
        std::filesystem::copy_file(mp3, soundFile(n).toStdString(),
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove(mp3);
    }
}

void SoundServerTest::cleanupTestCase()
{
    sorvanto::test::removeRecordings();
}

void SoundServerTest::soundServerMissingThenDyingThenBack()
{
    sorvanto::test::Window window(std::make_unique<sorvanto::PulseOutput>());
    QVERIFY(window.exposed());
    TMediaPlayer* player = window.form()->MediaPlayer1;
    const auto boxes = [&] { return window.shown.join(QLatin1String(" | ")).toLocal8Bit(); };
    const QStringList toldOnce{QString::fromStdString(sorvanto::describeNoSoundOutput())};

    // No server at all: the socket PULSE_SERVER names does not exist.
    QVERIFY(!std::filesystem::exists(runtimeDir->file("native")));
    double slowest = 0;
    for (int row : {0, 3, 3, 1}) {
        slowest = std::max(slowest, timedClick(window, row));
        QVERIFY(player->isOpen());
        QVERIFY(pumpUntil([&] { return player->Error() != 0; }, 5000));
        QCOMPARE(player->mode(), TMediaPlayer::Mode::Stopped);
    }
    QTest::keyClick(window.list(), Qt::Key_Down);
    QCOMPARE(window.list()->ItemIndex(), 2);
    QVERIFY(pumpUntil([&] { return player->Error() != 0; }, 5000));
    qInfo("selections without a server returned within %.1f ms", slowest);
    QVERIFY(slowest < kNoWaitMs);
    // Told why nothing is heard, once, however many selections are silent.
    QVERIFY2(window.shown == toldOnce, boxes().constData());

    // A server starts after the program: the next selection plays through it.
    std::optional<PrivateServer> server;
    server.emplace(*runtimeDir);
    QVERIFY(server->answers());
    window.clickRow(1);
    QVERIFY(pumpUntil([&] { return player->position() > 22050 / 2; }, 10000));
    QCOMPARE(player->Error(), 0);
    QCOMPARE(player->mode(), TMediaPlayer::Mode::Playing);
    QCOMPARE(sinkInputs().size(), 1); // the sound goes to the server

    // It dies in the middle of the sound: the sound ends, quietly.
    server->crash();
    QElapsedTimer gone;
    gone.start();
    QVERIFY(pumpUntil([&] { return player->mode() != TMediaPlayer::Mode::Playing; }, 5000));
    QVERIFY2(window.shown == toldOnce, boxes().constData());
    // It ended where it was heard, long before the end of its four seconds, as a sound that stopped,
    // not one that could not start.
    QVERIFY(player->position() < 3 * 22050);
    QCOMPARE(player->Error(), 0);
    // Selecting while it is gone: no further box, and Error() says nothing plays.
    for (int row : {4, 5}) {
        window.clickRow(row);
        QVERIFY(player->isOpen());
        QVERIFY(pumpUntil([&] { return player->Error() != 0; }, 5000));
        QVERIFY(player->mode() != TMediaPlayer::Mode::Playing);
        QVERIFY2(window.shown == toldOnce, boxes().constData());
    }

    // It comes back, after long enough for a client that retries only once, a few seconds after the
    // loss, to have given up: the very next selection is heard, whole.
    sorvanto::test::pump(std::max(0, 5500 - static_cast<int>(gone.elapsed())));
    server.reset();
    server.emplace(*runtimeDir);
    QVERIFY(server->answers());
    sorvanto::test::TempDir scratch;
    sorvanto::test::Capture capture(scratch.file("back.raw"));
    QVERIFY(capture.started());
    QElapsedTimer timer;
    timer.start();
    window.clickRow(8); // the one-second clip
    QVERIFY(pumpUntil([&] { return player->mode() != TMediaPlayer::Mode::Playing; }, 15000));
    qInfo("the selection after the server came back ended %lld ms after the click",
          static_cast<long long>(timer.elapsed()));
    QCOMPARE(player->Error(), 0);
    const std::vector<std::int16_t> heard = capture.stop();
    const auto sound = sorvanto::test::measureSound(heard.data(), heard.size() / 2, 2, 48000);
    qInfo("heard %.3f s at %.1f crossings/s after the server came back", sound.loudSeconds,
          sound.crossingsPerSecond);
    QVERIFY(std::abs(sound.loudSeconds - 1.0) <= 0.06);
    QVERIFY(std::abs(sound.crossingsPerSecond - 2 * 660.0) <= 2 * 660.0 * 0.03);
    QVERIFY2(window.shown == toldOnce, boxes().constData());
}

void SoundServerTest::oneStreamForEverySelection()
{
    PrivateServer server(*runtimeDir);
    QVERIFY(server.answers());
    sorvanto::test::Window window(std::make_unique<sorvanto::PulseOutput>());
    QVERIFY(window.exposed());
    TMediaPlayer* player = window.form()->MediaPlayer1;

    QString stream;
    for (int row : {0, 1, 2, 1, 8}) {
        window.clickRow(row);
        QVERIFY(pumpUntil([&] { return player->position() > 0; }, 10000));
        const QStringList inputs = sinkInputs();
        QVERIFY2(inputs.size() == 1, qPrintable(inputs.join(QLatin1Char('\n'))));
        const QString index = inputs[0].section(QLatin1Char('\t'), 0, 0);
        if (stream.isEmpty())
            stream = index;
        QCOMPARE(index, stream);
    }
    // Also once the last sound has ended and the stream has been idle.
    QVERIFY(pumpUntil([&] { return player->mode() == TMediaPlayer::Mode::Stopped; }, 10000));
    sorvanto::test::pump(300);
    window.clickRow(8);
    QVERIFY(pumpUntil([&] { return player->position() > 0; }, 10000));
    QCOMPARE(sinkInputs(), QStringList{sinkInputs().value(0)});
    QCOMPARE(sinkInputs().value(0).section(QLatin1Char('\t'), 0, 0), stream);
    QCOMPARE(player->Error(), 0);
}

void SoundServerTest::hungServerNeverHoldsUpTheWindow()
{
    PrivateServer server(*runtimeDir);
    QVERIFY(server.answers());
    double slowest = 0;
    // The stream is open and playing when the server stops answering.
    std::optional<sorvanto::test::Window> window;
    window.emplace(std::make_unique<sorvanto::PulseOutput>());
    QVERIFY(window->exposed());
    TMediaPlayer* player = window->form()->MediaPlayer1;
    window->clickRow(0);
    QVERIFY(pumpUntil([&] { return player->position() > 0; }, 10000));
    server.hang();
    for (int row : {1, 2, 3, 2, 1})
        slowest = std::max(slowest, timedClick(*window, row));
    qInfo("the slowest of five clicks with the server hung took %.2f ms", slowest);
    sorvanto::test::pump(500);
    QTest::keyClick(window->list(), Qt::Key_Down);
    QVERIFY(window->shown.isEmpty());
    // Closing the window (the end of the program) does not wait on the server either.
    QElapsedTimer closing;
    closing.start();
    window.reset();
    qInfo("closing the window with the server hung took %lld ms", static_cast<long long>(closing.elapsed()));
    QVERIFY(static_cast<double>(closing.elapsed()) < kNoWaitMs + 1000);

    // A window that never had a stream: its first selection meets the hung server. No wait, and once
    // the connection has been given up, Error() says so.
    window.emplace(std::make_unique<sorvanto::PulseOutput>());
    QVERIFY(window->exposed());
    player = window->form()->MediaPlayer1;
    for (int row : {4, 5})
        slowest = std::max(slowest, timedClick(*window, row));
    QVERIFY(pumpUntil([&] { return player->Error() != 0; }, 10000));
    QVERIFY(player->mode() != TMediaPlayer::Mode::Playing);
    QCOMPARE(window->shown, QStringList{QString::fromStdString(sorvanto::describeNoSoundOutput())});

    // Once the server answers again, so does the sound.
    server.resume();
    QVERIFY(pumpUntil(
        [&] {
            window->clickRow(6);
            return pumpUntil([&] { return player->position() > 0; }, 1000);
        },
        10000));
    QCOMPARE(player->Error(), 0);
    qInfo("selections with the server hung returned within %.1f ms", slowest);
    QVERIFY(slowest < kNoWaitMs);
}

// The server is killed and started again, and its sink has gone to sleep by the next selection, as a
// laptop's does when nothing plays. A stream opened by that selection would be heard only once the
// sink had woken at its longest latency (two seconds on a null sink); the one the output opened in the
// meantime, corked so the sink still sleeps, plays the clip as promptly as before the loss.
void SoundServerTest::theSelectionAfterARestartIsHeardAtOnce()
{
    std::optional<PrivateServer> server;
    server.emplace(*runtimeDir);
    QVERIFY(server->answers());
    sorvanto::test::Window window(std::make_unique<sorvanto::PulseOutput>());
    QVERIFY(window.exposed());
    TMediaPlayer* player = window.form()->MediaPlayer1;
    // Click to the end of the one-second clip, selected with the sink asleep.
    const auto playedAsleep = [&]() -> qint64 {
        if (!PrivateServer::pactl("load-module module-suspend-on-idle timeout=1") ||
            !pumpUntil(sinkAsleep, 10000, 50))
            return -1;
        QElapsedTimer timer;
        timer.start();
        window.clickRow(8);
        if (!pumpUntil(
                [&] { return player->mode() == TMediaPlayer::Mode::Stopped && player->position() > 0; },
                15000))
            return -1;
        return timer.elapsed();
    };

    window.clickRow(8); // the stream is opened, and has played
    QVERIFY(pumpUntil([&] { return player->mode() == TMediaPlayer::Mode::Stopped; }, 15000));
    const qint64 before = playedAsleep();
    QVERIFY(before > 0);

    server->crash();
    sorvanto::test::pump(300);
    server.emplace(*runtimeDir);
    QVERIFY(server->answers());
    // Connected again with no selection, and the sink still falls asleep.
    QVERIFY(pumpUntil([] { return sinkInputs().size() == 1; }, 10000, 50));
    const qint64 after = playedAsleep();
    qInfo("the one-second clip ended %lld ms after the click before the loss, %lld ms after the restart",
          static_cast<long long>(before), static_cast<long long>(after));
    QVERIFY(after > 0);
    // Two seconds late without the stream opened in advance; a loaded machine adds a little.
    QVERIFY(after - before < 700);
    QCOMPARE(player->Error(), 0);
    QCOMPARE(window.shown, QStringList{});
}

int main(int argc, char** argv)
{
    sorvanto::test::TempDir dir;
    runtimeDir = &dir;
    PrivateServer::pointClientsAt(dir);
    ::setenv("PULSE_TEST_SINK", "test_sink", 1);
    return sorvanto::test::runGuiTest<SoundServerTest>(argc, argv);
}

#include "SoundServerTest.moc"
