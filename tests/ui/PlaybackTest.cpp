// Selecting an item plays its recording: the media player's contract, and the list driving it, with a
// recording output in place of the sound card. Recordings are short tones made at test start, each of
// its own length, so a clip tells which file it came from.

#include "ui/Unit1.h"

#include "audio/LeadingSilence.h"
#include "audio/Mp3Decoder.h"
#include "audio/Player.h"
#include "platform/Application.h"
#include "platform/ListBox.h"
#include "platform/MediaError.h"
#include "platform/MediaPlayer.h"
#include "support/GuiTestMain.h"
#include "support/MediaTestSupport.h"
#include "support/RecordingAudioOutput.h"
#include "support/WindowFixture.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <memory>
#include <utility>

using sorvanto::RecordingAudioOutput;
using sorvanto::test::tenthsOf;
using Kind = RecordingAudioOutput::Event::Kind;

namespace {

// Sound numbers with a recording beside the test program, and the length of each in tenths of a second.
const std::map<int, int> kRecordings{{1, 4}, {2, 5}, {21, 6}, {22, 7}, {23, 8}, {24, 9}, {1131, 10}};

std::size_t expectedFrames(int number)
{
    return static_cast<std::size_t>(kRecordings.at(number)) * 44100 / 10;
}

// Gives `bar` a player object of its own, playing into the recording output returned.
RecordingAudioOutput* handOutput(TMediaPlayer& bar)
{
    auto output = std::make_unique<RecordingAudioOutput>();
    RecordingAudioOutput* recorder = output.get();
    bar.setPlayer(std::make_unique<sorvanto::Player>(std::move(output)));
    return recorder;
}

} // namespace

class PlaybackTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void playerContract();
    void noSoundIsRecordedAndToldOnce();
    void failedOpenLeavesThePlayerClosed();
    void selectingRow22PlaysFile22();
    void everyNewSelectionCutsTheOldSoundAndPlaysOnce();
    void clickOnTheSelectedRowReplaysIt();
    void missingSoundFolderShowsTheErrorAndTheWindowCarriesOn();
    void mediaPlayerKeysPressItsButtons();
    void openSkipsTheSilenceARecordingOpensWith();

private:
    void select(int row);

    RecordingAudioOutput* recorder = nullptr; // the window's player's
    std::unique_ptr<sorvanto::test::RecordedWindow> window;
    TForm1* form = nullptr;
};

void PlaybackTest::initTestCase()
{
    QVERIFY(sorvanto::test::makeToneRecordings(kRecordings, 300.0, 1.0));
}

void PlaybackTest::cleanupTestCase()
{
    sorvanto::test::removeRecordings();
}

void PlaybackTest::init()
{
    window = std::make_unique<sorvanto::test::RecordedWindow>();
    recorder = window->recorder();
    form = window->form();
    QVERIFY(window->exposed());
}

void PlaybackTest::cleanup()
{
    window.reset();
    form = nullptr;
    recorder = nullptr;
}

void PlaybackTest::select(int row)
{
    TListBox* list = form->ListBox1;
    list->scrollToRow(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(row).center());
}

