// In-process timings of the real window: how soon a selection is heard, against QMediaPlayer playing
// the same files, and what holding Down through the whole list costs.
//
//   ui_latency select [COUNT [QUIET_MS]]       COUNT mouse selections spread over the list, each followed
//                                              by QMediaPlayer playing the same file; before each, the
//                                              sink has been silent for QUIET_MS (default 150)
//   ui_latency hold-down [INTERVAL_MS [KEYS]]  Down through every item (or the first KEYS) at key-repeat
//                                              rate (default 33.333 ms)
//
// Run it on a real display (Xvfb) against the private sound server of tests/support/run_with_pulse.sh;
// the voices must be in Sound/ beside this program, as beside Sorvanto itself. Results are printed as
// "result key=value" lines; anything that keeps a figure from meaning what it says ends the run with a
// non-zero exit code.
//
// "Selection to audible": from the moment the input event (mouse press) reaches the list, through the
// selection change, ListBox1Click, Open (decode, leading silence skipped) and Play, the hand-over to
// libpulse's thread and the sound server, to the first sample at or above -40 dBFS at the null sink's
// monitor. The clip's own silence before its speech counts: it is part of what the learner waits for.
// The monitor is recorded on a thread of its own in 2 ms chunks; a sound is dated to the start of the
// first loud chunk. The output is the real PulseOutput, wrapped only to note which clip each start
// was given.
//
// QMediaPlayer (with QAudioOutput, Qt's default GStreamer back end here) plays the same file the same
// way: setSource() and play(), timed from setSource() to the first audible sample at the same monitor.

#include "ui/Unit1.h"

#include "audio/AudioOutput.h"
#include "audio/LeadingSilence.h"
#include "audio/Mp3Decoder.h"
#include "audio/PcmClip.h"
#include "audio/Player.h"
#include "audio/PulseOutput.h"
#include "platform/Application.h"
#include "platform/ListBox.h"
#include "platform/MediaPlayer.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QList>
#include <QMediaPlayer>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

using sorvanto::AudioOutput;
using sorvanto::PcmClip;

namespace {

double nowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The calling thread's own processor time: a key that took long on the clock but not here waited for
// a processor, it did not work longer.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// How often the calling thread gave up its processor: of its own accord (it waited for a lock, a
// reply or a file), and because the kernel took it away for another thread.
struct Switches {
    long waited = 0;
    long preempted = 0;
};

Switches threadSwitches()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return {usage.ru_nvcsw, usage.ru_nivcsw};
}

struct StartRecord {
    double at = 0;
    QString file; // the player's file name when the output was started
    std::shared_ptr<const PcmClip> clip;
};

// The real output, noting what each start was given: nothing else changes.
class LoggedOutput : public AudioOutput {
public:
    LoggedOutput(std::unique_ptr<AudioOutput> inner, std::vector<StartRecord>& log, int& failures)
        : inner_(std::move(inner))
        , log_(log)
    {
        connect(inner_.get(), &AudioOutput::finished, this, &AudioOutput::finished);
        connect(inner_.get(), &AudioOutput::failed, this, [this, &failures] {
            ++failures;
            emit failed();
        });
    }

    void start(std::shared_ptr<const PcmClip> clip, std::size_t fromFrame) override
    {
        StartRecord record;
        record.at = nowMs();
        record.file = Form1 != nullptr ? Form1->MediaPlayer1->FileName() : QString();
        record.clip = clip;
        log_.push_back(record);
        inner_->start(std::move(clip), fromFrame);
    }
    void stop() override { inner_->stop(); }
    std::size_t position() const override { return inner_->position(); }

private:
    std::unique_ptr<AudioOutput> inner_;
    std::vector<StartRecord>& log_;
};

// Notes when a press reaches the list: the start of every selection measured.
class InputClock : public QObject {
public:
    double lastPress = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
            lastPress = nowMs();
        return QObject::eventFilter(watched, event);
    }
};

