#include "platform/SinkAudioOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>

#if SORVANTO_HAVE_LIBPULSE
#include <pulse/context.h>
#include <pulse/mainloop.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <utility>

namespace sorvanto {
namespace {

// Small enough that stop() and a new click are heard at once, large enough that a 5 ms timer on a
// busy GUI thread rarely lets it run dry.
constexpr int kBufferMilliseconds = 80;
constexpr int kFeedIntervalMilliseconds = 5;
// If the sink never reports that it ran dry after the last byte (a backend that misses its underflow),
// playback still counts as over this long after the final write.
constexpr qint64 kEndGraceMilliseconds = 1000;

constexpr std::size_t kBytesPerSample = sizeof(std::int16_t);

std::size_t scaleFrames(std::size_t frames, int toRate, int fromRate)
{
    if (toRate == fromRate)
        return frames;
    return static_cast<std::size_t>(static_cast<unsigned long long>(frames) * static_cast<unsigned>(toRate) /
                                    static_cast<unsigned>(fromRate));
}

#if SORVANTO_HAVE_LIBPULSE
// Qt 6.4's PulseAudio backend connects to the server once, when audio is first used, and if no server
// answers then it never tries again for the life of the process (it only retries after losing a
// connection it once had). So until a server has answered, this output asks for itself before it lets
// Qt look, and a learner who starts the sound server after the program still gets sound.
bool pulseServerAnswers()
{
    constexpr auto kPatience = std::chrono::milliseconds(1000);
    pa_mainloop* loop = pa_mainloop_new();
    if (loop == nullptr)
        return false;
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "Sorvanto sound check");
    bool ready = false;
    if (context != nullptr && pa_context_connect(context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) >= 0) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        for (;;) {
            const pa_context_state_t state = pa_context_get_state(context);
            if (state == PA_CONTEXT_READY) {
                ready = true;
                break;
            }
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
                deadline - std::chrono::steady_clock::now());
            if (!PA_CONTEXT_IS_GOOD(state) || left.count() <= 0)
                break;
            if (pa_mainloop_prepare(loop, static_cast<int>(left.count())) < 0 || pa_mainloop_poll(loop) < 0 ||
                pa_mainloop_dispatch(loop) < 0)
                break;
        }
        pa_context_disconnect(context);
    }
    if (context != nullptr)
        pa_context_unref(context);
    pa_mainloop_free(loop);
    return ready;
}
#endif

// Whether Qt's audio backend may be touched yet; see pulseServerAnswers().
bool audioBackendReachable()
{
#if SORVANTO_HAVE_LIBPULSE
    static bool answeredOnce = false;
    if (!answeredOnce)
        answeredOnce = pulseServerAnswers();
    return answeredOnce;
#else
    return true;
#endif
}

} // namespace

PcmClip convertClip(const PcmClip& clip, int sampleRate, int channels)
{
    PcmClip out;
    out.sampleRate = sampleRate;
    out.channels = channels;
    const std::size_t inFrames = clip.frames();
    if (inFrames == 0 || sampleRate <= 0 || channels <= 0 || clip.sampleRate <= 0)
        return out;

    const auto inChannels = static_cast<std::size_t>(clip.channels);
    const auto outChannels = static_cast<std::size_t>(channels);
    const auto sourceValue = [&](std::size_t frame, std::size_t channel) -> double {
        const std::int16_t* s = clip.samples.data() + frame * inChannels;
        if (inChannels == 1)
            return s[0];
        if (outChannels == 1) {
            double sum = 0;
            for (std::size_t c = 0; c < inChannels; ++c)
                sum += s[c];
            return sum / static_cast<double>(inChannels);
        }
        return channel < inChannels ? s[channel] : 0.0;
    };

    const std::size_t outFrames = static_cast<std::size_t>(
        (static_cast<unsigned long long>(inFrames) * static_cast<unsigned>(sampleRate) +
         static_cast<unsigned>(clip.sampleRate) - 1) /
        static_cast<unsigned>(clip.sampleRate));
    out.samples.resize(outFrames * outChannels);
    const double step = static_cast<double>(clip.sampleRate) / sampleRate;
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto i0 = std::min(static_cast<std::size_t>(at), inFrames - 1);
        const std::size_t i1 = std::min(i0 + 1, inFrames - 1);
        const double frac = at - static_cast<double>(i0);
        for (std::size_t c = 0; c < outChannels; ++c) {
            const double v = sourceValue(i0, c) * (1.0 - frac) + sourceValue(i1, c) * frac;
            out.samples[i * outChannels + c] =
                static_cast<std::int16_t>(std::clamp(std::lround(v), -32768L, 32767L));
        }
    }
    return out;
}

