#pragma once

#include "platform/ClipReader.h"
#include "platform/SinkMailbox.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QAudioSink;
class QIODevice;

namespace sorvanto {

// The program's one output stream, living on the audio thread: every Qt Multimedia call and every wait
// on the sound server happens here, never on the GUI thread.
//
// The stream opens on the first request and stays open: a new clip is written after what the server
// still holds of the last one (a fraction of a buffer), with no new stream per selection. It opens
// again only when the sound server went away, and in the format the default device prefers, whatever
// the clips are; ClipReader converts each clip as it is written.
//
// Writing: as soon as a request is taken, the clip fills the room the stream has, so the server starts
// at once; a timer on this thread tops the stream up while a clip is under way and stops with it.
class SinkStream : public QObject {
public:
    explicit SinkStream(std::shared_ptr<SinkMailbox> mailbox);
    // Closes the stream, and tells the mailbox so. Deleted on the audio thread.
    ~SinkStream() override;
    SinkStream(const SinkStream&) = delete;
    SinkStream& operator=(const SinkStream&) = delete;

    // Acts on the request left in the mailbox last, if any.
    void takeRequest();

private:
    using Clock = std::chrono::steady_clock;

    struct Run {
        std::uint64_t number = 0;
        std::shared_ptr<const PcmClip> clip;
        std::size_t fromFrame = 0;
        Clock::time_point requested;
        // Set once the stream is open and the run has begun.
        std::optional<ClipReader> reader;
        std::uint64_t firstStreamFrame = 0; // where in the stream the run begins
        std::size_t silenceLeft = 0;        // stream frames still to write after the clip
        std::size_t heard = 0;              // stream frames of the run played so far
        bool wroteAny = false;
        Clock::time_point lastProgress;
    };

    bool openStream();
    void closeStream();
    void deleteClosedSinks();
    void beginRun();
    void feed();
    void checkRun();
    void streamLost();
    void endRun(SinkMailbox::Report::Kind kind, std::size_t clipFrame);

    // Stream frames and the sink's bytes and microseconds meet here and nowhere else.
    long long bytesOf(std::size_t streamFrames) const;
    std::size_t framesOf(long long bytes) const;
    std::uint64_t framesPlayed() const;

    std::shared_ptr<SinkMailbox> mailbox_;
    QAudioSink* sink_ = nullptr;  // owned; not a child, see deleteClosedSinks()
    QIODevice* device_ = nullptr; // owned by sink_, valid while the stream is open
    std::vector<QAudioSink*> closed_;
    bool shuttingDown_ = false;
    int rate_ = 0;
    int channels_ = 0;
    std::size_t bufferFrames_ = 0;
    std::uint64_t streamFramesWritten_ = 0;
    bool serverAnswered_ = false;
    std::optional<Run> run_;
    std::vector<std::int16_t> chunk_;
    QTimer feedTimer_;
    QTimer retryTimer_;
};

} // namespace sorvanto
