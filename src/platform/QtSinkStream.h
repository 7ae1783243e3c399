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

class QAudioSink;
class QIODevice;

namespace sorvanto {

// The output stream through Qt Multimedia's QAudioSink, for platforms without libpulse (Windows). It is
// built only there and is not tested on the Linux machines this project is built and tested on.
//
// The stream opens on the first request and stays open: a new clip is written after what the device
// still holds of the last one (a fraction of a buffer), as QAudioSink has no flush, with no new stream
// per selection. It opens again only when the device went away, and in the format the default device
// prefers, whatever the clips are; ClipReader converts each clip as it is written.
//
// Writing: as soon as a request is taken, the clip fills the room the stream has, so the device starts
// at once; a timer on this thread tops the stream up while a clip is under way and stops with it.
class QtSinkStream final : public SinkStream {
public:
    explicit QtSinkStream(std::shared_ptr<SinkMailbox> mailbox);
    ~QtSinkStream() override;

    void takeRequest() override;

private:
    using Clock = std::chrono::steady_clock;

    struct Run {
        std::uint64_t number = 0;
        std::shared_ptr<const PcmClip> clip;
        std::size_t fromFrame = 0;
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

    std::uint64_t framesPlayed() const;

    QAudioSink* sink_ = nullptr;  // owned; not a child, see deleteClosedSinks()
    QIODevice* device_ = nullptr; // owned by sink_, valid while the stream is open
    std::vector<QAudioSink*> closed_;
    bool shuttingDown_ = false;
    StreamFormat format_;
    std::size_t bufferFrames_ = 0;
    std::uint64_t streamFramesWritten_ = 0;
    std::optional<Run> run_;
    std::vector<std::int16_t> chunk_;
    QTimer feedTimer_;
};

} // namespace sorvanto
