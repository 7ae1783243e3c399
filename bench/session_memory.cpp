// What the program holds in memory over a session: the real window, playing through the real sound
// output, driven with keys as a learner drives it.
//
//   session_memory [SELECTIONS [ROUNDS [LONG_MP3]]]
//
// Phases, each followed by a moment of idle (the player's worker and Qt's timers finish what they do):
//   start        the window shown, nothing selected yet
//   selections   SELECTIONS ordinary selections (Down, wrapping to the top), default 500
//   session      ROUNDS rounds (default 125) of: a find typed and its first match selected, a slow
//                replay, the selected phrase shown large and closed again, and ten more selections
//   long         only with LONG_MP3: that recording opened and played for a second through the same
//                player, then replaced by a phrase's (a long clip let go of)
//   long_slow    the same, played slowly (stretched on the worker)
//   probe_trimmed  not the program's doing: malloc_trim(0) called here, to tell memory in use from
//                memory freed but held by the allocator
// For each: "result rss_<phase>_kib=" (VmRSS) and its anonymous, file and shared parts, the heap's bytes
// in use and freed but held (mallinfo2), and the top-level widgets left. SESSION_MEMORY_SKIP="find slow
// large" leaves any of a round's parts out, to tell what each holds. Run it on a display (Xvfb) against
// tests/support/run_with_pulse.sh, with the voices in Sound/ beside it.

#include "ui/Unit1.h"

#include "audio/Player.h"
#include "audio/PulseOutput.h"
#include "platform/Application.h"
#include "platform/FreedMemory.h"
#include "platform/ListBox.h"
#include "platform/MediaPlayer.h"
#include "ui/FindBar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace {

long statusKib(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    return -1;
}

void report(const char* phase)
{
    QTest::qWait(1500); // idle: the worker lets go of what it was handed, deferred deletes run
    const struct mallinfo2 heap = ::mallinfo2();
    std::printf("result rss_%s_kib=%ld\n", phase, statusKib("VmRSS"));
    std::printf("result rss_anon_%s_kib=%ld\n", phase, statusKib("RssAnon"));
    std::printf("result rss_file_%s_kib=%ld\n", phase, statusKib("RssFile"));
    std::printf("result rss_shmem_%s_kib=%ld\n", phase, statusKib("RssShmem"));
    std::printf("result heap_used_%s_kib=%zu\n", phase, (heap.uordblks + heap.hblkhd) / 1024);
    std::printf("result heap_free_held_%s_kib=%zu\n", phase, heap.fordblks / 1024);
    std::printf("result top_level_widgets_%s=%lld\n", phase,
                static_cast<long long>(QApplication::topLevelWidgets().size()));
    std::fflush(stdout);
}

int failures = 0;
void fail(const char* why)
{
    std::fprintf(stderr, "session_memory: %s\n", why);
    ++failures;
}

void select(TListBox* list)
{
    QTest::keyClick(list, list->ItemIndex() + 1 >= list->count() ? Qt::Key_Home : Qt::Key_Down);
    QTest::qWait(30);
}

// The large display the window opened last, once the window manager has shown it.
QWidget* shownLargeDisplay()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("TLargeDisplay") && widget->isVisible())
            return widget;
    return nullptr;
}

const char* const kFinds[] = {"jichang", "gamsa", "annyeong", "jc", "yinhang", "hwajangsil", "eodi", "qing"};

// A find typed, its first match selected and played, the bar closed again.
void findAndSelect(TListBox* list, int round)
{
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    auto* findText = Form1->findChild<TFindBar*>()->findChild<QLineEdit*>();
    if (findText == nullptr || !findText->isVisible()) {
        fail("the find bar did not open");
        return;
    }
    QTest::keyClicks(findText, QString::fromLatin1(kFinds[round % std::size(kFinds)]));
    QTest::keyClick(findText, Qt::Key_Return);
    QTest::qWait(30);
    QTest::keyClick(findText, Qt::Key_Escape);
}

