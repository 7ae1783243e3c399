// Frantic use of the list: thousands of random selections by mouse and keyboard, and after every one
// the window must have played exactly the item now selected, once, with the last sound cut and
// released, and never shown an error. One run uses a recording output (fast, exact), one the real
// sound output on a PulseAudio null sink, listening to what comes out at the end.
//
// All 1131 recordings exist, made from eight distinct clips whose decoded lengths differ, so every
// Start tells which file was opened. The random choices come from a fixed seed, so every run makes the
// same ones; SORVANTO_SOAK_SEED gives another. The seed is printed at the start and in every failure.

#include "support/WindowFixture.h"

#include "audio/Mp3Decoder.h"
#include "audio/PulseOutput.h"
#include "platform/MediaPlayer.h"
#include "support/GuiTestMain.h"
#include "support/MediaTestSupport.h"
#include "support/RecordingAudioOutput.h"

#include <QScrollBar>

#include <array>
#include <filesystem>
#include <random>
#include <set>

using sorvanto::RecordingAudioOutput;
using sorvanto::test::soundDir;
using sorvanto::test::soundFile;
using Kind = RecordingAudioOutput::Event::Kind;

namespace {

constexpr int kItems = 1131;

struct ClipMaker {
    double seconds;
    int rate;
    int channels;
    double frequency;
    const char* lameOptions;
};

// Voice-like mono clips mostly, and a few at other rates and in stereo, so the real output also has
// to change its stream format in the middle of the frenzy.
constexpr std::array<ClipMaker, 8> kClips{{
    {0.30, 22050, 1, 300, "-m m -b 48 --resample 22.05"},
    {0.40, 22050, 1, 360, "-m m -b 48 --resample 22.05"},
    {0.50, 22050, 1, 420, "-m m -b 48 --resample 22.05"},
    {0.60, 22050, 1, 480, "-m m -b 48 --resample 22.05"},
    {0.35, 44100, 1, 540, "-m m -b 64 --resample 44.1"},
    {0.45, 44100, 2, 600, "-b 128 --resample 44.1"},
    {0.55, 48000, 2, 660, "-b 128 --resample 48"},
    {0.25, 16000, 1, 720, "-m m -b 32 --resample 16"},
}};

enum class Action {
    ClickAnyRow,
    ClickVisiblePoint,
    ClickSelectedAgain,
    Down,
    Up,
    PageDown,
    PageUp,
    Home,
    End
};

const char* actionName(Action a)
{
    switch (a) {
    case Action::ClickAnyRow:
        return "click on a row anywhere";
    case Action::ClickVisiblePoint:
        return "click on a point of the list";
    case Action::ClickSelectedAgain:
        return "click on the selected row";
    case Action::Down:
        return "Down";
    case Action::Up:
        return "Up";
    case Action::PageDown:
        return "Page Down";
    case Action::PageUp:
        return "Page Up";
    case Action::Home:
        return "Home";
    case Action::End:
        return "End";
    }
    return "?";
}

} // namespace

class SelectionSoakTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void recordedSelectionSoak();
    void realSinkSelectionSoak();

private:
    struct Outcome {
        Action action;
        int before;
        int after;
        bool selects; // a selection the user made, which must play exactly once
    };

    quint64 seed() const;
    Action pickAction(std::mt19937_64& random, int selected) const;
    Outcome act(sorvanto::test::Window& window, std::mt19937_64& random, Action action) const;
    QString checkRow(const sorvanto::test::Window& window, const Outcome& o) const;

    std::vector<std::size_t> clipFrames_;                 // decoded length of each distinct clip
    std::vector<sorvanto::test::SoundMeasure> clipSound_; // and what it sounds like, measured as heard
    std::vector<int> clipOf_;                             // sound number -> distinct clip
};

void SelectionSoakTest::initTestCase()
{
    sorvanto::test::TempDir scratch;
    QVERIFY(QDir().mkpath(soundDir()));
    std::vector<std::string> made;
    std::set<std::size_t> lengths;
    for (std::size_t i = 0; i < kClips.size(); ++i) {
        const ClipMaker& c = kClips[i];
        made.push_back(sorvanto::test::makeToneMp3(scratch, "clip" + std::to_string(i) + ".mp3", c.seconds,
                                                   c.rate, c.channels, c.frequency, c.lameOptions));
        const sorvanto::PcmClip decoded = sorvanto::test::openedClip(made.back());
        QCOMPARE(decoded.sampleRate, c.rate); // lame picks a lower rate by itself unless told
        QCOMPARE(decoded.channels, c.channels);
        clipFrames_.push_back(decoded.frames());
        clipSound_.push_back(sorvanto::test::measureSound(decoded.samples.data(), decoded.frames(),
                                                          decoded.channels, decoded.sampleRate));
        lengths.insert(clipFrames_.back());
    }
    QCOMPARE(lengths.size(), kClips.size()); // a length names its clip

    // A fixed shuffle, not the seeded one: the files stay the same whatever the run's seed.
    std::mt19937 shuffle(1131);
    clipOf_.assign(kItems + 1, -1);
    for (int n = 1; n <= kItems; ++n) {
        clipOf_[n] = static_cast<int>(shuffle() % kClips.size());
        const std::filesystem::path target = soundFile(n).toStdString();
        std::filesystem::remove(target);
        std::filesystem::copy_file(made[static_cast<std::size_t>(clipOf_[n])], target);
    }
}

