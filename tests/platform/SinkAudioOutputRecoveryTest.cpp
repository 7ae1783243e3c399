// The sound server comes and goes while the program runs: no server when the first sound is asked for,
// then one starts; later it dies in the middle of a clip and comes back. The test runs its own
// PulseAudio server on a private socket and ends it by its process id.

#include "platform/SinkAudioOutput.h"

#include "MediaTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <numbers>
#include <optional>

namespace sorvanto {
namespace {

test::TempDir* runtimeDir = nullptr; // set up in main() before Qt starts

bool waitUntil(const std::function<bool()>& done, int timeoutMs, int pollMs = 5)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QElapsedTimer slice;
        slice.start();
        while (slice.elapsed() < pollMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, pollMs);
    }
    return true;
}

class PrivateServer {
public:
    PrivateServer()
    {
        const std::string dir = runtimeDir->path();
        std::ofstream(dir + "/server.pa")
            << "load-module module-null-sink sink_name=test_sink rate=48000 channels=2\n"
               "set-default-sink test_sink\n"
               "load-module module-native-protocol-unix auth-anonymous=1 socket="
            << dir << "/native\n";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", QString::fromStdString(dir));
        server_.setProcessEnvironment(env);
        server_.setStandardOutputFile(QProcess::nullDevice());
        server_.setStandardErrorFile(QString::fromStdString(dir + "/server.log"), QIODevice::Append);
        server_.start(SORVANTO_TEST_PULSEAUDIO,
                      {"-n", "-F", QString::fromStdString(dir + "/server.pa"), "--daemonize=no",
                       "--exit-idle-time=-1", "--use-pid-file=no", "--log-target=stderr"});
        if (!server_.waitForStarted(5000))
            throw std::runtime_error("pulseaudio did not start");
        const bool answers = waitUntil(
            [] {
                return std::system((std::string(SORVANTO_TEST_PACTL) + " info >/dev/null 2>&1").c_str()) == 0;
            },
            10000, 100);
        if (!answers)
            throw std::runtime_error("pulseaudio did not answer; see " + dir + "/server.log");
    }
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;
    ~PrivateServer()
    {
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            if (!server_.waitForFinished(5000)) {
                server_.kill();
                server_.waitForFinished(5000);
            }
        }
    }

    // As if it crashed: no goodbye to its clients.
    void crash()
    {
        server_.kill();
        server_.waitForFinished(5000);
    }

private:
    QProcess server_;
};

std::shared_ptr<const PcmClip> sine(double seconds)
{
    auto clip = std::make_shared<PcmClip>();
    clip->sampleRate = 44100;
    clip->channels = 1;
    clip->samples.resize(static_cast<std::size_t>(seconds * clip->sampleRate));
    for (std::size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = static_cast<std::int16_t>(
            8000 * std::sin(2 * std::numbers::pi * 440 * static_cast<double>(i) / 44100));
    return clip;
}

// Calls start() every 100 ms until it succeeds.
bool startsWithin(SinkAudioOutput& out, const std::shared_ptr<const PcmClip>& clip, int timeoutMs)
{
    return waitUntil([&] { return out.start(clip, 0); }, timeoutMs, 100);
}

TEST(SinkAudioOutputRecovery, PlaysOnceAServerIsThereAgain)
{
    SinkAudioOutput out;
    const auto clip = sine(5.0);

    // No server when the first sound is asked for. Qt 6.4 alone would never look again.
    EXPECT_FALSE(out.start(clip, 0));
    std::optional<PrivateServer> server;
    server.emplace();
    EXPECT_TRUE(startsWithin(out, clip, 5000));
    EXPECT_TRUE(out.isPlaying());

    // The server dies mid-clip: playback ends where it was, nothing crashes, start() says no.
    ASSERT_TRUE(waitUntil([&] { return out.position() > 0; }, 10000));
    server->crash();
    EXPECT_TRUE(waitUntil([&] { return !out.isPlaying(); }, 5000));
    EXPECT_LT(out.position(), clip->frames());
    EXPECT_FALSE(out.start(clip, 0));

    // And it comes back; Qt reconnects on its own every few seconds.
    server.reset();
    server.emplace();
    EXPECT_TRUE(startsWithin(out, clip, 15000));
    out.stop();
}

} // namespace
} // namespace sorvanto

int main(int argc, char** argv)
{
    sorvanto::test::TempDir dir;
    sorvanto::runtimeDir = &dir;
    ::setenv("PULSE_SERVER", ("unix:" + dir.file("native")).c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
