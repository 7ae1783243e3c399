#pragma once

// The real main window for tests that drive it as a user does: the Sound folder beside the test
// program, the window with a seam for the error box (with a recording output in place of the sound
// card: RecordedWindow), and clicking a row. Pumping events and listening to a PulseAudio null sink
// come from PulseTestSupport.h. A test that includes this links sorvanto_ui.

#include "ui/Unit1.h"

#include "support/PulseTestSupport.h"
#include "support/RecordingAudioOutput.h"

#include "audio/AudioOutput.h"
#include "audio/Player.h"
#include "platform/Application.h"
#include "platform/ListBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace sorvanto::test {

inline QString soundDir()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Sound");
}

inline QString soundFile(int number)
{
    return soundDir() + QStringLiteral("/%1.mp3").arg(number);
}

// Puts a recording of its own into the Sound folder for each item number: a mono tone lasting the given
// tenths of a second, at `frequency` Hz plus `perNumber` Hz for every unit of the item's number, so
// that a clip tells by its length (and pitch) which file was played. True when all were made.
inline bool makeToneRecordings(const std::map<int, int>& tenthsByNumber, double frequency,
                               double perNumber = 0)
{
    TempDir scratch;
    QDir().mkpath(soundDir());
    for (const auto& [number, tenths] : tenthsByNumber) {
        const std::string name = std::to_string(number) + ".mp3";
        const std::string mp3 = makeToneMp3(scratch, name, tenths / 10.0, 44100, 1,
                                            frequency + perNumber * number, "-m m -b 64 --noreplaygain");
        QFile::remove(soundFile(number));
        if (!QFile::copy(QString::fromStdString(mp3), soundFile(number)))
            return false;
    }
    return true;
}

// The program's main window, created the way the program creates it, its player playing into `output`,
// with error boxes collected instead of shown.
class Window {
public:
    explicit Window(std::unique_ptr<AudioOutput> output)
    {
        Application->setExceptionDisplay([this](const QString& title, const QString& text) {
            titles.append(title);
            shown.append(text);
        });
        Application->CreateForm(Form1, std::make_unique<Player>(std::move(output)));
        form_.reset(Form1);
        form_->show();
        exposed_ = QTest::qWaitForWindowExposed(form_.get());
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window()
    {
        form_.reset();
        Form1 = nullptr;
        Application->setExceptionDisplay({});
    }

    bool exposed() const { return exposed_; }
    // Makes it the active window, as a click on it would: keys go to it from here on.
    bool activate() const
    {
        form_->activateWindow();
        return QTest::qWaitForWindowActive(form_.get());
    }
    TForm1* form() const { return form_.get(); }
    TListBox* list() const { return form_->ListBox1; }

    // Brings the row into view and clicks its middle, as the user would.
    void clickRow(int row) const
    {
        list()->scrollToRow(row);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->rowRect(row).center());
    }

    QStringList titles;
    QStringList shown;

private:
    std::unique_ptr<TForm1> form_;
    bool exposed_ = false;
};

// The main window with a recording output in place of the sound card, for tests that check which
// recording played, when, and from where.
class RecordedWindow : public Window {
public:
    RecordedWindow()
        : RecordedWindow(new RecordingAudioOutput)
    {
    }
    RecordingAudioOutput* recorder() const { return recorder_; }

private:
    explicit RecordedWindow(RecordingAudioOutput* output) // owned by the window's player from here on
        : Window(std::unique_ptr<AudioOutput>(output))
        , recorder_(output)
    {
    }

    RecordingAudioOutput* recorder_;
};

// Runs `inMenu` on the popup menu that `open` brings up, then closes the menu; false if none came. A
// menu run with exec() is met inside it; one shown with popup() returns at once and is met just after.
inline bool withPopupMenu(const std::function<void()>& open, const std::function<void(QMenu*)>& inMenu)
{
    bool came = false;
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            came = true;
            inMenu(menu);
            if (menu->isVisible())
                menu->close();
        }
    });
    open();
    QTest::qWait(20);
    return came;
}

// Removes the Sound folder makeToneRecordings filled.
inline void removeRecordings()
{
    QDir(soundDir()).removeRecursively();
}

} // namespace sorvanto::test
