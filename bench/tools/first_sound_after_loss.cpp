// Start to first sound at the sink with the sink asleep (module-suspend-on-idle): normally (the stream
// has played before), on a new connection (a new output started at once, and one readied with prepare()
// half a second before, as the program's first selection now is), and after
// the sound server was lost: killed and started again, or stopped (SIGSTOP) for five seconds while idle.
//
//   first_sound_after_loss [RUNS]      prints "<case> <ms>" a line, then the medians
//
// It starts a private PulseAudio server of its own (a null sink, suspended after a second idle) and
// plays a short tone through the program's sound output. The recorder on the sink's monitor asks the
// server not to keep the sink awake for it (PA_STREAM_DONT_INHIBIT_AUTO_SUSPEND), so the sink sleeps at
// each start as a laptop's does, and the time is taken from the start() call to the first loud sample
// the recorder receives.

#include "audio/PulseOutput.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRecordRate = 48000;
constexpr int kLoud = 1000;

double msSince(Clock::time_point since, Clock::time_point until)
{
    return std::chrono::duration<double, std::milli>(until - since).count();
}

void pump(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// The private server: a null sink that sleeps after a second without sound.
class Server {
public:
    explicit Server(std::string dir)
        : dir_(std::move(dir))
    {
        std::ofstream(dir_ + "/server.pa")
            << "load-module module-null-sink sink_name=test_sink rate=48000 "
               "channels=2\n"
               "set-default-sink test_sink\n"
               "load-module module-suspend-on-idle timeout=1\n"
               "load-module module-native-protocol-unix auth-anonymous=1 socket="
            << dir_ << "/native\n";
    }
    ~Server() { stop(SIGKILL); }

    void start()
    {
        const std::string config = dir_ + "/server.pa";
        const std::string home = "HOME=" + dir_;
        std::vector<std::string> arguments{"pulseaudio",
                                           "-n",
                                           "-F",
                                           config,
                                           "--daemonize=no",
                                           "--exit-idle-time=-1",
                                           "--use-pid-file=no",
                                           "--log-target=stderr",
                                           "--log-level=error"};
        std::vector<char*> argv;
        for (auto& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<char*> env{const_cast<char*>(home.c_str())};
        for (char** e = environ; *e != nullptr; ++e)
            if (std::string(*e).rfind("HOME=", 0) != 0)
                env.push_back(*e);
        env.push_back(nullptr);
        if (posix_spawnp(&pid_, "pulseaudio", nullptr, nullptr, argv.data(), env.data()) != 0) {
            std::fprintf(stderr, "first_sound_after_loss: pulseaudio did not start\n");
            std::exit(1);
        }
    }
    void stop(int signal)
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGCONT);
        ::kill(pid_, signal);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
    void freeze() { ::kill(pid_, SIGSTOP); }
    void thaw() { ::kill(pid_, SIGCONT); }

private:
    std::string dir_;
    pid_t pid_ = 0;
};

// Listens to the sink's monitor without keeping the sink awake, and tells the sink's state.
class Recorder {
public:
    Recorder()
    {
        loop_ = pa_threaded_mainloop_new();
        context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "first_sound_after_loss");
        pa_context_set_state_callback(
            context_, [](pa_context*, void* self) { static_cast<Recorder*>(self)->contextChanged(); }, this);
        pa_threaded_mainloop_lock(loop_);
        pa_threaded_mainloop_start(loop_);
        pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr);
        pa_threaded_mainloop_unlock(loop_);
    }
    ~Recorder()
    {
        pa_threaded_mainloop_stop(loop_);
        if (stream_ != nullptr) {
            pa_stream_disconnect(stream_);
            pa_stream_unref(stream_);
        }
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        pa_threaded_mainloop_free(loop_);
    }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    bool recording() const { return recording_; }
    void arm()
    {
        firstLoud_ = 0;
        armed_ = true;
    }
    bool heard() const { return firstLoud_.load() != 0; }
    Clock::time_point firstLoud() const { return Clock::time_point(Clock::duration(firstLoud_.load())); }

    std::string sinkState()
    {
        pa_threaded_mainloop_lock(loop_);
        std::string state = "?";
        struct Ask {
            Recorder* self;
            std::string* state;
        } ask{this, &state};
        pa_operation* operation = pa_context_get_sink_info_by_name(
            context_, "test_sink",
            [](pa_context*, const pa_sink_info* info, int eol, void* userdata) {
                auto* a = static_cast<Ask*>(userdata);
                if (eol == 0 && info != nullptr)
                    *a->state = info->state == PA_SINK_SUSPENDED ? "SUSPENDED"
                                : info->state == PA_SINK_RUNNING ? "RUNNING"
                                                                 : "IDLE";
                pa_threaded_mainloop_signal(a->self->loop_, 0);
            },
            &ask);
        if (operation != nullptr) {
            while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING)
                pa_threaded_mainloop_wait(loop_);
            pa_operation_unref(operation);
        }
        pa_threaded_mainloop_unlock(loop_);
        return state;
    }