struct SinkAudioOutput::Impl {
    // What plays: the clip itself, or its conversion when the device wanted another format.
    std::shared_ptr<const PcmClip> clip;
    std::shared_ptr<const PcmClip> converted;
    const PcmClip* playing = nullptr; // clip or converted while a run is under way

    std::unique_ptr<QAudioSink> sink;
    QIODevice* device = nullptr; // owned by the sink, valid between sink->start() and sink->stop()
    QByteArray sinkDeviceId;
    QAudioFormat sinkFormat;

    std::size_t runStartByte = 0;     // where in playing->samples this run began
    std::size_t clipBytesWritten = 0; // handed to the sink since then
    std::size_t silenceBytesLeft = 0;
    QElapsedTimer sinceLastWrite;

    std::size_t position = 0; // source frames; live value comes from the sink while a run is under way
    QTimer feedTimer;

    std::size_t bytesPerFrame() const
    {
        return static_cast<std::size_t>(playing->channels) * kBytesPerSample;
    }
    std::size_t clipBytesTotal() const { return playing->samples.size() * kBytesPerSample; }

    std::size_t livePosition() const
    {
        if (playing == nullptr || !sink)
            return position;
        // processedUSecs() is the backend's estimate of what left the speaker, never more than was written;
        // the trailing silence is not part of the clip.
        const auto played = static_cast<std::size_t>(std::max<qint64>(sink->processedUSecs(), 0)) *
                            static_cast<std::size_t>(playing->sampleRate) / 1000000u;
        const std::size_t written = clipBytesWritten / bytesPerFrame();
        const std::size_t outFrame = runStartByte / bytesPerFrame() + std::min(played, written);
        return std::min(scaleFrames(outFrame, clip->sampleRate, playing->sampleRate), clip->frames());
    }

    void discardSink()
    {
        device = nullptr;
        if (!sink)
            return;
        sink->stop();
        // The backend's destructor runs the event loop; deferring keeps that out of our callers' stacks.
        sink.release()->deleteLater();
        sinkDeviceId.clear();
    }

    void endRun(std::size_t at, bool keepSink)
    {
        feedTimer.stop();
        position = at;
        playing = nullptr;
        device = nullptr;
        if (keepSink && sink)
            sink->stop();
        else
            discardSink();
    }

    void feed()
    {
        if (device == nullptr)
            return;
        const std::size_t frameBytes = bytesPerFrame();
        qsizetype room = sink->bytesFree();
        while (room >= static_cast<qsizetype>(frameBytes)) {
            const std::size_t clipLeft = clipBytesTotal() - runStartByte - clipBytesWritten;
            const std::size_t want = std::min(static_cast<std::size_t>(room) / frameBytes * frameBytes,
                                              clipLeft > 0 ? clipLeft : silenceBytesLeft);
            if (want == 0)
                return;
            qint64 wrote = 0;
            if (clipLeft > 0) {
                const char* from =
                    reinterpret_cast<const char*>(playing->samples.data()) + runStartByte + clipBytesWritten;
                wrote = device->write(from, static_cast<qint64>(want));
                if (wrote > 0)
                    clipBytesWritten += static_cast<std::size_t>(wrote);
            } else {
                const QByteArray silence(static_cast<qsizetype>(want), '\0');
                wrote = device->write(silence);
                if (wrote > 0)
                    silenceBytesLeft -= static_cast<std::size_t>(wrote);
            }
            if (wrote <= 0)
                return;
            sinceLastWrite.start();
            room -= static_cast<qsizetype>(wrote);
        }
    }

    bool allWritten() const
    {
        return runStartByte + clipBytesWritten >= clipBytesTotal() && silenceBytesLeft == 0;
    }

    void tick()
    {
        if (playing == nullptr)
            return;
        const QAudio::Error error = sink->error();
        if (error == QAudio::FatalError || error == QAudio::OpenError || error == QAudio::IOError ||
            sink->state() == QAudio::StoppedState) {
            // The server went away or the device was unplugged: what was heard stays heard.
            endRun(livePosition(), false);
            return;
        }
        feed();
        if (!allWritten())
            return;
        // Idle after the last write means the sink ran dry: everything, trailing silence too, was played.
        if (sink->state() == QAudio::IdleState ||
            sinceLastWrite.elapsed() > kBufferMilliseconds + kEndGraceMilliseconds)
            endRun(clip->frames(), true);
    }

    const PcmClip* clipInFormat(const QAudioFormat& format)
    {
        if (format.sampleRate() == clip->sampleRate && format.channelCount() == clip->channels)
            return clip.get();
        if (!converted || converted->sampleRate != format.sampleRate() ||
            converted->channels != format.channelCount())
            converted = std::make_shared<const PcmClip>(
                convertClip(*clip, format.sampleRate(), format.channelCount()));
        return converted.get();
    }

