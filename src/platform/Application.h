#pragma once

#include <QApplication>
#include <QPointer>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QWidget;

// The application object: title, main window, message loop, and the one place where a failure that
// leaves an event handler is reported to the user. It owns the forms it creates: they are destroyed
// when it goes, at the program's end after the message loop, so their destructors run (the media
// player closes its recording).
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // Also sets up the window font: the face the windows name, where this system has it, and the
    // program's own font everywhere else (as a substitute for that face).
    void Initialize();

    // The family that draws `family` on this system: itself when installed, else its first installed
    // substitute (QFont::substitutes), else `family` unchanged. A window names this in place of a face
    // that is not installed.
    static QString installedFamily(const QString& family);

    // On X11 and Wayland every top-level window carries its own taskbar entry; the program has one
    // window, so the flag only documents the intent there.
    void setMainFormOnTaskBar(bool onTaskBar) { mainFormOnTaskBar_ = onTaskBar; }
    bool mainFormOnTaskBar() const { return mainFormOnTaskBar_; }

    QString Title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }

    // Full file name of the running executable, symlinks resolved, kept byte for byte even where it is
    // not UTF-8 (files/FileName.h: systemFileName() gives back the system's own name).
    QString ExeName() const;

    // Creates a form the application owns, handing `arguments` to its constructor. The first one created
    // becomes the main window. `reference`
    // (a program-wide variable: it must outlive the form) points at the form while it lives: already
    // while the form is being made, so its creation handler can reach it there; it is null again when
    // the construction fails, and is cleared before the form is destroyed, or while it is, when
    // something else deletes it first.
    template <class Form, class... Arguments> void CreateForm(Form*& reference, Arguments&&... arguments)
    {
        static_assert(alignof(Form) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        void* storage = ::operator new(sizeof(Form));
        reference = static_cast<Form*>(storage);
        Form* form = nullptr;
        try {
            form = ::new (storage) Form(std::forward<Arguments>(arguments)...);
        } catch (...) {
            reference = nullptr;
            ::operator delete(storage);
            throw;
        }
        adoptForm(form, [&reference, form] {
            if (reference == form)
                reference = nullptr;
        });
    }
    QWidget* mainForm() const { return mainForm_; }

    // Shows the main window and runs the message loop until it closes.
    int Run();

    // Runs an event handler; anything it throws is reported here and goes no further, so no exception
    // ever unwinds through Qt's own frames.
    template <class Handler> void Dispatch(Handler&& handler) noexcept
    {
        try {
            std::forward<Handler>(handler)();
        } catch (...) {
            HandleException();
        }
    }

    // Makes sure the window's font can draw `text` from outside the program, such as a folder name:
    // the first Chinese character the window's face lacks loads the program's second face, the common
    // Chinese characters, ahead of the system's fonts (which give what it lacks in turn).
    void coverText(const QString& text);

    // Call from inside a catch block: shows the exception being handled.
    void HandleException() noexcept;
    // Shows `message` in the error box: error icon, OK button, titled with the application title.
    void ShowException(const QString& message);

    // Seam for tests: receives (title, text) in place of the modal box. Empty restores the box.
    using ExceptionDisplay = std::function<void(const QString& title, const QString& text)>;
    void setExceptionDisplay(ExceptionDisplay display) { display_ = std::move(display); }

private:
    struct OwnedForm {
        QPointer<QWidget> form; // null once something else deleted it
        std::function<void()> forget;
    };
    void adoptForm(QWidget* form, std::function<void()> forget);
    void destroyForms();

    QString title_;
    bool mainFormOnTaskBar_ = false;
    bool commonChineseLoaded_ = false;
    QPointer<QWidget> mainForm_;
    std::vector<OwnedForm> forms_;
    ExceptionDisplay display_;
};

// The one application object, as the forms and handlers reach it.
extern TApplication* Application;