// Longest gap between ticks of a 5 ms timer on the GUI thread: how long the window was unresponsive
// at worst while the keys came.
class StallProbe : public QObject {
public:
    StallProbe()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] {
            const double now = nowMs();
            if (last_ >= 0)
                worst_ = std::max(worst_, now - last_);
            last_ = now;
        });
    }
    void start()
    {
        last_ = -1;
        worst_ = 0;
        timer_.start();
    }
    double stop()
    {
        timer_.stop();
        return worst_;
    }

private:
    QTimer timer_;
    double last_ = -1;
    double worst_ = 0;
};

// Loudness is judged on the same scale in the clip and in what the sink played: a sample at or above
// -40 dBFS is audible speech.
constexpr int kLoud = 328;
constexpr int kMonitorRate = 48000;

// Records the sound server's null sink (its monitor) on a thread of its own and notes when each short
// chunk arrived and how loud it was, so the bench can tell when a sound was actually played out, not
// only when it was handed over.
class SinkMonitor {
public:
    // Shorter chunks time sounds more finely and cost more wake-ups, on this thread and the server's.
    explicit SinkMonitor(int chunkMs)
        : chunkFrames_(kMonitorRate * chunkMs / 1000)
    {
    }
    ~SinkMonitor() { stop(); }

    bool start()
    {
        const char* sink = std::getenv("PULSE_TEST_SINK");
        if (sink == nullptr)
            return false;
        const std::string device = std::string(sink) + ".monitor";
        pa_sample_spec spec{PA_SAMPLE_S16LE, kMonitorRate, 1};
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<uint32_t>(-1);
        attr.tlength = attr.prebuf = attr.minreq = static_cast<uint32_t>(-1);
        attr.fragsize = static_cast<uint32_t>(chunkFrames_ * sizeof(std::int16_t));
        int error = 0;
        stream_ = pa_simple_new(nullptr, "sorvanto-bench", PA_STREAM_RECORD, device.c_str(), "sink monitor",
                                &spec, nullptr, &attr, &error);
        if (stream_ == nullptr) {
            std::fprintf(stderr, "ui_latency: cannot record %s: %s\n", device.c_str(), pa_strerror(error));
            return false;
        }
        thread_ = std::thread([this] { run(); });
        // A null sink with nothing connected renders in blocks of up to two seconds, and a stream that
        // arrives in the middle of one waits for its end: an artefact of the test server that a sound
        // card does not have. This recording asks for short blocks; once the block under way is over the
        // sink keeps to them, and a new stream is heard at once, as on real hardware.
        QTest::qWait(2500);
        return true;
    }

    void stop()
    {
        running_ = false;
        if (thread_.joinable())
            thread_.join();
        if (stream_ != nullptr)
            pa_simple_free(stream_);
        stream_ = nullptr;
    }

    // When the first loud chunk after `after` began (its arrival less its own length, so the figure is
    // at most one chunk early), or a negative value if none has come yet.
    double firstLoudAfter(double after) const
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        auto it = std::partition_point(chunks_.begin(), chunks_.end(),
                                       [after](const Chunk& c) { return c.arrived <= after; });
        it = std::find_if(it, chunks_.end(), [](const Chunk& c) { return c.peak >= kLoud; });
        return it == chunks_.end() ? -1 : it->arrived - 1000.0 * chunkFrames_ / kMonitorRate;
    }

    // When the last loud chunk arrived, or a negative value if none did.
    double lastLoud() const
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto it =
            std::find_if(chunks_.rbegin(), chunks_.rend(), [](const Chunk& c) { return c.peak >= kLoud; });
        return it == chunks_.rend() ? -1 : it->arrived;
    }

    // Whether nothing loud arrived in the last `ms` milliseconds.
    bool quietFor(double ms) const
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        const double since = nowMs() - ms;
        for (auto it = chunks_.rbegin(); it != chunks_.rend() && it->arrived > since; ++it)
            if (it->peak >= kLoud)
                return false;
        return !chunks_.empty();
    }

