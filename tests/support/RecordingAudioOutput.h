#pragma once

#include "audio/AudioOutput.h"
#include "audio/Player.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace sorvanto {

// An output without a sound card, handed to a player in place of the real one: it remembers what it was
// asked to do and lets the test decide when a clip ends. Time does not pass by itself; advance() and
// finish() move it, and everything it reports it reports at once, from inside the call that caused it.
//
// It behaves like the real output where the player can see it: a started clip plays from fromFrame
// (held to the clip's length) until its end is reached (finished()) or stop() is called; starting at or
// past the end finishes at once, even while starts are refused; a refused start (failStarts) plays
// nothing, reports failed() and leaves position() at fromFrame. Both are checked against the real
// output (tests/audio/PulseOutputTest.cpp, PulseOutputWithoutServerTest.cpp).
class RecordingAudioOutput : public AudioOutput {
    Q_OBJECT
public:
    struct Event {
        enum class Kind { Start, Stop };
        Kind kind = Kind::Start;
        std::shared_ptr<const PcmClip> clip; // the clip playing (Start) or cut off (Stop)
        std::size_t frame = 0;               // Start: fromFrame as asked; Stop: position() at the stop
        bool accepted = true;                // Start: false when refused

        friend bool operator==(const Event&, const Event&) = default;
    };

    void start(std::shared_ptr<const PcmClip> clip, std::size_t fromFrame) override;
    void stop() override;
    std::size_t position() const override { return position_; }
    bool isPlaying() const { return playing_; }

    // Refuses every start, as with no sound device, until called again with false.
    void failStarts(bool fail) { failStarts_ = fail; }
    // Plays `frames` more of the current clip; reaching its end finishes it.
    void advance(std::size_t frames);
    // The current clip plays to its end.
    void finish();

    const std::vector<Event>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    std::shared_ptr<const PcmClip> clip() const { return clip_; }

private:
    void end();

    std::vector<Event> events_;
    std::shared_ptr<const PcmClip> clip_;
    std::size_t position_ = 0;
    bool playing_ = false;
    bool failStarts_ = false;
};

namespace test {

// The length of the clip an event played or cut off, in the tenths of a second its recording was made
// with (makeToneRecordings): the encoder pads the ends a little, so it is rounded to the nearest tenth.
inline int tenthsOf(const RecordingAudioOutput::Event& event)
{
    return static_cast<int>((event.clip->frames() + 2205) / 4410);
}

// A player for a window whose sound no test listens to.
inline std::unique_ptr<Player> unheardPlayer()
{
    return std::make_unique<Player>(std::make_unique<RecordingAudioOutput>());
}

} // namespace test
} // namespace sorvanto
