#pragma once

// What the tests that play into PulseAudio share: running the event loop while waiting for the sound
// output, a private server they can start, crash and restart, and parec listening to the null sink.
// Only Qt Core: the sound output's tests have no widgets.

#include "support/ChildProcess.h"
#include "support/MediaTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QThread>

#include <signal.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace sorvanto::test {

// Runs the event loop until `done` or the time is up; `done` is asked again every `pollMs` at most
// as often, for checks that cost a process each.
inline bool pumpUntil(const std::function<bool()>& done, int timeoutMs, int pollMs = 0)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QElapsedTimer slice;
        slice.start();
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        } while (slice.elapsed() < pollMs);
    }
    return true;
}

inline void pump(int ms)
{
    pumpUntil([] { return false; }, ms);
}

inline std::string pulseTestSink()
{
    const char* name = std::getenv("PULSE_TEST_SINK");
    return name != nullptr ? name : "test_sink";
}

// A PulseAudio server with a null sink on a socket in `dir`, ended by its process id. Clients find it
// once pointClientsAt(dir) has run, which must happen before Qt starts.
class PrivateServer {
public:
    static void pointClientsAt(const TempDir& dir)
    {
        ::setenv("PULSE_SERVER", ("unix:" + dir.file("native")).c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
    }

    explicit PrivateServer(const TempDir& dir)
        : log_(dir.file("server.log"))
    {
        std::ofstream(dir.file("server.pa"))
            << "load-module module-null-sink sink_name=test_sink rate=48000 channels=2\n"
               "set-default-sink test_sink\n"
               "load-module module-native-protocol-unix auth-anonymous=1 socket="
            << dir.file("native") << "\n";
        ChildProcess::Options options;
        options.standardError = log_;
        options.appendStandardError = true;
        options.environment = {"HOME=" + dir.path()}; // none of the user's PulseAudio state
        server_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{SORVANTO_TEST_PULSEAUDIO, "-n", "-F", dir.file("server.pa"),
                                     "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                                     "--log-target=stderr"},
            options);
        answers_ = server_->started() && pumpUntil([] { return pactl("info").has_value(); }, 10000, 100);
    }
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;
    ~PrivateServer()
    {
        if (server_->running()) {
            resume();
            server_->signal(SIGTERM);
            if (!server_->waitForExit(5000)) {
                server_->signal(SIGKILL);
                server_->waitForExit(5000);
            }
        }
    }

    bool answers() const { return answers_; }
    // Where to look when it does not answer.
    const std::string& log() const { return log_; }

    // As if it crashed: no goodbye to its clients.
    void crash()
    {
        server_->signal(SIGKILL);
        server_->waitForExit(5000);
    }

    // Hangs it (SIGSTOP): its socket still accepts connections, nothing answers them.
    void hang() { server_->signal(SIGSTOP); }
    void resume() { server_->signal(SIGCONT); }

    static std::optional<std::string> pactl(const std::string& arguments)
    {
        try {
            return runCommand(std::string(SORVANTO_TEST_PACTL) + " " + arguments);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }

private:
    std::string log_;
    std::unique_ptr<ChildProcess> server_;
    bool answers_ = false;
};

// The streams the server plays (its sink inputs), one "index sink client driver format" line each.
inline QStringList sinkInputs()
{
    const auto listing = PrivateServer::pactl("list short sink-inputs");
    return listing ? QString::fromStdString(*listing).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                   : QStringList();
}

// parec on the null sink's monitor, from construction until stop().
class Capture {
public:
    explicit Capture(std::string file)
        : file_(std::move(file))
    {
        ChildProcess::Options options;
        options.standardOutput = file_;
        recorder_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{SORVANTO_TEST_PAREC, "--latency-msec=20", "-d",
                                     pulseTestSink() + ".monitor", "--raw", "--format=s16le", "--rate=48000",
                                     "--channels=2"},
            options);
        // The monitor of an idle null sink delivers silence at once, so growth means it is recording.
        const auto recording = [this] {
            std::error_code noFileYet;
            return std::filesystem::file_size(file_, noFileYet) > 4096 && !noFileYet;
        };
        started_ = recorder_->started() && pumpUntil(recording, 5000);
    }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    bool started() const { return started_; }

    // What was heard, 48 kHz stereo; nothing if parec would not stop, so the caller's checks fail.
    std::vector<std::int16_t> stop()
    {
        pump(300); // the monitor lags the sink a little
        recorder_->signal(SIGINT);
        if (!recorder_->waitForExit(5000))
            return {};
        std::ifstream in(file_, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
        return samples;
    }

private:
    std::string file_;
    std::unique_ptr<ChildProcess> recorder_;
    bool started_ = false;
};

} // namespace sorvanto::test