void SelectionSoakTest::cleanupTestCase()
{
    sorvanto::test::removeRecordings();
}

quint64 SelectionSoakTest::seed() const
{
    bool given = false;
    const quint64 fromEnvironment = qEnvironmentVariable("SORVANTO_SOAK_SEED").toULongLong(&given);
    // The same choices on every run, so two runs of one build agree; another seed explores further.
    constexpr quint64 kFixedSeed = 20260101;
    const quint64 chosen = given ? fromEnvironment : kFixedSeed;
    qInfo("seed %llu (replay with SORVANTO_SOAK_SEED=%llu)", static_cast<unsigned long long>(chosen),
          static_cast<unsigned long long>(chosen));
    return chosen;
}

Action SelectionSoakTest::pickAction(std::mt19937_64& random, int selected) const
{
    // Mostly clicks and arrows, as people use a list; paging and the ends now and then.
    static constexpr std::array<std::pair<Action, int>, 9> weights{{{Action::ClickAnyRow, 22},
                                                                    {Action::ClickVisiblePoint, 14},
                                                                    {Action::ClickSelectedAgain, 10},
                                                                    {Action::Down, 16},
                                                                    {Action::Up, 12},
                                                                    {Action::PageDown, 8},
                                                                    {Action::PageUp, 8},
                                                                    {Action::Home, 5},
                                                                    {Action::End, 5}}};
    if (selected < 0)
        return Action::ClickAnyRow; // keys from "nothing selected" are the playback tests' business
    int total = 0;
    for (const auto& w : weights)
        total += w.second;
    int roll = static_cast<int>(random() % static_cast<quint64>(total));
    for (const auto& [action, weight] : weights) {
        if (roll < weight)
            return action;
        roll -= weight;
    }
    return Action::Down;
}

SelectionSoakTest::Outcome SelectionSoakTest::act(sorvanto::test::Window& window, std::mt19937_64& random,
                                                  Action action) const
{
    TListBox* list = window.list();
    Outcome o{action, list->ItemIndex(), -1, false};
    int expected = -1; // -1: decided by what the list did (paging, a point that may be below the last row)
    switch (action) {
    case Action::ClickAnyRow:
        expected = static_cast<int>(random() % kItems);
        window.clickRow(expected);
        break;
    case Action::ClickVisiblePoint: {
        const QRect area = list->viewport()->rect();
        const QPoint at(area.left() + static_cast<int>(random() % static_cast<quint64>(area.width())),
                        area.top() + static_cast<int>(random() % static_cast<quint64>(area.height())));
        const QModelIndex hit = list->indexAt(at);
        expected = hit.isValid() ? hit.row() : o.before; // empty space below the last row selects nothing
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        o.selects = hit.isValid();
        break;
    }
    case Action::ClickSelectedAgain:
        expected = o.before;
        window.clickRow(o.before);
        break;
    case Action::Down:
        expected = std::min(o.before + 1, kItems - 1);
        QTest::keyClick(list, Qt::Key_Down);
        break;
    case Action::Up:
        expected = std::max(o.before - 1, 0);
        QTest::keyClick(list, Qt::Key_Up);
        break;
    case Action::PageDown:
        QTest::keyClick(list, Qt::Key_PageDown);
        break;
    case Action::PageUp:
        QTest::keyClick(list, Qt::Key_PageUp);
        break;
    case Action::Home:
        expected = 0;
        QTest::keyClick(list, Qt::Key_Home);
        break;
    case Action::End:
        expected = kItems - 1;
        QTest::keyClick(list, Qt::Key_End);
        break;
    }
    o.after = expected >= 0 ? expected : list->ItemIndex();
    if (action == Action::ClickAnyRow || action == Action::ClickSelectedAgain)
        o.selects = true; // a click on a row plays it, selected before or not
    else if (action != Action::ClickVisiblePoint)
        o.selects = o.after != o.before; // a key plays only when it moves the selection
    return o;
}

