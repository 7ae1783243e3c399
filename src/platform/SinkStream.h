#pragma once

#include <QObject>

#include <memory>

namespace sorvanto {

class SinkMailbox;

// The program's one output stream, living on the audio thread: every call into the sound system
// happens there, never on the GUI thread. It opens on the first request and stays open; a request
// replaces whatever plays. What becomes of each run is told back through the mailbox.
//
// Made on the GUI thread and moved to the audio thread before its first request; deleted there, which
// closes the stream and tells the mailbox so.
//
// On Linux the stream speaks to the sound server through libpulse (PulseSinkStream); elsewhere it
// plays through Qt Multimedia (QtSinkStream).
class SinkStream : public QObject {
public:
    static SinkStream* create(std::shared_ptr<SinkMailbox> mailbox);

    ~SinkStream() override;
    SinkStream(const SinkStream&) = delete;
    SinkStream& operator=(const SinkStream&) = delete;

    // Acts on the request left in the mailbox last, if any.
    virtual void takeRequest() = 0;

protected:
    explicit SinkStream(std::shared_ptr<SinkMailbox> mailbox);

    const std::shared_ptr<SinkMailbox> mailbox_;
};

} // namespace sorvanto