void PlaybackTest::playerContract()
{
    TMediaPlayer player;
    // No player object handed over yet: no device to open.
    player.setFileName(sorvanto::test::soundDir() + QStringLiteral("/22.mp3"));
    for (const auto operation : {&TMediaPlayer::Open, &TMediaPlayer::Play}) {
        try {
            (player.*operation)();
            QFAIL("an operation without a device succeeded");
        } catch (const sorvanto::EMCIDeviceError& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("No MCI device open"));
        }
    }
    RecordingAudioOutput* output = handOutput(player);
    QVERIFY_THROWS_EXCEPTION(sorvanto::EMCIDeviceError, player.Play());
    try {
        player.Play();
    } catch (const sorvanto::EMCIDeviceError& e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("No MCI device open"));
    }

    // FileName opens nothing; Open decodes the whole file; Play starts at its beginning.
    player.setFileName(sorvanto::test::soundDir() + QStringLiteral("/22.mp3"));
    QVERIFY(!player.isOpen());
    QVERIFY(output->events().empty());
    player.Open();
    QVERIFY(player.isOpen());
    player.Play();
    QCOMPARE(player.mode(), TMediaPlayer::Mode::Playing);
    QCOMPARE(output->events().size(), std::size_t{1});
    QCOMPARE(output->events()[0].frame, std::size_t{0});
    QCOMPARE(tenthsOf(output->events()[0]), 7);
    const auto opened =
        sorvanto::test::openedClip((sorvanto::test::soundDir() + QStringLiteral("/22.mp3")).toStdString());
    QVERIFY(output->clip()->samples == opened.samples);

    // Play while playing changes nothing.
    output->advance(1000);
    player.Play();
    QCOMPARE(output->events().size(), std::size_t{1});

    // A new Open silences the old sound at once, then the new one starts from its beginning.
    player.setFileName(sorvanto::test::soundDir() + QStringLiteral("/23.mp3"));
    player.Open();
    QCOMPARE(output->events().size(), std::size_t{2});
    QCOMPARE(output->events()[1].kind, Kind::Stop);
    QCOMPARE(output->events()[1].frame, std::size_t{1000});
    QVERIFY(!output->isPlaying());
    player.Play();
    QCOMPARE(tenthsOf(output->events()[2]), 8);
    QCOMPARE(output->events()[2].frame, std::size_t{0});

    // After the end the file stays open and silent; Play starts over.
    output->finish();
    QCOMPARE(player.mode(), TMediaPlayer::Mode::Stopped);
    QVERIFY(player.isOpen());
    player.Play();
    QCOMPARE(output->events().back().kind, Kind::Start);
    QCOMPARE(output->events().back().frame, std::size_t{0});

    // Stop keeps the place, and Play goes on from there.
    output->advance(500);
    player.Stop();
    player.Play();
    QCOMPARE(output->events().back().frame, std::size_t{500});

    // Closing the player (the window going away) silences it.
    player.Close();
    QVERIFY(!output->isPlaying());
    QVERIFY_THROWS_EXCEPTION(sorvanto::EMCIDeviceError, player.Play());
}

// No sound device or server: Play raises nothing and Error() records it; the first such play is told in
// the error box, later ones are not, and a missing recording is still told as ever.
void PlaybackTest::noSoundIsRecordedAndToldOnce()
{
    QStringList boxes;
    Application->setExceptionDisplay([&](const QString&, const QString& text) { boxes << text; });
    TMediaPlayer player;
    RecordingAudioOutput* output = handOutput(player);
    player.setFileName(sorvanto::test::soundDir() + QStringLiteral("/1.mp3"));
    player.Open();
    output->failStarts(true);
    player.Play(); // no device: nothing plays, nothing is raised
    QVERIFY(player.Error() != 0);
    QCOMPARE(player.mode(), TMediaPlayer::Mode::Stopped);
    const QString noSound = QString::fromStdString(sorvanto::describeNoSoundOutput());
    QCOMPARE(boxes, QStringList{noSound});
    for (int again = 0; again < 2; ++again) {
        player.Play();
        QVERIFY(player.Error() != 0);
    }
    QCOMPARE(boxes.size(), 1);

    player.setFileName(sorvanto::test::soundDir() + QStringLiteral("/no-such-recording.mp3"));
    Application->Dispatch([&] { player.Open(); });
    QCOMPARE(boxes.size(), 2);
    QVERIFY(boxes[1] != noSound);

    player.setFileName(sorvanto::test::soundDir() + QStringLiteral("/1.mp3"));
    player.Open();
    output->failStarts(false);
    player.Play();
    QCOMPARE(player.Error(), 0);
    QCOMPARE(player.mode(), TMediaPlayer::Mode::Playing);
    QCOMPARE(boxes.size(), 2);
    Application->setExceptionDisplay({});
}

