#pragma once

#include "platform/Application.h"

#include <QWidget>

// Base of the program's windows. A subclass builds itself from its window description (setupUi) and
// then calls applyDescription(), which takes the window settings Qt Designer has no property for from
// dynamic properties of the form:
//   BorderIcons  "biSystemMenu,biMinimize,biMaximize" (any subset) - which title-bar buttons there are
//   BorderStyle  "bsNone" - a window with no frame and no title bar at all
//   Position     "poScreenCenter" or "poDesktopCenter" - centred on the screen when first shown; a
//                window larger than the screen keeps its top-left corner on it (placeWindow)
//   FontPixelSize  the window font's character height in pixels at 96 dots per inch
// and gives each page tab the accessible name of its page.
// The window font takes its size, and the family that draws its face on this system
// (TApplication::installedFamily), as soon as the description sets the size, before the controls are
// made, so they are laid out once in the window font and not first in the default size.
class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);

protected:
    void applyDescription();

    // Connects `signal` of `sender` to `handler`, run through the application's dispatcher so a
    // failure in the handler is reported and never escapes into Qt.
    template <class Sender, class Signal, class Form>
    void bindEvent(Sender* sender, Signal signal, void (Form::*handler)(QObject*))
    {
        auto* form = static_cast<Form*>(this);
        connect(sender, signal, this,
                [form, handler, sender] { Application->Dispatch([&] { (form->*handler)(sender); }); });
    }

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyWindowFont();

    bool centreOnFirstShow_ = false;
    bool shown_ = false;
};
