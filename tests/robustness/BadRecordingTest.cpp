// Broken, odd or hostile files where a recording should be, met through the window: selecting the item
// shows one error box that names the file and says what is wrong with it (or, for a file cut short
// after a good start, plays what is there), the window stays responsive, and the next good selection
// plays.

#include "support/WindowFixture.h"

#include "audio/AudioOutput.h"
#include "audio/Mp3Decoder.h"
#include "platform/MediaPlayer.h"
#include "support/GuiTestMain.h"
#include "support/MediaTestSupport.h"
#include "support/RecordingAudioOutput.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <random>

using sorvanto::RecordingAudioOutput;
using sorvanto::test::soundFile;
using Kind = RecordingAudioOutput::Event::Kind;

namespace {

constexpr int kBadNumber = 5;  // the file the bad recording takes the place of
constexpr int kGoodNumber = 7; // a good one, selected afterwards

enum class Bad {
    Empty,
    Text,
    RandomBytes,
    WavRenamed,
    Directory,
    Unreadable,
    Truncated,
    Huge,
    TooLong,
    SymlinkLoop
};

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `piece` written again and again, as often as it fits in `bytes`: MPEG frames simply follow one
// another, so this is one long valid recording.
void writeRepeated(const std::string& path, const std::string& piece, std::size_t bytes)
{
    std::ofstream out(path, std::ios::binary);
    for (std::size_t written = piece.size(); written <= bytes; written += piece.size())
        out << piece;
}

// For the length of a scope the process acts as another user, so file permissions apply although the
// tests run as root. The real and saved ids stay root, which lets the destructor switch back.
class EffectiveUser {
public:
    EffectiveUser(uid_t uid, gid_t gid) { ok_ = ::setegid(gid) == 0 && ::seteuid(uid) == 0; }
    EffectiveUser(const EffectiveUser&) = delete;
    EffectiveUser& operator=(const EffectiveUser&) = delete;
    ~EffectiveUser()
    {
        if (::seteuid(0) != 0 || ::setegid(0) != 0)
            std::abort(); // the rest of the run would test the wrong thing, and could not clean up
    }
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

} // namespace

Q_DECLARE_METATYPE(Bad)

class BadRecordingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void badFileInTheSoundFolder_data();
    void badFileInTheSoundFolder();

private:
    RecordingAudioOutput* recorder_ = nullptr; // the window's player's
    std::unique_ptr<sorvanto::test::RecordedWindow> window_;
    std::unique_ptr<sorvanto::test::TempDir> scratch_;
    std::string goodClip_; // a valid 2 s recording
    std::size_t goodFrames_ = 0;
};

void BadRecordingTest::initTestCase()
{
    scratch_ = std::make_unique<sorvanto::test::TempDir>();
    QVERIFY(QDir().mkpath(sorvanto::test::soundDir()));
    goodClip_ = sorvanto::test::makeToneMp3(*scratch_, "good.mp3", 2.0, 22050, 1, 440, "-m m -b 48");
    goodFrames_ = sorvanto::test::openedClip(goodClip_).frames();
    std::filesystem::copy_file(goodClip_, soundFile(kGoodNumber).toStdString(),
                               std::filesystem::copy_options::overwrite_existing);
}

void BadRecordingTest::cleanupTestCase()
{
    sorvanto::test::removeRecordings();
    scratch_.reset();
}

void BadRecordingTest::init()
{
    window_ = std::make_unique<sorvanto::test::RecordedWindow>();
    recorder_ = window_->recorder();
    QVERIFY(window_->exposed());
}

void BadRecordingTest::cleanup()
{
    window_.reset();
    recorder_ = nullptr;
    const std::string bad = soundFile(kBadNumber).toStdString();
    ::chmod(bad.c_str(), 0600);
    std::error_code ignored;
    std::filesystem::remove_all(bad, ignored);
}

void BadRecordingTest::badFileInTheSoundFolder_data()
{
    QTest::addColumn<Bad>("bad");
    // Words the box says about what is wrong, before the file's line; empty: any content failure. A
    // null string: the file plays.
    QTest::addColumn<QString>("says");

    QTest::newRow("empty") << Bad::Empty << QStringLiteral("is an empty file");
    QTest::newRow("text") << Bad::Text << QStringLiteral("holds no MP3 audio");
    QTest::newRow("random bytes") << Bad::RandomBytes << QStringLiteral("");
    QTest::newRow("WAV renamed to .mp3") << Bad::WavRenamed << QStringLiteral("is a WAV recording");
    QTest::newRow("directory") << Bad::Directory << QStringLiteral("There is a folder where");
    QTest::newRow("unreadable") << Bad::Unreadable << QStringLiteral("not allowed to read");
    QTest::newRow("cut short after a good start") << Bad::Truncated << QString();
    QTest::newRow("200 MiB of valid frames")
        << Bad::Huge << QStringLiteral("it has 200 MiB, and Sorvanto plays files of at most 64 MiB");
    QTest::newRow("63 MiB of valid frames, 27 minutes")
        << Bad::TooLong << QStringLiteral("plays for more than 10 minutes");
    QTest::newRow("symlink loop") << Bad::SymlinkLoop << QStringLiteral("leads round in a circle");
}

