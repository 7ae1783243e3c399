#pragma once

#include "audio/AudioOutput.h"
#include "audio/PlaybackRun.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct pa_context;
struct pa_operation;
struct pa_stream;
struct pa_threaded_mainloop;
struct pa_time_event;

namespace sorvanto {

// Plays clips on the sound server's default sink (PulseAudio, or PipeWire's PulseAudio service)
// through one playback stream kept open for the program's life: a new clip flushes what the server
// still holds of the one before and is written in its place, so it is heard next. Each clip plays at
// its own rate: the stream's rate is changed with the clip, and the server resamples.
//
// libpulse is loaded with the first start() or prepare(), not before, and runs a thread of its own
// (libpulse's threaded main loop) that polls the server with its lock released. The GUI thread takes that
// lock only to hand over a clip (flush, set the rate, write what fits), to stop one and to read how much was
// heard, and never waits on the server. What becomes of a clip comes back to the GUI thread as a
// queued call carrying the run it belongs to, so news of a clip replaced since is dropped (PlaybackRun).
//
// Between clips the stream is corked: once a clip has played out, or is stopped, the stream asks for
// nothing, so the server can let the sound device sleep (suspend it when idle) until the next start
// uncorks it.
//
// A server that is missing, goes away, or answers nothing for a few seconds (stopped with SIGSTOP) ends
// the clip that plays: finished where it was heard, or failed when none of it was. The connection is
// let go of then, so a server that answers again holds no stream of ours that keeps its device awake.
// A new connection is tried at once in the background, and again and again while the server stays
// away, so that the next start finds a corked stream ready: a stream opened by the start itself would
// be heard late on a sink that fell asleep meanwhile.
class PulseOutput final : public AudioOutput {
    Q_OBJECT
public:
    PulseOutput();
    // Ends libpulse's thread, which is never held by the server, and lets go of the connection, so it
    // returns at once whatever the server does.
    ~PulseOutput() override;
    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;

    // Connects and opens the stream, corked, with no clip: a new stream is heard late on a sink asleep.
    void prepare() override;
    void start(std::shared_ptr<const PcmClip> clip, std::size_t fromFrame) override;
    void stop() override;
    std::size_t position() const override;

private:
    enum class Connection { None, Connecting, Ready, Lost };

    // Everything below runs with the main loop's lock held, from either thread.
    bool startLibpulse();
    void connectToServer();
    void openStream();
    void begin();
    void writeWhatFits();
    void updateHeard() const;
    void lose();
    // Connects again after a while, with no clip waiting: called once a lost connection is let go of.
    void reconnectLater();
    // Ends the run (PlaybackRun::end) and corks the stream.
    void endRun(PlaybackRun::Outcome outcome);
    void armPatience(long milliseconds);
    // Drops what the server holds of the clips written since the last flush.
    void flush();
    // Corks the stream (nothing plays, nothing is asked for) or uncorks it.
    void cork(bool corked);
    void cancelDrain();
    void dropConnection();

    pa_threaded_mainloop* loop_ = nullptr;
    // Runs out when a connection or a playing clip gets no answer, and lets go of a lost connection.
    pa_time_event* patience_ = nullptr;
    // Connects again after a connection was lost.
    pa_time_event* reconnect_ = nullptr;
    std::size_t reconnectTries_ = 0; // since the last stream was ready
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    pa_operation* drain_ = nullptr;
    Connection connection_ = Connection::None;
    int streamRate_ = 0;
    bool rateSettled_ = true; // the server has taken the rate last asked for
    bool held_ = false;       // the stream was written to since its last flush
    // Waiting for the stream to be ready, handed to it and playing, or over. Mutable: reading the
    // position brings what was heard up to date.
    mutable PlaybackRun run_{*this};
    std::vector<std::int16_t> chunk_;
};

} // namespace sorvanto