// Empty when the list shows the row the action must have led to.
QString SelectionSoakTest::checkRow(const sorvanto::test::Window& window, const Outcome& o) const
{
    const int now = window.list()->ItemIndex();
    if (now != o.after)
        return QStringLiteral("row %1 selected, %2 expected").arg(now).arg(o.after);
    if (o.action == Action::PageDown || o.action == Action::PageUp) {
        // A page is what the viewport shows; the move must go that way, at least a row unless at the
        // end, and never further than a page.
        const int rowHeight = std::max(1, window.list()->sizeHintForRow(0));
        const int page = window.list()->viewport()->height() / rowHeight + 1;
        const int step = o.action == Action::PageDown ? now - o.before : o.before - now;
        const bool atEnd = o.action == Action::PageDown ? o.before == kItems - 1 : o.before == 0;
        if (atEnd ? step != 0 : (step < 1 || step > page))
            return QStringLiteral("%1 moved from row %2 to %3 (a page is %4 rows)")
                .arg(QLatin1String(actionName(o.action)))
                .arg(o.before)
                .arg(now)
                .arg(page);
    }
    if (o.after >= 0 && window.form()->MediaPlayer1->FileName() != soundFile(o.after + 1))
        return QStringLiteral("the player has %1 for row %2")
            .arg(window.form()->MediaPlayer1->FileName())
            .arg(o.after);
    return {};
}

void SelectionSoakTest::recordedSelectionSoak()
{
    sorvanto::test::RecordedWindow window;
    RecordingAudioOutput* recorder = window.recorder();
    QVERIFY(window.exposed());
    const quint64 runSeed = seed();
    std::mt19937_64 random(runSeed);

    constexpr int kSelections = 10000;
    int selections = 0;
    int actions = 0;
    std::weak_ptr<const sorvanto::PcmClip> previousClip;
    while (selections < kSelections) {
        // Sometimes the last sound is still playing, sometimes part or all of it has been heard.
        switch (random() % 4) {
        case 0:
            recorder->advance(static_cast<std::size_t>(random() % 20000));
            break;
        case 1:
            recorder->finish();
            break;
        default:
            break;
        }
        recorder->clearEvents();
        const Outcome o = act(window, random, pickAction(random, window.list()->ItemIndex()));
        ++actions;
        QCoreApplication::processEvents();
        const auto context = [&](const QString& what) {
            return QStringLiteral("seed %1, action %2 (%3, from row %4): %5")
                .arg(runSeed)
                .arg(actions)
                .arg(QLatin1String(actionName(o.action)))
                .arg(o.before)
                .arg(what)
                .toLocal8Bit();
        };
        QVERIFY2(
            window.shown.isEmpty(),
            context(QStringLiteral("error shown: ") + window.shown.join(QLatin1String(" | "))).constData());
        const QString rowProblem = checkRow(window, o);
        QVERIFY2(rowProblem.isEmpty(), context(rowProblem).constData());

        const auto& events = recorder->events();
        const auto starts =
            std::count_if(events.begin(), events.end(), [](const auto& e) { return e.kind == Kind::Start; });
        if (!o.selects) {
            QVERIFY2(events.empty(),
                     context(QStringLiteral("%1 output calls without a new selection").arg(events.size()))
                         .constData());
            continue;
        }
        ++selections;
        QVERIFY2(starts == 1, context(QStringLiteral("%1 Starts for one selection").arg(starts)).constData());
        // Cut (at most once) first, then the one Start, from the beginning, of the row's own recording.
        const auto& start = events.back();
        QVERIFY2(start.kind == Kind::Start && events.size() <= 2,
                 context(QStringLiteral("output calls out of order")).constData());
        QVERIFY2(start.accepted && start.frame == 0,
                 context(QStringLiteral("the Start was refused or not from 0")).constData());
        const std::size_t wanted = clipFrames_[static_cast<std::size_t>(clipOf_[o.after + 1])];
        QVERIFY2(start.clip->frames() == wanted, context(QStringLiteral("played %1 frames, file %2 has %3")
                                                             .arg(start.clip->frames())
                                                             .arg(o.after + 1)
                                                             .arg(wanted))
                                                     .constData());
        QVERIFY2(recorder->isPlaying() && window.form()->MediaPlayer1->isOpen(),
                 context(QStringLiteral("not playing")).constData());

        // Exactly one sound open: the one before is gone from memory, not merely silenced.
        const std::weak_ptr<const sorvanto::PcmClip> thisClip = start.clip;
        recorder->clearEvents();
        QVERIFY2(previousClip.expired() || previousClip.lock() == thisClip.lock(),
                 context(QStringLiteral("the previous sound is still held")).constData());
        previousClip = thisClip;
    }

    // What the output received last is the last selected row's recording.
    const int last = window.list()->ItemIndex();
    QVERIFY(recorder->clip() != nullptr);
    QCOMPARE(recorder->clip()->frames(), clipFrames_[static_cast<std::size_t>(clipOf_[last + 1])]);
    QCOMPARE(window.form()->MediaPlayer1->FileName(), soundFile(last + 1));
    QVERIFY(window.shown.isEmpty());
    qInfo("%d selections in %d actions", selections, actions);
}