private:
    struct Chunk {
        double arrived;
        int peak;
    };

    void run()
    {
        std::vector<std::int16_t> buffer(static_cast<std::size_t>(chunkFrames_));
        while (running_) {
            int error = 0;
            if (pa_simple_read(stream_, buffer.data(), buffer.size() * sizeof(std::int16_t), &error) < 0)
                break;
            const double arrived = nowMs();
            int peak = 0;
            for (const std::int16_t sample : buffer)
                peak = std::max(peak, std::abs(static_cast<int>(sample)));
            const std::lock_guard<std::mutex> lock(mutex_);
            chunks_.push_back({arrived, peak});
        }
    }

    int chunkFrames_;
    pa_simple* stream_ = nullptr;
    std::thread thread_;
    std::atomic<bool> running_{true};
    mutable std::mutex mutex_;
    std::vector<Chunk> chunks_;
};

// Where in a clip its last loud sample is.
double lastLoudMs(const PcmClip& clip)
{
    for (std::size_t i = clip.samples.size(); i-- > 0;)
        if (std::abs(static_cast<int>(clip.samples[i])) >= kLoud)
            return 1000.0 * static_cast<double>(i / static_cast<std::size_t>(clip.channels)) /
                   clip.sampleRate;
    return -1;
}

// What the player holds once it opened `file`: decoded, its leading silence skipped.
PcmClip openedClip(const std::string& file)
{
    PcmClip clip = sorvanto::decodeMp3File(file);
    sorvanto::skipLeadingSilence(clip);
    return clip;
}

// How long a clip stays quiet before its first audible sample, as the player holds it.
double leadMs(const PcmClip& clip)
{
    for (std::size_t i = 0; i < clip.samples.size(); ++i)
        if (std::abs(static_cast<int>(clip.samples[i])) >= kLoud)
            return 1000.0 * static_cast<double>(i / static_cast<std::size_t>(clip.channels)) /
                   clip.sampleRate;
    return -1;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p / 100.0 * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

void result(const char* key, double value)
{
    std::printf("result %s=%.3f\n", key, value);
}

int failures = 0;
void fail(const QString& why)
{
    std::fprintf(stderr, "ui_latency: %s\n", qPrintable(why));
    ++failures;
}

QString soundFile(int row)
{
    return QFileInfo(Application->ExeName()).absolutePath() + QStringLiteral("/Sound/%1.mp3").arg(row + 1);
}

struct Session {
    std::vector<StartRecord> starts;
    int failedStarts = 0;
    QStringList errors;
    InputClock clock;
};

void showForm(Session& session)
{
    Application->setExceptionDisplay(
        [&session](const QString&, const QString& text) { session.errors << text; });
    Application->CreateForm(
        Form1, std::make_unique<sorvanto::Player>(std::make_unique<LoggedOutput>(
                   std::make_unique<sorvanto::PulseOutput>(), session.starts, session.failedStarts)));
    Form1->show();
    if (!QTest::qWaitForWindowExposed(Form1))
        fail(QStringLiteral("the window was never exposed"));
    Form1->ListBox1->installEventFilter(&session.clock);
    Form1->ListBox1->viewport()->installEventFilter(&session.clock);
}

// QMediaPlayer with QAudioOutput, the way a Qt program would play the same files.
class PeerPlayer {
public:
    struct Times {
        double setSource = -1;
        double play = -1;
        double moved = -1; // first position change after play(); negative if none within the time-out
    };

    PeerPlayer()
    {
        player_.setAudioOutput(&audio_);
        QObject::connect(&player_, &QMediaPlayer::errorOccurred,
                         [this](QMediaPlayer::Error, const QString& text) { lastError_ = text; });
    }

    Times play(const QString& file)
    {
        Times times;
        QEventLoop loop;
        const auto connection =
            QObject::connect(&player_, &QMediaPlayer::positionChanged, [&](qint64 position) {
                if (position > 0 && times.moved < 0) {
                    times.moved = nowMs();
                    loop.quit();
                }
            });
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        times.setSource = nowMs();
        player_.setSource(QUrl::fromLocalFile(file));
        times.play = nowMs();
        player_.play();
        if (times.moved < 0)
            loop.exec();
        QObject::disconnect(connection);
        return times;
    }
    void stop() { player_.stop(); }

    QString lastError() const { return lastError_; }
    QString status() const { return QVariant::fromValue(player_.mediaStatus()).toString(); }

private:
    QMediaPlayer player_;
    QAudioOutput audio_;
    QString lastError_;
};

// The peer in a process of its own (`ui_latency peer`), fed one file at a time. Qt 6.4's GStreamer
// player now and then deadlocks inside setSource(): QGstreamerMediaPlayer::setMedia on the GUI thread
// against connectOutput on a decoder's streaming thread, seen with gdb after 3 to 94 plays. A peer that
// stops answering is ended and started again, and its play counted as failed, so the run goes on. Both
// processes read the same clock: steady_clock is the system's monotonic clock.
class PeerProcess {
public:
    PeerProcess() { process_.setProcessChannelMode(QProcess::ForwardedErrorChannel); }
    ~PeerProcess() { end(); }
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    PeerPlayer::Times play(const QString& file)
    {
        PeerPlayer::Times times;
        if (!running())
            return times;
        process_.write(file.toUtf8() + '\n');
        const QList<QByteArray> fields = answer(15000).split(' ');
        if (fields.size() != 3)
            return times;
        times.setSource = fields[0].toDouble();
        times.play = fields[1].toDouble();
        times.moved = fields[2].toDouble();
        return times;
    }
    void stop()
    {
        if (process_.state() != QProcess::Running)
            return;
        process_.write("stop\n");
        answer(5000);
    }
    int restarts() const { return restarts_; }

private:
    bool running()
    {
        if (process_.state() == QProcess::Running)
            return true;
        process_.start(QCoreApplication::applicationFilePath(), {QStringLiteral("peer")});
        return process_.waitForStarted(5000);
    }
    // The peer's answer, a line; empty, and the peer ended, when it gives none in time.
    QByteArray answer(int timeoutMs)
    {
        QElapsedTimer waited;
        waited.start();
        while (!process_.canReadLine()) {
            const auto left = timeoutMs - static_cast<int>(waited.elapsed());
            if (left <= 0 || !process_.waitForReadyRead(left)) {
                end();
                ++restarts_;
                return {};
            }
        }
        return process_.readLine().trimmed();
    }
    void end()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.kill();
        process_.waitForFinished(5000);
    }

    QProcess process_;
    int restarts_ = 0;
};

