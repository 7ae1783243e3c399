#pragma once

#include "platform/Form.h"

#include <QString>

#include <memory>

namespace Ui {
class TLargeDisplay;
}

// One phrase shown large, to hold the screen up to someone: a borderless window centred on the screen
// of the window it was opened from (LargeDisplay.ui), the Korean in type as large as fits, its
// romanization smaller below it, to read it aloud by, and the Chinese below that, each alternative on a
// line of its own (TCentredLabel). Esc or a click closes it, as a small note in its corner says, and it
// goes away when closed.
class TLargeDisplay : public TForm {
    Q_OBJECT
public:
    explicit TLargeDisplay(QWidget* parent = nullptr);
    ~TLargeDisplay() override;

    // Takes the texts, and the share of the screen its description asks for; show() then opens it.
    void showPhrase(const QString& chinese, const QString& korean, const QString& romanization);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitText();

    std::unique_ptr<Ui::TLargeDisplay> ui_;
};
