// The program's own start-to-end path (Project1), its window's player handed a recording output in place
// of the sound card: a user selects the first item and presses Exit while it plays.
//
// - The item's recording is Sound/1.mp3 from the folder the program runs in, whatever that folder's
//   name: run_from_folder.sh runs a copy of this test from a folder whose name is not UTF-8, and says
//   which folder in SORVANTO_TEST_FOLDER.
// - On Exit the window and its media player are destroyed before the program returns, the player
//   closing its recording and stopping the output, and the program-wide Form1 never points at the
//   window once it goes.

#include "ui/Project1.h"
#include "ui/Unit1.h"

#include "audio/Player.h"
#include "files/FileName.h"
#include "platform/Application.h"
#include "platform/ListBox.h"
#include "platform/MediaPlayer.h"
#include "support/MediaTestSupport.h"
#include "support/RecordingAudioOutput.h"

#include <QCoreApplication>
#include <QIcon>
#include <QPushButton>
#include <QSize>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

using sorvanto::RecordingAudioOutput;
using Kind = RecordingAudioOutput::Event::Kind;

namespace {

// What the user's session saw, filled in while the program runs.
struct Session {
    RecordingAudioOutput* recorder = nullptr; // the player's, while it lives
    bool exposed = false;
    QList<QSize> iconSizes; // of the window's icon
    QStringList boxes;
    std::string opened; // the player's file, as the system names it
    bool playingAtExit = false;
    std::size_t eventsAtExit = 0;
    std::weak_ptr<const sorvanto::PcmClip> recording; // what the player had open at Exit
    bool formDestroyed = false;
    bool form1ClearedByThen = false;
    bool playerDestroyed = false;
    bool outputStoppedByThen = false;
    std::vector<RecordingAudioOutput::Event> events; // what the output was asked to do, all told
};

Session* session = nullptr;

// The recording output, leaving what it recorded to the session when it goes with the player.
class SessionOutput : public RecordingAudioOutput {
public:
    ~SessionOutput() override
    {
        session->outputStoppedByThen =
            !isPlaying() && !events().empty() && events().back().kind == Kind::Stop;
        session->events = events();
        session->recorder = nullptr;
    }
};

// Runs as soon as the program's message loop does: select the first item, then press Exit. Without a
// window or an Exit button the program is ended with another code, so the test fails rather than hangs.
void actAsTheUser()
{
    Session& s = *session;
    TForm1* form = Form1;
    auto* exit = form != nullptr ? form->findChild<QPushButton*>(QStringLiteral("Button1")) : nullptr;
    if (exit == nullptr) {
        QCoreApplication::exit(2);
        return;
    }
    s.exposed = QTest::qWaitForWindowExposed(form);
    s.iconSizes = form->windowIcon().availableSizes();
    Application->setExceptionDisplay([&s](const QString&, const QString& text) { s.boxes << text; });

    QObject::connect(form, &QObject::destroyed, [&s] {
        s.formDestroyed = true;
        s.form1ClearedByThen = Form1 == nullptr;
    });
    QObject::connect(form->MediaPlayer1, &QObject::destroyed, [&s] { s.playerDestroyed = true; });
    auto output = std::make_unique<SessionOutput>();
    s.recorder = output.get();
    form->MediaPlayer1->setPlayer(std::make_unique<sorvanto::Player>(std::move(output)));

    TListBox* list = form->ListBox1;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(0).center());
    s.opened = systemFileName(form->MediaPlayer1->FileName());
    s.playingAtExit = s.recorder->isPlaying();
    s.eventsAtExit = s.recorder->events().size();
    s.recording = form->MediaPlayer1->player().clip();
    QTest::mouseClick(exit, Qt::LeftButton);
}

TEST(ProgramRun, SelectionPlaysFromTheProgramsFolderAndExitClosesTheRecording)
{
    // The folder this program runs in, as the system names it, and a real recording as item 1's there.
    const std::string folder = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    if (const char* expected = std::getenv("SORVANTO_TEST_FOLDER")) {
        ASSERT_EQ(folder, expected);
    }
    const std::string recording = folder + "/Sound/1.mp3";
    std::filesystem::create_directories(folder + "/Sound");
    std::filesystem::copy_file(SORVANTO_SEED_RECORDING, recording,
                               std::filesystem::copy_options::overwrite_existing);
    const sorvanto::PcmClip expected = sorvanto::test::openedClip(recording);

    Session s;
    session = &s;
    // Called from inside the application object's constructor: the user acts once the loop runs.
    qAddPreRoutine([] { QTimer::singleShot(0, actAsTheUser); });

    static char name[] = "program_run_tests";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    const int code = Project1(argc, argv);
    session = nullptr;
    std::filesystem::remove_all(folder + "/Sound");

    EXPECT_EQ(code, 0);
    ASSERT_TRUE(s.exposed);
    // The window shows the application icon, every picture of it read.
    EXPECT_EQ(s.iconSizes, (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(48, 48)}));
    // The selection played item 1's recording from this very folder, and was playing at Exit.
    EXPECT_TRUE(s.boxes.isEmpty()) << s.boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(s.opened, recording);
    ASSERT_TRUE(s.playingAtExit);
    ASSERT_EQ(s.eventsAtExit, 1u);
    ASSERT_FALSE(s.events.empty());
    RecordingAudioOutput::Event start = s.events.front();
    EXPECT_EQ(start.kind, Kind::Start);
    EXPECT_EQ(start.clip->samples, expected.samples);
    EXPECT_FALSE(s.recording.expired());

    // The destructors ran before the program returned, the output going with the player, which stopped it
    // first.
    EXPECT_TRUE(s.formDestroyed);
    EXPECT_TRUE(s.playerDestroyed);
    EXPECT_EQ(s.recorder, nullptr);
    EXPECT_TRUE(s.outputStoppedByThen);
    ASSERT_EQ(s.events.size(), 2u);
    EXPECT_EQ(s.events.back().kind, Kind::Stop);
    EXPECT_EQ(s.events.back().clip, start.clip);
    // Form1 was cleared before the window went, and stays so.
    EXPECT_TRUE(s.form1ClearedByThen);
    EXPECT_EQ(Form1, nullptr);
    // Nothing but the output's log holds the recording.
    start = {};
    s.events.clear();
    EXPECT_TRUE(s.recording.expired());
}

} // namespace