    // The format to open the device in: the clip's own, else what the device prefers (still 16-bit,
    // the one sample type this output writes). An invalid format when neither is taken.
    static QAudioFormat chooseFormat(const QAudioDevice& device, const PcmClip& source)
    {
        QAudioFormat format;
        format.setSampleFormat(QAudioFormat::Int16);
        format.setSampleRate(source.sampleRate);
        format.setChannelCount(source.channels);
        if (device.isFormatSupported(format))
            return format;
        const QAudioFormat preferred = device.preferredFormat();
        format.setSampleRate(preferred.sampleRate());
        format.setChannelCount(preferred.channelCount());
        if (preferred.isValid() && device.isFormatSupported(format))
            return format;
        return {};
    }

    bool openSink(const QAudioDevice& outputDevice, const QAudioFormat& format)
    {
        const bool reusable = sink && sinkDeviceId == outputDevice.id() && sinkFormat == format &&
                              sink->error() != QAudio::FatalError && sink->error() != QAudio::OpenError;
        if (!reusable) {
            discardSink();
            sink = std::make_unique<QAudioSink>(outputDevice, format);
            sinkDeviceId = outputDevice.id();
            sinkFormat = format;
        }
        // Asked for on every start: Qt's PulseAudio sink keeps what the server granted last time as its
        // buffer size, and the server grants less than asked (its own latency comes off), so a reused
        // sink would shrink its buffer with each click until playback stutters.
        sink->setBufferSize(format.bytesForDuration(qint64{kBufferMilliseconds} * 1000));
        device = sink->start();
        if (device == nullptr || sink->error() == QAudio::FatalError || sink->error() == QAudio::OpenError) {
            discardSink();
            return false;
        }
        return true;
    }
};

SinkAudioOutput::SinkAudioOutput()
    : impl_(std::make_unique<Impl>())
{
    impl_->feedTimer.setTimerType(Qt::PreciseTimer);
    impl_->feedTimer.setInterval(kFeedIntervalMilliseconds);
    QObject::connect(&impl_->feedTimer, &QTimer::timeout, [impl = impl_.get()] { impl->tick(); });
}

SinkAudioOutput::~SinkAudioOutput()
{
    impl_->feedTimer.stop();
    impl_->device = nullptr;
    if (impl_->sink)
        impl_->sink->stop();
    impl_->sink.reset();
}

bool SinkAudioOutput::start(std::shared_ptr<const PcmClip> clip, std::size_t fromFrame)
{
    Impl& d = *impl_;
    if (d.playing != nullptr)
        d.endRun(d.livePosition(), true);
    if (d.clip != clip)
        d.converted.reset();
    d.clip = std::move(clip);
    if (!d.clip || d.clip->sampleRate <= 0 || d.clip->channels <= 0) {
        d.position = 0;
        return false;
    }
    d.position = std::min(fromFrame, d.clip->frames());
    if (d.position == d.clip->frames())
        return true; // nothing left to hear, and nothing wrong either

    // Timers and the backend's callbacks need an application object; without one nothing can play.
    if (QCoreApplication::instance() == nullptr || !audioBackendReachable())
        return false;
    const QAudioDevice outputDevice = QMediaDevices::defaultAudioOutput();
    if (outputDevice.isNull())
        return false;
    const QAudioFormat format = Impl::chooseFormat(outputDevice, *d.clip);
    if (!format.isValid())
        return false;
    if (!d.openSink(outputDevice, format))
        return false;

    d.playing = d.clipInFormat(format);
    const std::size_t startFrame = scaleFrames(d.position, d.playing->sampleRate, d.clip->sampleRate);
    d.runStartByte = std::min(startFrame * d.bytesPerFrame(), d.clipBytesTotal());
    d.clipBytesWritten = 0;
    // Enough silence after the clip to fill the sink once: a clip shorter than the sink's start
    // threshold would otherwise never begin, and a longer one is sure to be flushed out whole.
    d.silenceBytesLeft = static_cast<std::size_t>(std::max<qsizetype>(d.sink->bufferSize(), 0)) /
                         d.bytesPerFrame() * d.bytesPerFrame();
    if (d.silenceBytesLeft == 0)
        d.silenceBytesLeft =
            static_cast<std::size_t>(format.bytesForDuration(qint64{kBufferMilliseconds} * 1000));
    d.sinceLastWrite.start();
    d.feed();
    d.feedTimer.start();
    return true;
}

void SinkAudioOutput::stop()
{
    Impl& d = *impl_;
    if (d.playing != nullptr)
        d.endRun(d.livePosition(), true);
}

std::size_t SinkAudioOutput::position() const
{
    return impl_->livePosition();
}

bool SinkAudioOutput::isPlaying() const
{
    return impl_->playing != nullptr;
}

} // namespace sorvanto