void PlaybackTest::failedOpenLeavesThePlayerClosed()
{
    TMediaPlayer player;
    RecordingAudioOutput* output = handOutput(player);
    player.setFileName(sorvanto::test::soundDir() + QStringLiteral("/1.mp3"));
    player.Open();
    player.Play();
    player.setFileName(sorvanto::test::soundDir() + QStringLiteral("/999.mp3"));
    try {
        player.Open();
        QFAIL("Open of a missing file succeeded");
    } catch (const sorvanto::EMCIDeviceError& e) {
        const QString text = QString::fromUtf8(e.what());
        QVERIFY2(text.contains(QStringLiteral("recording for item 999 is missing from the Sound folder")),
                 qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral("\"%1/999.mp3\"").arg(sorvanto::test::soundDir())),
                 qPrintable(text));
    }
    QVERIFY(!player.isOpen());
    QVERIFY(!output->isPlaying()); // the previous sound was already cut by the Open
    QVERIFY_THROWS_EXCEPTION(sorvanto::EMCIDeviceError, player.Play());
}

void PlaybackTest::selectingRow22PlaysFile22()
{
    select(21);
    QCOMPARE(form->ListBox1->ItemIndex(), 21);
    QCOMPARE(form->MediaPlayer1->FileName(), sorvanto::test::soundDir() + QStringLiteral("/22.mp3"));
    QCOMPARE(recorder->events().size(), std::size_t{1});
    QCOMPARE(tenthsOf(recorder->events()[0]), 7);
    QCOMPARE(recorder->events()[0].clip->frames() / 4410, expectedFrames(22) / 4410);
    QVERIFY(window->shown.isEmpty());
}

void PlaybackTest::everyNewSelectionCutsTheOldSoundAndPlaysOnce()
{
    select(20);
    QCOMPARE(tenthsOf(recorder->events().back()), 6);
    recorder->clearEvents();

    // Each key that moves the selection plays the item it lands on, once, after cutting the last one.
    QTest::keyClick(form->ListBox1, Qt::Key_Down);
    QTest::keyClick(form->ListBox1, Qt::Key_Down);
    QTest::keyClick(form->ListBox1, Qt::Key_Up);
    QCOMPARE(form->ListBox1->ItemIndex(), 21);
    const auto& events = recorder->events();
    QCOMPARE(events.size(), std::size_t{6});
    const int expectedTenths[] = {7, 8, 7};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(events[std::size_t(2 * i)].kind, Kind::Stop);
        QCOMPARE(events[std::size_t(2 * i + 1)].kind, Kind::Start);
        QCOMPARE(tenthsOf(events[std::size_t(2 * i + 1)]), expectedTenths[i]);
    }

    recorder->clearEvents();
    QTest::keyClick(form->ListBox1, Qt::Key_End);
    QCOMPARE(form->ListBox1->ItemIndex(), 1130);
    QCOMPARE(recorder->events().back().kind, Kind::Start);
    QCOMPARE(tenthsOf(recorder->events().back()), 10);
    QTest::keyClick(form->ListBox1, Qt::Key_Home);
    QCOMPARE(form->ListBox1->ItemIndex(), 0);
    QCOMPARE(tenthsOf(recorder->events().back()), 4);
    QCOMPARE(std::count_if(recorder->events().begin(), recorder->events().end(),
                           [](const auto& e) { return e.kind == Kind::Start; }),
             2);
    QVERIFY(window->shown.isEmpty());
}

void PlaybackTest::clickOnTheSelectedRowReplaysIt()
{
    select(22);
    recorder->advance(2000);
    recorder->clearEvents();
    select(22);
    QCOMPARE(form->ListBox1->ItemIndex(), 22);
    QCOMPARE(recorder->events().size(), std::size_t{2}); // cut, then once more from the start
    QCOMPARE(recorder->events()[1].kind, Kind::Start);
    QCOMPARE(recorder->events()[1].frame, std::size_t{0});

    // Moving the focus into the list by keyboard plays nothing.
    form->ListBox1->setItemIndex(-1);
    form->Button1->setFocus();
    recorder->clearEvents();
    for (int i = 0; i < 3; ++i) // Button2, PageControl1, ListBox1
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->ListBox1);
    QVERIFY(recorder->events().empty());
    // The first Down then selects and plays the first item.
    QTest::keyClick(form->ListBox1, Qt::Key_Down);
    QCOMPARE(form->ListBox1->ItemIndex(), 0);
    QCOMPARE(tenthsOf(recorder->events().back()), 4);
}

