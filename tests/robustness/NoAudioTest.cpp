// The window with the real sound output while the sound server is missing, dies in the middle of a
// sound, and comes back: a learner without sound still uses the list (no box, no crash, the player's
// Error() tells), and sound returns with the server, without restarting the program.
//
// The test runs its own PulseAudio server on a private socket, starts it only when it wants one and
// ends it by its process id.

#include "RobustnessSupport.h"

#include "MediaTestSupport.h"
#include "platform/AudioOutput.h"
#include "platform/MediaPlayer.h"
#include "../ui/GuiTestMain.h"

#include <filesystem>
#include <optional>

using sorvanto::test::soundFile;

namespace {

using sorvanto::test::PrivateServer;

sorvanto::test::TempDir* runtimeDir = nullptr; // made in main() before Qt starts, as the socket's home

} // namespace

class NoAudioTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void soundServerMissingThenDyingThenBack();
};

void NoAudioTest::initTestCase()
{
    sorvanto::test::TempDir scratch;
    QVERIFY(QDir().mkpath(sorvanto::test::soundDir()));
    // Long enough to be killed in the middle of; a short one to listen to at the end.
    for (int n = 1; n <= 9; ++n) {
        const std::string mp3 = sorvanto::test::makeToneMp3(scratch, "clip.mp3", n == 9 ? 1.0 : 4.0, 22050, 1,
                                                            300.0 + 40 * n, "-m m -b 48");
        std::filesystem::copy_file(mp3, soundFile(n).toStdString(),
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove(mp3);
    }
}

void NoAudioTest::cleanupTestCase()
{
    QDir(sorvanto::test::soundDir()).removeRecursively();
}

void NoAudioTest::soundServerMissingThenDyingThenBack()
{
    sorvanto::setAudioOutputFactory(nullptr); // the real sound output
    sorvanto::test::Window window;
    QVERIFY(window.exposed());
    TMediaPlayer* player = window.form()->MediaPlayer1;
    const auto noBox = [&] { return window.shown.join(QLatin1String(" | ")).toLocal8Bit(); };

    // No server at all: the socket PULSE_SERVER names does not exist.
    QVERIFY(!std::filesystem::exists(runtimeDir->file("native")));
    QElapsedTimer timer;
    timer.start();
    for (int row : {0, 3, 3, 1}) {
        window.clickRow(row);
        QVERIFY2(window.shown.isEmpty(), noBox().constData());
        QVERIFY(player->isOpen());
        QVERIFY(player->Error() != 0);
        QCOMPARE(player->mode(), TMediaPlayer::Mode::Stopped);
    }
    QTest::keyClick(window.list(), Qt::Key_Down);
    QCOMPARE(window.list()->ItemIndex(), 2);
    QVERIFY(player->Error() != 0);
    qInfo("5 selections without a server took %lld ms", static_cast<long long>(timer.elapsed()));
    QVERIFY2(window.shown.isEmpty(), noBox().constData());

    // A server starts after the program: the next selection plays through it.
    std::optional<PrivateServer> server;
    server.emplace(*runtimeDir);
    QVERIFY(server->answers());
    window.clickRow(1);
    QCOMPARE(player->Error(), 0);
    QCOMPARE(player->mode(), TMediaPlayer::Mode::Playing);
    const auto sinkInputs = PrivateServer::pactl("list short sink-inputs");
    QVERIFY(sinkInputs && !sinkInputs->empty()); // the sound goes to the server

    // It dies in the middle of the sound: the sound ends, quietly.
    QVERIFY(sorvanto::test::pumpUntil([&] { return player->position() > 22050 / 2; }, 10000));
    server->crash();
    QVERIFY(sorvanto::test::pumpUntil([&] { return player->mode() != TMediaPlayer::Mode::Playing; }, 5000));
    QVERIFY2(window.shown.isEmpty(), noBox().constData());
    // Selecting while it is gone: still no box, and Error() says nothing plays.
    for (int row : {4, 5}) {
        window.clickRow(row);
        QVERIFY2(window.shown.isEmpty(), noBox().constData());
        QVERIFY(player->isOpen());
        QVERIFY(player->Error() != 0);
        QVERIFY(player->mode() != TMediaPlayer::Mode::Playing);
    }

    // It comes back: within a few seconds a selection plays again, and is heard.
    server.reset();
    server.emplace(*runtimeDir);
    QVERIFY(server->answers());
    timer.restart();
    QVERIFY(sorvanto::test::pumpUntil(
        [&] {
            window.clickRow(6);
            sorvanto::test::pump(200);
            return player->Error() == 0;
        },
        20000));
    qInfo("sound was back %lld ms after the server", static_cast<long long>(timer.elapsed()));
    QVERIFY2(window.shown.isEmpty(), noBox().constData());
    window.clickRow(6); // silence the retries' sound before listening
    player->Stop();
    sorvanto::test::pump(300);

    sorvanto::test::TempDir scratch;
    sorvanto::test::Capture capture(scratch.file("back.raw"));
    QVERIFY(capture.started());
    window.clickRow(8); // the one-second clip
    QCOMPARE(player->Error(), 0);
    QVERIFY(sorvanto::test::pumpUntil([&] { return player->mode() != TMediaPlayer::Mode::Playing; }, 10000));
    const std::vector<std::int16_t> heard = capture.stop();
    const auto sound = sorvanto::test::measureSound(heard.data(), heard.size() / 2, 2, 48000);
    qInfo("heard %.3f s at %.1f crossings/s after the server came back", sound.loudSeconds,
          sound.crossingsPerSecond);
    QVERIFY(std::abs(sound.loudSeconds - 1.0) <= 0.06);
    QVERIFY(std::abs(sound.crossingsPerSecond - 2 * 660.0) <= 2 * 660.0 * 0.03);
    QVERIFY2(window.shown.isEmpty(), noBox().constData());
}

int main(int argc, char** argv)
{
    sorvanto::test::TempDir dir;
    runtimeDir = &dir;
    sorvanto::test::PrivateServer::pointClientsAt(dir);
    ::setenv("PULSE_TEST_SINK", "test_sink", 1);
    return sorvanto::test::runGuiTest<NoAudioTest>(argc, argv);
}

#include "NoAudioTest.moc"
