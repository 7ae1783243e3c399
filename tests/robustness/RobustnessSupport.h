#pragma once

// What the window-level robustness tests share: the Sound folder beside the test program, the real
// window with a seam for the error box, clicking a row as a user does, and listening to a PulseAudio
// null sink.

#include "ui/Unit1.h"

#include "platform/Application.h"
#include "platform/ListBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>

#include <signal.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sorvanto::test {

inline QString soundDir()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Sound");
}

inline QString soundFile(int number)
{
    return soundDir() + QStringLiteral("/%1.mp3").arg(number);
}

// The program's main window, created the way the program creates it, with error boxes collected
// instead of shown.
class Window {
public:
    Window()
    {
        Application->setExceptionDisplay([this](const QString& title, const QString& text) {
            titles.append(title);
            shown.append(text);
        });
        Application->CreateForm(Form1);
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
    TForm1* form() const { return form_.get(); }
    TListBox* list() const { return form_->ListBox1; }

    // Brings the row into view and clicks its middle, as the user would.
    void clickRow(int row) const
    {
        list()->scrollToItem(list()->item(row));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->visualItemRect(list()->item(row)).center());
    }

    QStringList titles;
    QStringList shown;

private:
    std::unique_ptr<TForm1> form_;
    bool exposed_ = false;
};

// Runs the event loop until `done` or the time is up.
inline bool pumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QTest::qSleep(1);
    }
    return true;
}

inline void pump(int ms)
{
    pumpUntil([] { return false; }, ms);
}

// parec on the null sink's monitor, from construction until stop().
class Capture {
public:
    explicit Capture(QString file)
        : file_(std::move(file))
    {
        recorder_.setStandardOutputFile(file_);
        recorder_.setStandardErrorFile(QProcess::nullDevice());
        recorder_.start(QStringLiteral(SORVANTO_TEST_PAREC),
                        {"--latency-msec=20", "-d",
                         qEnvironmentVariable("PULSE_TEST_SINK", QStringLiteral("test_sink")) + ".monitor",
                         "--raw", "--format=s16le", "--rate=48000", "--channels=2"});
        started_ =
            recorder_.waitForStarted(5000) && pumpUntil([&] { return QFileInfo(file_).size() > 4096; }, 5000);
    }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    ~Capture()
    {
        if (recorder_.state() != QProcess::NotRunning) {
            recorder_.kill();
            recorder_.waitForFinished(5000);
        }
    }
    bool started() const { return started_; }

    std::vector<std::int16_t> stop()
    {
        pump(300); // the monitor lags the sink a little
        ::kill(static_cast<pid_t>(recorder_.processId()), SIGINT);
        recorder_.waitForFinished(5000);
        std::ifstream in(file_.toStdString(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
        return samples;
    }

private:
    QString file_;
    QProcess recorder_;
    bool started_ = false;
};

} // namespace sorvanto::test
