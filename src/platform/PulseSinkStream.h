#pragma once

#include "platform/ClipReader.h"
#include "platform/SinkMailbox.h"
#include "platform/SinkStream.h"
#include "platform/StreamFormat.h"

#include <QTimer>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct pa_context;
struct pa_operation;
struct pa_stream;

namespace sorvanto {

class PulseMainloop;

// The output stream on Linux: one PulseAudio playback stream (PipeWire's PulseAudio service serves it
// too), spoken to through libpulse on the audio thread's own event loop (PulseMainloop). Nothing here
// ever waits on the server: every answer comes back as a callback, so a server that stops answering
// holds up nothing, and the newest request is always taken.
//
// The stream opens on the first request and is kept: a new clip flushes what the server still holds
// of the one before and is written in its place, so it is heard next. The stream plays at the rate of
// the server's sink, in stereo; ClipReader converts each clip as it is written. How much of a clip has
// been heard is what was written less what the server reports it still holds (its queue and the
// sink's own latency); the clip has played out when, after its last frame was written, the server
// reports its queue empty (asked for on an underflow, and checked every tick while the tail plays).
//
// A server that goes away ends the clip that plays (finished where it was, or failed if nothing of it
// was heard); the next request connects afresh, however long the server was gone. A connection that
// is not ready within a few seconds, and a stream that neither takes data nor plays for a few seconds
// (a server stopped with SIGSTOP), are given up the same way.
class PulseSinkStream final : public SinkStream {
public:
    explicit PulseSinkStream(std::shared_ptr<SinkMailbox> mailbox);
    ~PulseSinkStream() override;

    void takeRequest() override;

private:
    using Clock = std::chrono::steady_clock;

    // How far the link to the sound server has come.
    enum class Link { None, Connecting, Ready };

    struct Run {
        std::uint64_t number = 0;
        std::shared_ptr<const PcmClip> clip;
        std::size_t fromFrame = 0;
        // Set once the stream is ready and the run has begun.
        std::optional<ClipReader> reader;
        std::size_t written = 0; // stream frames of the run written
        std::size_t heard = 0;   // stream frames of the run played
        Clock::time_point lastProgress;
    };

    void connectToServer();
    void openStream();
    void streamReady();
    // libpulse said the link failed: acted on from the event loop, outside libpulse's own call.
    void linkFailed();
    void dropLink();
    void closeLink();

    void beginRun();
    void feed(std::size_t bytes);
    void tick();
    void timingUpdated();
    void requestTiming();
    void updateHeard();
    bool allWritten() const;
    void endRun(SinkMailbox::Report::Kind kind, std::size_t clipFrame);
    // What to report of a run cut short: finished where it was, or failed when none of it was heard.
    void endRunCutShort();

    std::unique_ptr<PulseMainloop> loop_; // made on the audio thread, with the first connection
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    pa_operation* timingRequest_ = nullptr;
    Link link_ = Link::None;
    std::uint64_t linkNumber_ = 0; // counts connections, so news of an old one is known as such
    StreamFormat format_;
    std::size_t prebufFrames_ = 0; // what the server waits for before it starts a clip
    std::optional<Run> run_;
    std::vector<std::int16_t> chunk_;
    QTimer tick_;
    QTimer patience_;
};

} // namespace sorvanto
