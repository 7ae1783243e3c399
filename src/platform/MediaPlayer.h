#pragma once

#include "audio/Player.h"

#include <QString>
#include <QWidget>

#include <array>
#include <cstddef>
#include <memory>

class QToolButton;

// A media player with a bar of nine buttons, playing one MP3 file at a time. The bar is the view: the
// recording, where it stands and how fast it plays are its player object's (sorvanto::Player), handed
// to it once with setPlayer(); the buttons and the operations below drive it.
//
// FileName only remembers a path, held as files/FileName.h says, so any folder's name reaches the
// file system unchanged. Open closes whatever is open (silencing it at once), decodes the whole file
// and skips the quiet it opens with, so a file that cannot be played fails here, with EMCIDeviceError,
// and leaves the player closed. A recording longer than a phrase's is decoded after Open returns
// (sorvanto::Player): what the file system tells still fails in Open, and what only the decoding finds
// is shown in the error box as soon as it is found, through the application as a handler's failure
// would be; Play meanwhile starts it once it is ready, and Next, Step and Back do nothing until then. Play
// starts from the current position and returns at once; it needs an open file ("No MCI device open"
// otherwise, and so does Open before a player was handed over). A failure to start the output (no device, no
// audio server) is recorded in Error() when the output reports it and raises nothing from Play; the first
// one is shown in the error box as soon as it is reported, once for the bar's life (the program's session):
// a learner without sound still uses the list, and is told why it is silent without being told again at
// every selection. After the end of the recording, Play starts again from the beginning.
//
// With the focus, Space presses the focused button and Left/Right move the focus along the bar.
class TMediaPlayer : public QWidget {
    Q_OBJECT
public:
    enum Button { btPlay, btPause, btStop, btNext, btPrev, btStep, btBack, btRecord, btEject, ButtonCount };
    using Mode = sorvanto::Player::State;

    explicit TMediaPlayer(QWidget* parent = nullptr);
    ~TMediaPlayer() override;

    // The bar owns `player` from here on.
    void setPlayer(std::unique_ptr<sorvanto::Player> player);
    sorvanto::Player& player() { return *player_; }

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

    bool isOpen() const { return mode() != Mode::Closed; }
    Mode mode() const { return player_ ? player_->state() : Mode::Closed; }
    int Error() const { return player_ ? player_->error() : 0; }
    std::size_t position() const { return player_ ? player_->position() : 0; } // in frames of what plays
    int focusedButton() const { return focusedButton_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void press(int button);
    void requireOpen() const;
    std::size_t tenthOfASecond() const;

    QString fileName_;
    std::unique_ptr<sorvanto::Player> player_;
    int focusedButton_ = btPlay;
    bool toldNoSound_ = false; // the box saying nothing can be heard was shown
    std::array<QToolButton*, ButtonCount> buttons_{};
};