// `ui_latency peer`: plays each file named on standard input, answering with its times; "stop" stops it.
int runPeer()
{
    PeerPlayer peer;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "stop") {
            peer.stop();
            std::printf("stopped\n");
        } else {
            const PeerPlayer::Times times = peer.play(QString::fromStdString(line));
            if (times.moved < 0)
                std::fprintf(
                    stderr,
                    "ui_latency: peer: QMediaPlayer's position never moved on %s (status %s, error \"%s\")\n",
                    line.c_str(), qPrintable(peer.status()), qPrintable(peer.lastError()));
            std::printf("%.3f %.3f %.3f\n", times.setSource, times.play, times.moved);
        }
        std::fflush(stdout);
    }
    return 0;
}

// Keeps the event loop running until the sink has been quiet for `ms` (or 3 s passed).
void waitForQuiet(const SinkMonitor& monitor, int ms)
{
    QElapsedTimer waited;
    waited.start();
    QTest::qWait(ms);
    while (!monitor.quietFor(ms) && waited.elapsed() < 3000)
        QTest::qWait(5);
}

// Keeps the event loop running until something loud reached the sink after `since`; when it began,
// or a negative value after 3 s of nothing.
double waitForSound(const SinkMonitor& monitor, double since)
{
    double heard = monitor.firstLoudAfter(since);
    while (heard < 0 && nowMs() - since < 3000) {
        QTest::qWait(2);
        heard = monitor.firstLoudAfter(since);
    }
    return heard;
}