private:
    void contextChanged()
    {
        if (pa_context_get_state(context_) != PA_CONTEXT_READY)
            return;
        const pa_sample_spec spec{PA_SAMPLE_S16NE, kRecordRate, 2};
        stream_ = pa_stream_new(context_, "monitor", &spec, nullptr);
        pa_stream_set_read_callback(
            stream_, [](pa_stream*, size_t, void* self) { static_cast<Recorder*>(self)->read(); }, this);
        pa_buffer_attr attributes{};
        attributes.maxlength = static_cast<std::uint32_t>(-1);
        // The server's own fragment size, not a latency of ours: a recorder that asks for a short one
        // lowers the sink's latency for every stream and hides what a listener would hear.
        // BENCH_SHORT_RECORDER asks for 5 ms all the same, to compare.
        const bool shortFragments = std::getenv("BENCH_SHORT_RECORDER") != nullptr;
        attributes.fragsize = shortFragments ? static_cast<std::uint32_t>(pa_usec_to_bytes(5000, &spec))
                                             : static_cast<std::uint32_t>(-1);
        const auto flags = static_cast<pa_stream_flags_t>((shortFragments ? PA_STREAM_ADJUST_LATENCY : 0) |
                                                          PA_STREAM_DONT_INHIBIT_AUTO_SUSPEND);
        pa_stream_connect_record(stream_, "test_sink.monitor", &attributes, flags);
        recording_ = true;
    }

    void read()
    {
        const void* data = nullptr;
        std::size_t bytes = 0;
        while (pa_stream_readable_size(stream_) > 0 && pa_stream_peek(stream_, &data, &bytes) == 0) {
            if (bytes == 0)
                break;
            const auto now = Clock::now();
            if (data != nullptr && armed_ && firstLoud_.load() == 0) {
                const auto* samples = static_cast<const std::int16_t*>(data);
                const std::size_t count = bytes / sizeof(std::int16_t);
                const auto* loud = std::find_if(samples, samples + count,
                                                [](std::int16_t s) { return std::abs(s) > kLoud; });
                if (loud != samples + count) {
                    // The first loud sample came this long before the end of what arrived.
                    const double after = static_cast<double>(samples + count - loud) / (2.0 * kRecordRate);
                    const auto at = now - std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(after));
                    firstLoud_ = at.time_since_epoch().count();
                }
            }
            pa_stream_drop(stream_);
        }
    }

    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;

    std::atomic<bool> recording_{false};
    std::atomic<bool> armed_{false};
    std::atomic<Clock::rep> firstLoud_{0};
};

// A voice-like clip: 22.05 kHz mono, half a second of a loud tone.
std::shared_ptr<const sorvanto::PcmClip> tone()
{
    auto clip = std::make_shared<sorvanto::PcmClip>();
    clip->sampleRate = 22050;
    clip->channels = 1;
    for (int i = 0; i < clip->sampleRate / 2; ++i)
        clip->samples.push_back(
            static_cast<std::int16_t>(12000 * std::sin(2 * M_PI * 440 * i / clip->sampleRate)));
    return clip;
}

bool waitFor(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        if (done())
            return true;
        pump(50);
    }
    return done();
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    char pattern[] = "/tmp/first-sound.XXXXXX";
    const std::string dir = ::mkdtemp(pattern);
    ::setenv("PULSE_SERVER", ("unix:" + dir + "/native").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    QCoreApplication app(argc, argv);
    Server server(dir);
    server.start();
    pump(1500);

    int ended = 0;
    std::unique_ptr<sorvanto::PulseOutput> output;
    const auto newOutput = [&] {
        output.reset();
        output = std::make_unique<sorvanto::PulseOutput>();
        QObject::connect(output.get(), &sorvanto::AudioOutput::finished, [&] { ++ended; });
        QObject::connect(output.get(), &sorvanto::AudioOutput::failed, [&] { ++ended; });
    };
    newOutput();
    const auto clip = tone();
    auto recorder = std::make_unique<Recorder>();

    // Plays the clip with the sink asleep and the recorder listening; the time to its first loud sample.
    const auto measure = [&]() -> double {
        if (!waitFor([&] { return recorder->recording() && recorder->sinkState() == "SUSPENDED"; }, 10000))
            return -1;
        recorder->arm();
        const int before = ended;
        const auto since = Clock::now();
        output->start(clip, 0);
        if (std::getenv("BENCH_SHOW_LATENCY") != nullptr) { // what the server says of the sink meanwhile
            pump(150);
            [[maybe_unused]] const int shown = std::system("pactl list sinks | grep -i latency");
        }
        waitFor([&] { return ended > before; }, 8000);
        return recorder->heard() ? msSince(since, recorder->firstLoud()) : -1;
    };

    std::map<std::string, std::vector<double>> times;
    for (int run = 0; run < runs; ++run) {
        measure(); // a stream that has played, as after any earlier selection
        times["normal"].push_back(measure());

        newOutput();
        times["new-output"].push_back(measure());
        // As the program's first selection now: the output readied after start, the sink asleep.
        newOutput();
        waitFor([&] { return recorder->sinkState() == "SUSPENDED"; }, 10000);
        output->prepare();
        pump(500);
        times["new-output-prepared"].push_back(measure());
        server.stop(SIGKILL);
        recorder.reset();
        pump(300);
        server.start();
        pump(1000);
        recorder = std::make_unique<Recorder>();
        times["killed-and-restarted"].push_back(measure());

        measure();
        waitFor([&] { return recorder->sinkState() == "SUSPENDED"; }, 10000);
        server.freeze();
        pump(5000);
        server.thaw();
        times["stopped-5s-while-idle"].push_back(measure());
    }
    for (const auto& [name, values] : times) {
        for (const double v : values)
            std::printf("%s %.1f\n", name.c_str(), v);
    }
    for (auto& [name, values] : times) {
        std::sort(values.begin(), values.end());
        std::printf("median %s %.1f ms (min %.1f, max %.1f, %zu runs)\n", name.c_str(),
                    values[values.size() / 2], values.front(), values.back(), values.size());
    }
    recorder.reset();
    server.stop(SIGKILL);
    std::filesystem::remove_all(dir);
    return 0;
}
