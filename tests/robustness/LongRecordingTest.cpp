// A recording far longer than a phrase's, met through the window: nine minutes at 320 kbit/s, within the
// length and size bounds. Selecting it, or playing it slowly, returns to the event loop before it is
// decoded, and it plays once it is ready; a selection made meanwhile wins; the window closes at once
// while it is decoded.

#include "support/WindowFixture.h"

#include "platform/MediaPlayer.h"
#include "support/GuiTestMain.h"
#include "support/MediaTestSupport.h"
#include "support/RecordingAudioOutput.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

using sorvanto::RecordingAudioOutput;
using sorvanto::test::soundFile;
using Kind = RecordingAudioOutput::Event::Kind;
using Mode = TMediaPlayer::Mode;

namespace {

constexpr int kLongNumber = 5;
constexpr int kPhraseNumber = 7;
constexpr int kMinutes = 9;

double msSince(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

class LongRecordingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void selectingReturnsBeforeItIsDecoded_data();
    void selectingReturnsBeforeItIsDecoded();
    void aSelectionMadeMeanwhileWins();
    void theWindowClosesWhileItIsDecoded();

private:
    int starts() const
    {
        return static_cast<int>(std::count_if(recorder_->events().begin(), recorder_->events().end(),
                                              [](const auto& e) { return e.kind == Kind::Start; }));
    }

    RecordingAudioOutput* recorder_ = nullptr; // the window's player's
    std::unique_ptr<sorvanto::test::Window> window_;
    std::size_t minuteFrames_ = 0;
    std::size_t phraseFrames_ = 0;
};

void LongRecordingTest::initTestCase()
{
    sorvanto::test::TempDir scratch;
    QVERIFY(QDir().mkpath(sorvanto::test::soundDir()));
    // A minute repeated: MPEG frames simply follow one another, so this is one long valid recording.
    const std::string minute =
        sorvanto::test::makeToneMp3(scratch, "minute.mp3", 60.0, 44100, 2, 440, "-b 320 -t");
    minuteFrames_ = sorvanto::test::openedClip(minute).frames();
    std::ifstream in(minute, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    {
        std::ofstream out(soundFile(kLongNumber).toStdString(), std::ios::binary);
        for (int i = 0; i < kMinutes; ++i)
            out << bytes;
    }
    const std::string phrase =
        sorvanto::test::makeToneMp3(scratch, "phrase.mp3", 1.0, 22050, 1, 600, "-m m -b 48");
    phraseFrames_ = sorvanto::test::openedClip(phrase).frames();
    std::filesystem::copy_file(phrase, soundFile(kPhraseNumber).toStdString(),
                               std::filesystem::copy_options::overwrite_existing);
}

void LongRecordingTest::cleanupTestCase()
{
    QDir(sorvanto::test::soundDir()).removeRecursively();
}

void LongRecordingTest::init()
{
    auto output = std::make_unique<RecordingAudioOutput>();
    recorder_ = output.get();
    window_ = std::make_unique<sorvanto::test::Window>(std::move(output));
    QVERIFY(window_->exposed());
    QVERIFY(window_->activate());
}

void LongRecordingTest::cleanup()
{
    window_.reset();
    recorder_ = nullptr;
}

void LongRecordingTest::selectingReturnsBeforeItIsDecoded_data()
{
    QTest::addColumn<bool>("slowly");
    QTest::newRow("click") << false;
    QTest::newRow("Shift+Enter") << true;
}

void LongRecordingTest::selectingReturnsBeforeItIsDecoded()
{
    QFETCH(bool, slowly);
    TListBox* list = window_->list();
    if (slowly) {
        // Selected and heard first, then stopped, so the key's own handler is what is timed.
        window_->clickRow(kLongNumber - 1);
        QTRY_COMPARE(window_->form()->MediaPlayer1->mode(), Mode::Playing);
        list->setFocus();
        window_->form()->MediaPlayer1->Close();
        recorder_->clearEvents();
    }
    QElapsedTimer timer;
    timer.start();
    if (slowly)
        QTest::keyClick(list, Qt::Key_Return, Qt::ShiftModifier);
    else
        window_->clickRow(kLongNumber - 1);
    const double returnedMs = msSince(timer);
    // Back in the event loop with nothing decoded: nothing to play yet, and it plays once ready.
    QCOMPARE(window_->form()->MediaPlayer1->mode(), Mode::Starting);
    QCOMPARE(starts(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(starts(), 1, 30000);
    qInfo("%s: back in the event loop after %.2f ms, the sound started after %.0f ms",
          slowly ? "Shift+Enter" : "click", returnedMs, msSince(timer));
    QCOMPARE(window_->form()->MediaPlayer1->mode(), Mode::Playing);
    const double expected = kMinutes * static_cast<double>(minuteFrames_) / (slowly ? 0.7 : 1.0);
    QVERIFY(std::abs(static_cast<double>(recorder_->events().back().clip->frames()) - expected) <
            expected * 0.01);
    QVERIFY2(window_->shown.isEmpty(), qPrintable(window_->shown.join(QLatin1String(" | "))));

    // The next selection lets go of the long recording.
    timer.restart();
    window_->clickRow(kPhraseNumber - 1);
    qInfo("the phrase after it: back in the event loop after %.2f ms", msSince(timer));
    QCOMPARE(recorder_->events().back().clip->frames(), phraseFrames_);
}

void LongRecordingTest::aSelectionMadeMeanwhileWins()
{
    window_->clickRow(kLongNumber - 1);
    QCOMPARE(starts(), 0);
    window_->clickRow(kPhraseNumber - 1);
    QCOMPARE(starts(), 1);
    QCOMPARE(recorder_->events().back().clip->frames(), phraseFrames_);
    // Long enough for the long recording to be decoded, had it gone on: it never plays.
    QTest::qWait(3000);
    QCOMPARE(starts(), 1);
    QCOMPARE(window_->form()->MediaPlayer1->player().clip()->frames(), phraseFrames_);
    QVERIFY(window_->shown.isEmpty());
}

void LongRecordingTest::theWindowClosesWhileItIsDecoded()
{
    window_->clickRow(kLongNumber - 1);
    QCOMPARE(window_->form()->MediaPlayer1->mode(), Mode::Starting);
    QElapsedTimer timer;
    timer.start();
    window_.reset();
    const double closedMs = msSince(timer);
    qInfo("closed after %.2f ms", closedMs);
    // It waits for the decoding to give up, not to end.
    QVERIFY2(closedMs < 2000, qPrintable(QString::number(closedMs)));
    QTest::qWait(200); // nothing of it arrives after
}

int main(int argc, char** argv)
{
    return sorvanto::test::runGuiTest<LongRecordingTest>(argc, argv);
}

#include "LongRecordingTest.moc"