int runSelect(int count, int gapMs)
{
    Session session;
    showForm(session);
    TListBox* list = Form1->ListBox1;
    SinkMonitor monitor(2);
    if (!monitor.start())
        fail(QStringLiteral(
            "cannot record the sound server's sink: run under tests/support/run_with_pulse.sh"));
    // Made after the program's first selection: creating it starts Qt's audio back end, which would
    // spare the program the cost of its first click.
    std::unique_ptr<PeerProcess> peer;

    std::vector<double> audible, handler, leads, peerAudible, peerMoved;
    // The stream takes each clip's rate: selections whose clip changes it, and those whose clip keeps it.
    std::vector<double> audibleNewRate, audibleSameRate;
    int streamRate = 0;
    int peerFailures = 0;
    int peerUnheard = 0;
    int unheard = 0;
    const int items = list->count();
    for (int i = 0; i < count && failures == 0; ++i) {
        const int row = static_cast<int>(static_cast<long>(i) * items / count);
        const QString file = soundFile(row);
        leads.push_back(leadMs(openedClip(file.toStdString())));
        list->scrollToRow(row);
        // The list scrolled and repainted and the sink is silent: only the click is timed, and the next
        // audible sound can only be the one it plays.
        waitForQuiet(monitor, gapMs);
        const QPoint at = list->rowRect(row).center();

        const std::size_t before = session.starts.size();
        session.clock.lastPress = -1;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        const double returned = nowMs();
        if (session.starts.size() != before + 1) {
            fail(QStringLiteral("row %1: %2 output starts for one click")
                     .arg(row)
                     .arg(session.starts.size() - before));
            break;
        }
        if (session.starts.back().file != file)
            fail(QStringLiteral("row %1 played %2").arg(row).arg(session.starts.back().file));
        const double pressed = session.clock.lastPress;
        handler.push_back(returned - pressed);
        const double sounded = waitForSound(monitor, pressed);
        const int rate = session.starts.back().clip->sampleRate;
        if (sounded >= 0) {
            audible.push_back(sounded - pressed);
            if (streamRate != 0)
                (rate != streamRate ? audibleNewRate : audibleSameRate).push_back(sounded - pressed);
        } else {
            ++unheard;
        }
        streamRate = rate;
        Form1->MediaPlayer1->Stop();

        waitForQuiet(monitor, gapMs);
        if (!peer)
            peer = std::make_unique<PeerProcess>();
        const PeerPlayer::Times times = peer->play(file);
        // Counted and shown, but the program's figures stand without it.
        if (times.moved < 0)
            ++peerFailures;
        else
            peerMoved.push_back(times.moved - times.play);
        const double peerSounded = times.setSource < 0 ? -1 : waitForSound(monitor, times.setSource);
        if (peerSounded >= 0)
            peerAudible.push_back(peerSounded - times.setSource);
        else
            ++peerUnheard;
        peer->stop();
    }
    monitor.stop();
    if (unheard > 0)
        fail(QStringLiteral("%1 selections were never heard at the sink").arg(unheard));
    if (session.failedStarts > 0)
        fail(QStringLiteral("%1 selections failed to start").arg(session.failedStarts));
    if (!session.errors.isEmpty())
        fail(QStringLiteral("error boxes: ") + session.errors.join(QStringLiteral(" | ")));

    result("select.count", static_cast<double>(audible.size()));
    result("select.audible_median_ms", percentile(audible, 50));
    result("select.audible_p90_ms", percentile(audible, 90));
    result("select.audible_worst_ms", percentile(audible, 100));
    result("select.audible_first_ms", audible.empty() ? -1 : audible.front());
    result("select.audible_worst_after_first_ms",
           audible.size() < 2 ? -1 : *std::max_element(audible.begin() + 1, audible.end()));
    result("select.rate_changes", static_cast<double>(audibleNewRate.size()));
    result("select.audible_median_new_rate_ms", percentile(audibleNewRate, 50));
    result("select.audible_median_same_rate_ms", percentile(audibleSameRate, 50));
    result("select.handler_median_ms", percentile(handler, 50));
    result("select.handler_worst_ms", percentile(handler, 100));
    result("voices.lead_median_ms", percentile(leads, 50));
    result("voices.lead_worst_ms", percentile(leads, 100));
    result("peer.count", static_cast<double>(peerAudible.size()));
    result("peer.unheard", peerUnheard);
    result("peer.no_position_change", peerFailures);
    result("peer.restarts", peer ? peer->restarts() : 0);
    result("peer.audible_median_ms", percentile(peerAudible, 50));
    result("peer.audible_worst_ms", percentile(peerAudible, 100));
    result("peer.position_median_ms", percentile(peerMoved, 50));
    delete Form1;
    Form1 = nullptr;
    return failures == 0 ? 0 : 1;
}

