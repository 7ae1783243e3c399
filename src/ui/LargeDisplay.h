#pragma once

#include "platform/Form.h"
#include "ui/InterlinearLabel.h"

#include <QString>

#include <memory>

namespace Ui {
class TLargeDisplay;
}

// One phrase shown large, to show it and say it: a borderless window over the screen of the window it
// was opened from (LargeDisplay.ui). The Korean, in type as large as fits, has each word's
// romanization beneath it to read it aloud by (TInterlinearLabel), and the Chinese stands apart below,
// each alternative on a line of its own (TCentredLabel); the block is centred on the screen. Esc or a
// click closes it, as the key cap in its corner says, and it goes away when closed.
//
// It only tells what the user asks for; the window it was opened from does the saying and the moving
// and hands it the next phrase (showPhrase): Enter, Space and the speaker button ask to say it again
// (Say), Shift+Enter and the slow button to say it slowly (SaySlowly), Up and Down and the wheel for the
// item before or after it (Step).
class TLargeDisplay : public TForm {
    Q_OBJECT
public:
    explicit TLargeDisplay(QWidget* parent = nullptr);
    ~TLargeDisplay() override;

    // Takes the phrase: its Korean as words with their romanization, and its Chinese. The first time,
    // also the share of the screen its description asks for; show() then opens it.
    void showPhrase(const QString& chinese, const QList<TInterlinearLabel::Line>& korean);

signals:
    void Say();
    void SaySlowly();
    void Step(int by); // -1 for the item before, 1 for the one after

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void placeOnScreen();
    void fitText();

    std::unique_ptr<Ui::TLargeDisplay> ui_;
    int wheelTurned_ = 0; // of a wheel step not yet taken, in eighths of a degree
};