void showLargeAndClose(TListBox* list)
{
    QTest::keyClick(list, Qt::Key_Return, Qt::ControlModifier);
    QWidget* display = nullptr;
    QElapsedTimer waited;
    waited.start();
    while ((display = shownLargeDisplay()) == nullptr && waited.elapsed() < 3000)
        QTest::qWait(5);
    if (display == nullptr || !QTest::qWaitForWindowExposed(display)) {
        fail("a large display was not shown");
        return;
    }
    QTest::qWait(20);
    QTest::keyClick(display, Qt::Key_Escape);
}

// SESSION_MEMORY_SKIP leaves parts of each round out ("find", "slow", "large"), to tell what each holds.
bool wanted(const char* part)
{
    return !qEnvironmentVariable("SESSION_MEMORY_SKIP").split(QLatin1Char(' ')).contains(QLatin1String(part));
}

void sessionRound(TListBox* list, int round)
{
    if (wanted("find"))
        findAndSelect(list, round);
    if (wanted("slow")) {
        QTest::keyClick(list, Qt::Key_Return, Qt::ShiftModifier);
        QTest::qWait(30);
    }
    if (wanted("large"))
        showLargeAndClose(list);
    for (int k = 0; k < 10; ++k)
        select(list);
}

// Plays the long recording at `speed` until its sound has started, then selects the next phrase, which
// replaces it.
void playLong(const QString& file, double speed, TListBox* list)
{
    sorvanto::Player& player = Form1->MediaPlayer1->player();
    player.open(file.toStdString());
    player.setSpeed(speed);
    player.play();
    QElapsedTimer waited;
    waited.start();
    while (player.state() != sorvanto::Player::State::Playing && waited.elapsed() < 120000)
        QTest::qWait(20);
    if (player.state() != sorvanto::Player::State::Playing)
        fail("the long recording never played");
    QTest::qWait(1000);
    select(list);
}

} // namespace

int main(int argc, char* argv[])
{
    // As the program's own main() sets the application up.
    sorvanto::giveFreedMemoryBack();
    TApplication app(argc, argv);
    Application->Initialize();
    Application->setMainFormOnTaskBar(true);
    Application->setTitle(QStringLiteral("Sorvanto"));
    const QStringList args = QCoreApplication::arguments();
    const int selections = args.value(1, QStringLiteral("500")).toInt();
    const int rounds = args.value(2, QStringLiteral("125")).toInt();
    const QString longRecording = args.value(3);
    if (!QFileInfo::exists(QFileInfo(Application->ExeName()).absolutePath() +
                           QStringLiteral("/Sound/1.mp3"))) {
        std::fprintf(stderr, "session_memory: no voices in Sound/ beside it\n");
        return 2;
    }
    Application->setExceptionDisplay([](const QString&, const QString& text) {
        std::fprintf(stderr, "session_memory: error box: %s\n", qPrintable(text));
        ++failures;
    });
    Application->CreateForm(Form1,
                            std::make_unique<sorvanto::Player>(std::make_unique<sorvanto::PulseOutput>()));
    Form1->show();
    Form1->activateWindow(); // its shortcuts (Ctrl+F, Ctrl+Enter) work in the active window
    if (!QTest::qWaitForWindowExposed(Form1) || !QTest::qWaitForWindowActive(Form1))
        fail("the window was never exposed and active");
    TListBox* list = Form1->ListBox1;
    list->setFocus();
    report("start");

    for (int k = 0; k < selections; ++k)
        select(list);
    report("selections");

    for (int round = 0; round < rounds; ++round)
        sessionRound(list, round);
    report("session");

    if (!longRecording.isEmpty()) {
        playLong(longRecording, 1.0, list);
        report("long");
        playLong(longRecording, 0.7, list);
        report("long_slow");
    }

    // Not the program's doing: what glibc would give back if asked, to tell memory in use from memory
    // freed but held.
    ::malloc_trim(0);
    report("probe_trimmed");

    delete Form1;
    Form1 = nullptr;
    return failures == 0 ? 0 : 1;
}
