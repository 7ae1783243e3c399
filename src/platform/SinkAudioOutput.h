#pragma once

#include "platform/AudioOutput.h"

#include <memory>

namespace sorvanto {

// Plays clips on the system's default sound output through Qt Multimedia's QAudioSink, fed from the
// GUI thread: start() hands over the first ~60 ms at once and a 5 ms timer tops up the sink's small
// buffer, so a click is heard quickly and stop() leaves little to cut off.
//
// Needs a running QCoreApplication; without one, or without a sound device or audio server, start()
// returns false. The default device is looked up again on every start(), so playback works again once
// a server comes back (Qt's PulseAudio backend retries its connection every few seconds).
class SinkAudioOutput : public AudioOutput {
public:
    SinkAudioOutput();
    ~SinkAudioOutput() override;
    SinkAudioOutput(const SinkAudioOutput&) = delete;
    SinkAudioOutput& operator=(const SinkAudioOutput&) = delete;

    bool start(std::shared_ptr<const PcmClip> clip, std::size_t fromFrame) override;
    void stop() override;
    std::size_t position() const override;
    bool isPlaying() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The clip at another sample rate and channel count, for a device that does not take the clip's own.
// Rates are converted by linear interpolation (speech survives that well); a mono clip is copied to
// every channel, extra source channels are averaged into a mono device, and channels a stereo clip
// lacks stay silent.
PcmClip convertClip(const PcmClip& clip, int sampleRate, int channels);

} // namespace sorvanto
