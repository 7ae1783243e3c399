#pragma once

#include <QObject>

#include <cstddef>
#include <memory>

namespace sorvanto {

class AudioOutput;
struct PcmClip;

// The media player's engine: the open clip, where in it playback is, and the sound output, with no
// widget. It lives on the GUI thread and never waits: the output reports back with signals.
//
// Positions are clip frames. Play starts from the current position (from the start once the end was
// reached); Stop and Pause keep the position; a new clip replaces the open one and silences it at once.
// A failure to start is recorded in error() and raises nothing. The output is made on the first play,
// so nothing touches the sound system before a sound is wanted.
class AudioEngine : public QObject {
    Q_OBJECT
public:
    enum class State { NotOpen, Stopped, Playing, Paused };
    // error(): the last play could not start.
    static constexpr int kStartFailed = 1;

    explicit AudioEngine(QObject* parent = nullptr);
    ~AudioEngine() override;

    // Replaces the open clip (silencing it) with `clip`, stopped at its start.
    void open(std::shared_ptr<const PcmClip> clip);
    void close();
    void play();
    // Playing: pauses. Paused: plays on. Otherwise nothing.
    void pause();
    void stop();
    // Moves to `frame` (held to the clip's length); a clip that was playing plays on from there unless
    // that is its end.
    void seek(std::size_t frame);

    State state() const { return state_; }
    int error() const { return error_; }
    std::size_t position() const;
    const std::shared_ptr<const PcmClip>& clip() const { return clip_; }

signals:
    void stateChanged(sorvanto::AudioEngine::State state);

private:
    AudioOutput& output();
    void setState(State state);
    void outputFinished();
    void outputFailed();

    std::unique_ptr<AudioOutput> output_;
    std::shared_ptr<const PcmClip> clip_;
    State state_ = State::NotOpen;
    std::size_t frame_ = 0; // where the clip stands while it does not play
    int error_ = 0;
};

} // namespace sorvanto
