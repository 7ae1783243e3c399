#pragma once

#include "platform/AudioOutput.h"
#include "platform/SinkMailbox.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace sorvanto {

class SinkStream;

// Plays clips on the system's default sound output. This object stays on the GUI thread and never
// waits on the sound server: its stream (SinkStream) is made on the first start() on the audio thread
// (AudioThread) and closed there when this object goes. Requests reach the stream through a mailbox in
// which the newest request wins, so a thread held up by the sound server plays only the last selection
// once it is free.
//
// No sound server, no device: failed() follows a start. A server that stops answering never holds
// up the caller; on Linux it holds up nothing at all, elsewhere (QAudioSink) the audio thread at worst.
class SinkAudioOutput : public AudioOutput {
    Q_OBJECT
public:
    SinkAudioOutput();
    ~SinkAudioOutput() override;
    SinkAudioOutput(const SinkAudioOutput&) = delete;
    SinkAudioOutput& operator=(const SinkAudioOutput&) = delete;

    void start(std::shared_ptr<const PcmClip> clip, std::size_t fromFrame) override;
    void stop() override;
    std::size_t position() const override;

private:
    bool makeStream();
    void post(SinkMailbox::Request request);
    void receive(const SinkMailbox::Report& report);

    std::shared_ptr<SinkMailbox> mailbox_;
    SinkStream* stream_ = nullptr; // lives on the audio thread, a child of AudioThread::home()
    std::uint64_t run_ = 0;        // the run started last
    bool running_ = false;         // that run has not stopped or finished yet
    std::size_t startFrame_ = 0;
    std::size_t stoppedAt_ = 0;
};

} // namespace sorvanto