void SelectionSoakTest::realSinkSelectionSoak()
{
    if (qEnvironmentVariableIsEmpty("PULSE_TEST_SINK"))
        SORVANTO_SKIP("needs the private PulseAudio server of tests/support/run_with_pulse.sh");
    sorvanto::test::Window window(std::make_unique<sorvanto::PulseOutput>());
    QVERIFY(window.exposed());
    TMediaPlayer* player = window.form()->MediaPlayer1;
    const quint64 runSeed = seed();
    std::mt19937_64 random(runSeed);

    constexpr int kSelections = 1000;
    int selections = 0;
    int actions = 0;
    const auto context = [&](const Outcome& o, const QString& what) {
        return QStringLiteral("seed %1, action %2 (%3): %4")
            .arg(runSeed)
            .arg(actions)
            .arg(QLatin1String(actionName(o.action)))
            .arg(what)
            .toLocal8Bit();
    };
    while (selections < kSelections - 1) {
        const Outcome o = act(window, random, pickAction(random, window.list()->ItemIndex()));
        ++actions;
        QVERIFY2(window.shown.isEmpty(), context(o, window.shown.join(QLatin1String(" | "))).constData());
        const QString rowProblem = checkRow(window, o);
        QVERIFY2(rowProblem.isEmpty(), context(o, rowProblem).constData());
        if (o.selects) {
            ++selections;
            QVERIFY2(player->Error() == 0 && player->mode() == TMediaPlayer::Mode::Playing,
                     context(o, QStringLiteral("did not start playing (Error() %1)").arg(player->Error()))
                         .constData());
        }
        // Frantic, but the sound output's timer gets a turn now and then, as it would between clicks.
        if (random() % 3 == 0)
            sorvanto::test::pump(static_cast<int>(random() % 20));
    }

    // The last selection is heard, whole and alone, once the one before it has died away.
    QVERIFY(sorvanto::test::pumpUntil([&] { return player->mode() != TMediaPlayer::Mode::Playing; }, 5000));
    sorvanto::test::pump(300);
    sorvanto::test::TempDir scratch;
    sorvanto::test::Capture capture(scratch.file("last.raw"));
    QVERIFY(capture.started());
    const int last = static_cast<int>(random() % kItems);
    window.clickRow(last);
    ++selections;
    QCOMPARE(player->Error(), 0);
    QVERIFY(sorvanto::test::pumpUntil([&] { return player->mode() != TMediaPlayer::Mode::Playing; }, 10000));
    const std::vector<std::int16_t> heard = capture.stop();
    // Compared with the file's own decoded sound, measured the same way. The measurement counts loud
    // time in 10 ms blocks, and where a short clip falls across them moves its loud time, and so its
    // crossing rate, by up to a block's share on top of a few percent.
    const sorvanto::test::SoundMeasure& clip = clipSound_[static_cast<std::size_t>(clipOf_[last + 1])];
    const auto sound = sorvanto::test::measureSound(heard.data(), heard.size() / 2, 2, 48000);
    qInfo("last row %d: heard %.3f s at %.1f crossings/s in %zu run(s); its file decodes to %.3f s at %.1f",
          last, sound.loudSeconds, sound.crossingsPerSecond, sound.runSeconds.size(), clip.loudSeconds,
          clip.crossingsPerSecond);
    QCOMPARE(sound.runSeconds.size(), std::size_t{1});
    QVERIFY(std::abs(sound.loudSeconds - clip.loudSeconds) <= 0.06);
    QVERIFY(std::abs(sound.crossingsPerSecond - clip.crossingsPerSecond) <=
            clip.crossingsPerSecond * (0.03 + 0.01 / clip.loudSeconds));
    QVERIFY(std::abs(sound.rms - clip.rms) <= clip.rms * 0.15); // louder would mean another sound under it
    QVERIFY(window.shown.isEmpty());
    qInfo("%d selections in %d actions", selections, actions + 1);
}

int main(int argc, char** argv)
{
    return sorvanto::test::runGuiTest<SelectionSoakTest>(argc, argv);
}

#include "SelectionSoakTest.moc"
