#pragma once

#include "platform/AudioEngine.h"

#include <QString>
#include <QWidget>

#include <array>
#include <cstddef>
#include <memory>

class QToolButton;

// A media player with a bar of nine buttons, playing one MP3 file at a time. The bar is the view: what
// is open and where it stands is its AudioEngine's, which the buttons and the operations below drive.
//
// FileName only remembers a path, held as platform/FileName.h says, so any folder's name reaches the
// file system unchanged. Open closes whatever is open (silencing it at once), decodes the whole file
// and skips the quiet it opens with, so a file that cannot be played fails here, with EMCIDeviceError,
// and leaves the player closed. Play starts from the current position and returns at once; it needs an
// open file ("No MCI device open" otherwise). A failure to start the output (no device, no audio
// server) is recorded in Error() when the output reports it and raises nothing. After the end of the
// recording, Play starts again from the beginning.
//
// Speed is how fast the open recording plays: 1 as recorded, below 1 slower with its pitch kept
// (timeStretched). Setting it stops the recording and puts it back to its start; Open sets it to 1.
//
// With the focus, Space presses the focused button and Left/Right move the focus along the bar.
class TMediaPlayer : public QWidget {
    Q_OBJECT
public:
    enum Button { btPlay, btPause, btStop, btNext, btPrev, btStep, btBack, btRecord, btEject, ButtonCount };
    using Mode = sorvanto::AudioEngine::State;

    explicit TMediaPlayer(QWidget* parent = nullptr);
    ~TMediaPlayer() override;

    QString FileName() const { return fileName_; }
    void setFileName(const QString& fileName) { fileName_ = fileName; }

    void Open();
    void Close();
    void Play();
    void Pause();
    void Stop();
    void Next();     // to the end of the recording
    void Previous(); // to its start
    void Step();     // a tenth of a second on
    void Back();     // a tenth of a second back

    double Speed() const { return speed_; }
    void setSpeed(double speed);

    bool isOpen() const { return engine_->state() != Mode::NotOpen; }
    Mode mode() const { return engine_->state(); }
    int Error() const { return engine_->error(); }
    std::size_t position() const { return engine_->position(); } // in frames of the open recording
    int focusedButton() const { return focusedButton_; }

    sorvanto::AudioEngine& engine() { return *engine_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void press(int button);
    void requireOpen() const;

    QString fileName_;
    sorvanto::AudioEngine* engine_;                      // a child
    std::shared_ptr<const sorvanto::PcmClip> recording_; // the open file as recorded
    double speed_ = 1.0;
    int focusedButton_ = btPlay;
    std::array<QToolButton*, ButtonCount> buttons_{};
};
