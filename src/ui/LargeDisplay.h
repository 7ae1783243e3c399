#pragma once

#include "platform/Form.h"
#include "ui/InterlinearLabel.h"

#include <QString>

#include <memory>

class QMenu;

namespace sorvanto {
struct PhraseHalves;
}

namespace Ui {
class TLargeDisplay;
}

// One phrase shown large, to show it and say it: a borderless window over the screen of the window it
// was opened from (LargeDisplay.ui). The Korean, in type as large as fits, has each word's
// romanization beneath it to read it aloud by (TInterlinearLabel), and the Chinese stands apart below,
// each alternative on a line of its own (TCentredLabel); the block is centred on the screen. Esc or a
// click closes it, as the key cap in its corner says, and it goes away when closed.
//
// It only tells what the user asks for; the window it was opened from does the saying, the copying and
// the moving and hands it the next phrase (showPhrase): Enter, Space and the speaker button ask to say
// it again (Say), Shift+Enter and the slow button to say it slowly (SaySlowly), Up and Down and the
// wheel for the item before or after it (Step), Ctrl+Page Up and Down for the topic before or after
// (StepTopic), Ctrl+C to copy it (Copy). Ctrl+T opens the topics' menu it is given (setTopicMenu), F1
// the sheet of keys. A right click opens its own menu: copy, copy the Korean (CopyKorean), say it
// slowly, close.
class TLargeDisplay : public TForm {
    Q_OBJECT
public:
    explicit TLargeDisplay(QWidget* parent = nullptr);
    ~TLargeDisplay() override;

    // Takes the phrase, as its halves are shown: the Korean word by word over each word's
    // romanization, and the Chinese. The first time, also the share of the screen its description asks
    // for; show() then opens it.
    void showPhrase(const sorvanto::PhraseHalves& halves);

    // The menu Ctrl+T opens, centred over the display, which owns it from here on.
    void setTopicMenu(QMenu* menu);

signals:
    void Say();
    void SaySlowly();
    void Step(int by);      // -1 for the item before, 1 for the one after
    void StepTopic(int by); // -1 for the topic before, 1 for the one after
    void Copy();
    void CopyKorean();

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void placeOnScreen();
    void fitText();
    bool takeControlKey(const QKeyEvent* event);

    std::unique_ptr<Ui::TLargeDisplay> ui_;
    QMenu* commandMenu_;         // the right click's; the display owns it
    QMenu* topicMenu_ = nullptr; // Ctrl+T's; the display owns it
    int wheelTurned_ = 0;        // of a wheel step not yet taken, in eighths of a degree
};
