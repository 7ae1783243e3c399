#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class QToolButton;

namespace sorvanto {
class AudioOutput;
struct PcmClip;
} // namespace sorvanto

// A media player with a bar of nine buttons, playing one MP3 file at a time.
//
// FileName only remembers a path. Open closes whatever is open (silencing it at once) and decodes the
// whole file, so a file that cannot be played fails here, with EMCIDeviceError, and leaves the player
// closed. Play starts from the current position and returns at once; it needs an open file
// ("No MCI device open" otherwise). A failure to start the output (no device, no audio server) is
// recorded in Error() and raises nothing. After the end of the recording, Play starts again from the
// beginning.
//
// With the focus, Space presses the focused button and Left/Right move the focus along the bar.
class TMediaPlayer : public QWidget {
    Q_OBJECT
public:
    enum Button { btPlay, btPause, btStop, btNext, btPrev, btStep, btBack, btRecord, btEject, ButtonCount };
    enum class Mode { NotOpen, Stopped, Playing, Paused };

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

    bool isOpen() const { return clip_ != nullptr; }
    Mode mode() const;
    int Error() const { return error_; }
    std::size_t position() const; // in frames of the open recording
    int focusedButton() const { return focusedButton_; }

    // The output every Play goes to; created on first use from the application-wide factory.
    sorvanto::AudioOutput& output();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void press(int button);
    void requireOpen() const;
    void seek(std::size_t frame);

    QString fileName_;
    std::shared_ptr<const sorvanto::PcmClip> clip_;
    std::unique_ptr<sorvanto::AudioOutput> output_;
    bool started_ = false;      // the output is playing (or has played to the end) our clip
    bool paused_ = false;
    std::size_t resumeFrame_ = 0; // where Play starts when the output is not running our clip
    int error_ = 0;
    int focusedButton_ = btPlay;
    std::array<QToolButton*, ButtonCount> buttons_{};
};
