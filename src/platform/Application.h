#pragma once

#include <QApplication>
#include <QString>

#include <functional>
#include <utility>

class QWidget;

// The application object: title, main window, message loop, and the one place where a failure that
// leaves an event handler is reported to the user.
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    void Initialize();

    // On X11 and Wayland every top-level window carries its own taskbar entry; the program has one
    // window, so the flag only documents the intent there.
    void setMainFormOnTaskBar(bool onTaskBar) { mainFormOnTaskBar_ = onTaskBar; }
    bool mainFormOnTaskBar() const { return mainFormOnTaskBar_; }

    QString Title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }

    // Full file name of the running executable, symlinks resolved, kept byte for byte even where it is
    // not UTF-8 (platform/FileName.h: systemFileName() gives back the system's own name).
    QString ExeName() const;

    // Creates a form. The first one created becomes the main window. `reference` stays null when the
    // form's construction fails.
    template <class Form>
    void CreateForm(Form*& reference)
    {
        reference = nullptr;
        reference = new Form();
        if (!mainForm_)
            mainForm_ = reference;
    }
    QWidget* mainForm() const { return mainForm_; }

    // Shows the main window and runs the message loop until it closes.
    int Run();

    // Runs an event handler; anything it throws is reported here and goes no further, so no exception
    // ever unwinds through Qt's own frames.
    template <class Handler>
    void Dispatch(Handler&& handler) noexcept
    {
        try {
            std::forward<Handler>(handler)();
        } catch (...) {
            HandleException();
        }
    }

    // Call from inside a catch block: shows the exception being handled.
    void HandleException() noexcept;
    // Shows `message` in the error box: error icon, OK button, titled with the application title.
    void ShowException(const QString& message);

    // Seam for tests: receives (title, text) in place of the modal box. Empty restores the box.
    using ExceptionDisplay = std::function<void(const QString& title, const QString& text)>;
    void setExceptionDisplay(ExceptionDisplay display) { display_ = std::move(display); }

private:
    QString title_;
    bool mainFormOnTaskBar_ = false;
    QWidget* mainForm_ = nullptr;
    ExceptionDisplay display_;
};

// The one application object, as the forms and handlers reach it.
extern TApplication* Application;
