#pragma once

#include "platform/Form.h"

#include <memory>

namespace Ui {
class TKeySheet;
}

// A short sheet of what the keys do in the list, the find bar, the phrase shown large and the topics
// (KeySheet.ui), for a user who came by the mouse and would not find them otherwise. F1 opens it; Esc,
// its Close button or its frame close it. One sheet at a time: asked for again, the open one comes to
// the front. On a screen too small for the whole sheet (a small screen at twice the size) the keys scroll
// between the screen's edges, by the wheel, Page Up/Down, Home and End, and the Close button stays in sight.
class TKeySheet : public TForm {
    Q_OBJECT
public:
    ~TKeySheet() override;

    // Opens the sheet of `window`, which owns it, or brings it to the front.
    static TKeySheet* showFor(QWidget* window);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    explicit TKeySheet(QWidget* parent);

    // As large as the whole sheet, no larger than the screen it opens on.
    void fitScreen();

    std::unique_ptr<Ui::TKeySheet> ui_;
};