int runHoldDown(double intervalMs, int keys)
{
    Session session;
    showForm(session);
    TListBox* list = Form1->ListBox1;
    list->setFocus();
    QTest::qWait(50);
    if (list->ItemIndex() != -1)
        fail(QStringLiteral("an item was selected before the first key"));

    const int items = keys > 0 ? std::min(keys, list->count()) : list->count();
    // Only the end of the last sound is timed here, so coarse chunks do, and they keep the recording's
    // own wake-ups out of the handler times.
    SinkMonitor monitor(10);
    if (!monitor.start())
        fail(QStringLiteral(
            "cannot record the sound server's sink: run under tests/support/run_with_pulse.sh"));
    StallProbe probe;
    std::vector<double> handler;
    std::vector<double> handlerCpu; // the same keys, the GUI thread's processor time
    std::vector<Switches> handlerSwitches;
    handler.reserve(static_cast<std::size_t>(items));
    handlerCpu.reserve(static_cast<std::size_t>(items));
    std::size_t worstKey = 0;
    probe.start();
    const double begin = nowMs();
    for (int k = 0; k < items; ++k) {
        const double due = begin + k * intervalMs;
        for (double left = due - nowMs(); left > 0; left = due - nowMs())
            QTest::qWait(std::max(1, static_cast<int>(left)));
        const double t = nowMs();
        const double cpu = threadCpuMs();
        const Switches before = threadSwitches();
        QTest::keyClick(list, Qt::Key_Down);
        handler.push_back(nowMs() - t);
        handlerCpu.push_back(threadCpuMs() - cpu);
        const Switches after = threadSwitches();
        handlerSwitches.push_back({after.waited - before.waited, after.preempted - before.preempted});
        if (handler.back() > handler[worstKey])
            worstKey = handler.size() - 1;
    }
    const double held = nowMs() - begin;
    const double lastKeyAt = session.starts.empty() ? -1 : session.starts.back().at;
    QTest::qWait(100);
    const double worstStall = probe.stop();

    if (list->ItemIndex() != items - 1)
        fail(QStringLiteral("the selection ended on row %1, not the last").arg(list->ItemIndex()));
    if (session.starts.size() != static_cast<std::size_t>(items))
        fail(QStringLiteral("%1 output starts for %2 keys").arg(session.starts.size()).arg(items));
    bool lastIsLast = false;
    bool playedToEnd = false;
    double endLate = -1;
    if (!session.starts.empty()) {
        const StartRecord& last = session.starts.back();
        const PcmClip expected = openedClip(soundFile(items - 1).toStdString());
        lastIsLast = last.file == soundFile(items - 1) && last.clip &&
                     last.clip->samples == expected.samples && session.failedStarts == 0;
        if (!lastIsLast)
            fail(QStringLiteral("the last sound started was %1, not item %2's").arg(last.file).arg(items));
        // Heard to its end: the output keeps playing it until the whole clip went through the sink.
        const auto seconds = static_cast<double>(expected.frames()) / expected.sampleRate;
        QElapsedTimer waited;
        waited.start();
        while (Form1->MediaPlayer1->mode() == TMediaPlayer::Mode::Playing &&
               static_cast<double>(waited.elapsed()) < seconds * 1000 + 3000)
            QTest::qWait(20);
        playedToEnd = Form1->MediaPlayer1->mode() == TMediaPlayer::Mode::Stopped &&
                      Form1->MediaPlayer1->position() == expected.frames();
        // The sink's own account: the clip's last loud sound should be heard when it is due, counted
        // from the start of the clip, plus the output's latency. Later means it started late or stalled.
        QTest::qWait(300);
        endLate = monitor.lastLoud() - lastKeyAt - lastLoudMs(expected);
        if (!playedToEnd) {
            // What the sound server thinks of the stream, for whoever looks into it.
            QProcess pactl;
            pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")});
            pactl.waitForFinished(5000);
            std::fprintf(stderr, "%s", pactl.readAllStandardOutput().constData());
        }
        if (!playedToEnd)
            fail(QStringLiteral("the last sound did not play to its end (mode %1, at frame %2 of %3)")
                     .arg(static_cast<int>(Form1->MediaPlayer1->mode()))
                     .arg(Form1->MediaPlayer1->position())
                     .arg(expected.frames()));
    }
    if (!session.errors.isEmpty())
        fail(QStringLiteral("error boxes: ") + session.errors.join(QStringLiteral(" | ")));

    result("hold.keys", static_cast<double>(handler.size()));
    result("hold.seconds", held / 1000);
    result("hold.handler_median_ms", percentile(handler, 50));
    result("hold.handler_p99_ms", percentile(handler, 99));
    result("hold.handler_max_ms", percentile(handler, 100));
    result("hold.handler_first_ms", handler.empty() ? -1 : handler.front());
    result("hold.handler_max_after_first_ms",
           handler.size() < 2 ? -1 : *std::max_element(handler.begin() + 1, handler.end()));
    result("hold.worst_key", static_cast<double>(worstKey + 1));
    result("hold.handler_cpu_at_worst_ms", handlerCpu.empty() ? -1 : handlerCpu[worstKey]);
    result("hold.handler_cpu_max_ms", percentile(handlerCpu, 100));
    result("hold.waits_in_worst",
           handlerSwitches.empty() ? -1 : static_cast<double>(handlerSwitches[worstKey].waited));
    result("hold.preemptions_in_worst",
           handlerSwitches.empty() ? -1 : static_cast<double>(handlerSwitches[worstKey].preempted));
    result("hold.cpu_over_8ms", static_cast<double>(std::count_if(handlerCpu.begin(), handlerCpu.end(),
                                                                  [](double v) { return v > 8; })));
    result("hold.over_8ms", static_cast<double>(std::count_if(handler.begin(), handler.end(),
                                                              [](double v) { return v > 8; })));
    result("hold.worst_gui_stall_ms", worstStall);
    result("hold.last_is_last_item", lastIsLast ? 1 : 0);
    result("hold.last_end_late_ms", endLate);
    result("hold.last_played_to_end", playedToEnd ? 1 : 0);
    monitor.stop();
    delete Form1;
    Form1 = nullptr;
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    // As the program's own main() sets the application up.
    TApplication app(argc, argv);
    Application->Initialize();
    Application->setMainFormOnTaskBar(true);
    Application->setTitle(QStringLiteral("Sorvanto"));
    const QStringList args = QCoreApplication::arguments();
    const QString mode = args.value(1);
    if (!QFileInfo::exists(soundFile(0))) {
        std::fprintf(stderr, "ui_latency: no voices at %s\n", qPrintable(soundFile(0)));
        return 2;
    }
    if (mode == QLatin1String("select"))
        return runSelect(args.value(2, QStringLiteral("200")).toInt(),
                         args.value(3, QStringLiteral("150")).toInt());
    if (mode == QLatin1String("peer"))
        return runPeer();
    if (mode == QLatin1String("hold-down"))
        return runHoldDown(args.value(2, QStringLiteral("33.333")).toDouble(),
                           args.value(3, QStringLiteral("0")).toInt());
    std::fprintf(stderr, "usage: ui_latency select [COUNT] [GAP_MS] | hold-down [INTERVAL_MS [KEYS]]\n");
    return 2;
}
