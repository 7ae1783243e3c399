#pragma once

#include "platform/PcmClip.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace sorvanto {

// Where decoded sound goes. The player talks only to this, so tests and benchmarks can put a recorder
// in place of the sound card. All calls come from the GUI thread.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts playing `clip` from frame `fromFrame`, replacing whatever plays now. Never throws; returns
    // false when playback cannot start (no device, no audio server), and then nothing plays.
    virtual bool start(std::shared_ptr<const PcmClip> clip, std::size_t fromFrame) = 0;
    // Silences at once; keeps position().
    virtual void stop() = 0;
    // Frames of the current clip consumed so far, counted from the clip's start.
    virtual std::size_t position() const = 0;
    // False once the clip's end was reached or after stop().
    virtual bool isPlaying() const = 0;
};

// The sound card output (SinkAudioOutput).
std::unique_ptr<AudioOutput> createDefaultAudioOutput();

// Lets tests substitute an output for every player created afterwards (nullptr restores the default).
void setAudioOutputFactory(std::function<std::unique_ptr<AudioOutput>()> factory);

// Uses the factory if one is set, else createDefaultAudioOutput().
std::unique_ptr<AudioOutput> makeAudioOutput();

} // namespace sorvanto