void BadRecordingTest::badFileInTheSoundFolder()
{
    QFETCH(Bad, bad);
    QFETCH(QString, says);
    const QString path = soundFile(kBadNumber);
    const std::string file = path.toStdString();

    switch (bad) {
    case Bad::Empty:
        std::ofstream(file, std::ios::binary).flush();
        break;
    case Bad::Text:
        std::ofstream(file, std::ios::binary)
            << "감사합니다 (thank you) is a word to learn, not a recording.\n";
        break;
    case Bad::RandomBytes: {
        std::mt19937 random(5);
        std::string bytes(32 * 1024, '\0');
        for (char& b : bytes)
            b = static_cast<char>(random());
        std::ofstream(file, std::ios::binary) << bytes;
        break;
    }
    case Bad::WavRenamed:
        sorvanto::test::runCommand(std::string(SORVANTO_TEST_SOX) + " -n -r 22050 -c 1 -b 16 " +
                                   sorvanto::test::shellQuote(scratch_->file("speech.wav")) +
                                   " synth 1 sine 300");
        std::filesystem::copy_file(scratch_->file("speech.wav"), file);
        break;
    case Bad::Directory:
        std::filesystem::create_directory(file);
        break;
    case Bad::Unreadable:
        std::filesystem::copy_file(goodClip_, file);
        QCOMPARE(::chmod(file.c_str(), 0), 0);
        break;
    case Bad::Truncated: {
        const std::string whole = readAll(goodClip_);
        std::ofstream(file, std::ios::binary) << whole.substr(0, whole.size() / 3);
        break;
    }
    case Bad::Huge:
        writeRepeated(file, readAll(goodClip_), std::size_t{201} << 20);
        QVERIFY(std::filesystem::file_size(file) >= std::size_t{200} << 20);
        break;
    case Bad::TooLong: {
        // A minute of 320 kbit/s stereo is 2.3 MiB, so 63 MiB, just under the file bound, play for
        // 27 minutes: the case where only the length bound stands between a click and a long freeze.
        const std::string minute =
            sorvanto::test::makeToneMp3(*scratch_, "minute.mp3", 60.0, 44100, 2, 440, "-b 320 -t");
        writeRepeated(file, readAll(minute), std::size_t{63} << 20);
        QVERIFY(std::filesystem::file_size(file) < sorvanto::kMaxMp3FileBytes);
        break;
    }
    case Bad::SymlinkLoop:
        std::filesystem::create_symlink(std::to_string(kBadNumber) + ".mp3", file);
        break;
    }

    std::optional<EffectiveUser> otherUser;
    if (bad == Bad::Unreadable) {
        if (::geteuid() == 0) {
            otherUser.emplace(65534, 65534); // nobody, nogroup
            if (!otherUser->ok())
                SORVANTO_SKIP("running as root and cannot act as user nobody, so no file is unreadable");
        }
        const int probe = ::open(file.c_str(), O_RDONLY);
        if (probe >= 0) {
            ::close(probe);
            SORVANTO_SKIP("this user may read a file of mode 000 (a capability overrides permissions)");
        }
    }

    QElapsedTimer timer;
    timer.start();
    window_->clickRow(kBadNumber - 1);
    const double selectMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    otherUser.reset();
    qInfo("selecting took %.2f ms", selectMs);

    const auto starts = [&] {
        return std::count_if(recorder_->events().begin(), recorder_->events().end(),
                             [](const auto& e) { return e.kind == Kind::Start; });
    };
    if (says.isNull()) {
        // A partial recording is worth more to the learner than an error box: its whole frames play.
        QVERIFY2(window_->shown.isEmpty(), qPrintable(window_->shown.join(QLatin1String(" | "))));
        QCOMPARE(starts(), 1);
        const std::size_t played = recorder_->events().back().clip->frames();
        QVERIFY2(played > goodFrames_ / 4 && played < goodFrames_ / 2, qPrintable(QString::number(played)));
    } else {
        // What the file system tells comes from the click itself; what only decoding finds in a file
        // longer than a phrase's (the 27 minutes) comes once it is found.
        QTRY_COMPARE_WITH_TIMEOUT(window_->shown.size(), 1, 20000);
        QCOMPARE(window_->titles.first(), QStringLiteral("Sorvanto"));
        const QString& text = window_->shown.first();
        QVERIFY2(text.contains(says), qPrintable(text));
        // The sentences say what is wrong, then the file, exactly as it is named.
        QVERIFY2(text.endsWith(QStringLiteral(".\nFile: \"%1\"").arg(path)), qPrintable(text));
        QCOMPARE(starts(), 0);
        QVERIFY(!window_->form()->MediaPlayer1->isOpen());
        QCOMPARE(window_->list()->ItemIndex(), kBadNumber - 1);
    }
    // A click must never freeze the window for seconds. Generous for a loaded machine, far under a
    // freeze anyone would notice twice.
    QVERIFY2(selectMs < 2000, qPrintable(QStringLiteral("selecting took %1 ms").arg(selectMs, 0, 'f', 0)));

    // The window carries on: the next good selection plays, with no further box.
    const qsizetype boxes = window_->shown.size();
    recorder_->clearEvents();
    window_->clickRow(kGoodNumber - 1);
    QCOMPARE(window_->shown.size(), boxes);
    QCOMPARE(starts(), 1);
    QCOMPARE(recorder_->events().back().clip->frames(), goodFrames_);
    QVERIFY(recorder_->isPlaying());
}

int main(int argc, char** argv)
{
    return sorvanto::test::runGuiTest<BadRecordingTest>(argc, argv);
}

#include "BadRecordingTest.moc"