void PlaybackTest::missingSoundFolderShowsTheErrorAndTheWindowCarriesOn()
{
    const QString away = sorvanto::test::soundDir() + QStringLiteral(".away");
    QVERIFY(QDir().rename(sorvanto::test::soundDir(), away));
    select(1);
    select(2);
    QVERIFY(QDir().rename(away, sorvanto::test::soundDir()));

    QCOMPARE(window->shown.size(), 2);
    QVERIFY2(window->shown[0].contains(
                 QStringLiteral("no recording for item 2: the Sound folder beside Sorvanto is "
                                "missing")),
             qPrintable(window->shown[0]));
    QVERIFY2(window->shown[0].endsWith(QStringLiteral("\"%1/2.mp3\"").arg(sorvanto::test::soundDir())),
             qPrintable(window->shown[0]));
    QCOMPARE(form->ListBox1->ItemIndex(), 2); // the item stays selected
    QVERIFY(!form->MediaPlayer1->isOpen());
    QVERIFY(std::none_of(recorder->events().begin(), recorder->events().end(),
                         [](const auto& e) { return e.kind == Kind::Start; }));

    // With the folder back, the next selection plays.
    select(0);
    QCOMPARE(window->shown.size(), 2);
    QCOMPARE(tenthsOf(recorder->events().back()), 4);
}

void PlaybackTest::mediaPlayerKeysPressItsButtons()
{
    TMediaPlayer* player = form->MediaPlayer1;
    player->setFocus();
    QTest::keyClick(player, Qt::Key_Right);
    QCOMPARE(player->focusedButton(), int(TMediaPlayer::btPause));
    QTest::keyClick(player, Qt::Key_Left);
    QTest::keyClick(player, Qt::Key_Left);
    QCOMPARE(player->focusedButton(), int(TMediaPlayer::btEject));
    QTest::keyClick(player, Qt::Key_Right);
    QCOMPARE(player->focusedButton(), int(TMediaPlayer::btPlay));

    // After a selection opened a sound, Play plays it again from the start once it has ended.
    select(0);
    recorder->finish();
    recorder->clearEvents();
    player->setFocus();
    QTest::keyClick(player, Qt::Key_Space);
    QCOMPARE(recorder->events().size(), std::size_t{1});
    QCOMPARE(recorder->events()[0].frame, std::size_t{0});
    QCOMPARE(tenthsOf(recorder->events()[0]), 4);
    QVERIFY(window->shown.isEmpty());
}

void PlaybackTest::openSkipsTheSilenceARecordingOpensWith()
{
    // A real recording: 400 ms of silence, then 0.5 s of a tone. Only 10 ms of the silence are played,
    // and the file itself is left as it was.
    sorvanto::test::TempDir scratch;
    const std::string wav = scratch.file("late.wav");
    const std::string mp3 = scratch.file("late.mp3");
    sorvanto::test::runCommand(std::string(SORVANTO_TEST_SOX) + " -D -n -b 16 -r 44100 -c 1 " + wav +
                               " synth 0.5 sine 500 vol 0.5 pad 0.4 0");
    sorvanto::test::runCommand(std::string(SORVANTO_TEST_LAME) + " --quiet -m m -b 64 " + wav + " " + mp3);
    const auto before = std::filesystem::last_write_time(mp3);
    const sorvanto::PcmClip file = sorvanto::decodeMp3File(mp3);
    QVERIFY(sorvanto::firstSoundFrame(file) > 44100 * 390 / 1000); // the fixture does open with silence

    TMediaPlayer player;
    RecordingAudioOutput* output = handOutput(player);
    player.setFileName(QString::fromStdString(mp3));
    player.Open();
    player.Play();
    const auto& clip = *output->events().back().clip;
    QCOMPARE(sorvanto::firstSoundFrame(clip), std::size_t{441});
    QCOMPARE(clip.frames(), file.frames() - (sorvanto::firstSoundFrame(file) - 441));
    QVERIFY(std::equal(clip.samples.begin(), clip.samples.end(),
                       file.samples.end() - static_cast<std::ptrdiff_t>(clip.samples.size())));
    QCOMPARE(std::filesystem::last_write_time(mp3), before);
}

int main(int argc, char** argv)
{
    return sorvanto::test::runGuiTest<PlaybackTest>(argc, argv);
}

#include "PlaybackTest.moc"
