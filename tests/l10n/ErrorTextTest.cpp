// What the error box says, in both languages: every failure of opening a recording, the texts that
// name no recording, and the box showing its text as it is, never as markup.

#include "core/MessageText.h"
#include "platform/Application.h"
#include "platform/MediaError.h"
#include "platform/MediaPlayer.h"
#include "platform/SkinData.h"
#include "platform/Translations.h"
#include "support/GuiTestMain.h"
#include "support/LanguageWords.h"
#include "support/RecordingAudioOutput.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <cerrno>
#include <vector>

using sorvanto::Language;
using sorvanto::MediaFailure;
using Code = MediaFailure::Code;

namespace {

// Runs a table of open failures through both languages and checks the resulting sentences, then
// provokes errors that name no recording by clicking player buttons or throwing inside
// Application->Dispatch. The table tests read the text straight from the exception; the others
// take it from the exception display they install, or from the real message box. The chosen
// language and that display belong to the whole program, so each row sets the language before
// causing its error and cleanup() puts both back afterwards.
struct FailureCase {
    const char* name;
    MediaFailure failure;
    // Looked for in both languages, so these are digits and format names that translation leaves
    // alone.
    QStringList mentions; // details the sentences must give
    // Pins the article to the format name, as in "a WAV" but "an Ogg". Cases that leave it out
    // pass the check, since any QString contains an empty one.
    QString english = {}; // words the English sentences say, article and all
};

// A recording beside the program, in a folder whose name looks like markup.
const std::string kSoundPath = "/home/李明/<b>粗体</b> & <i>x</i>/Sound/5.mp3";
// Neither in a Sound folder nor numbered, so the missing-file and missing-folder cases for it
// expect no item number, unlike those for kSoundPath.
const std::string kOtherPath = "/tmp/My Phrases/greeting.mp3";

// The optional callback fills in the fields that only some codes use, such as systemError or
// layer. It is a plain function pointer, so the lambdas passed here cannot capture anything.
MediaFailure failure(Code code, const std::string& path, void (*details)(MediaFailure&) = nullptr)
{
    MediaFailure f(code, path);
    if (details)
        details(f);
    return f;
}

const std::vector<FailureCase>& failureCases()
{
    // Built once and kept, because the test rows store only an index into it and the test looks
    // the case up again. Expected details are in the units the reader sees: a maxSeconds of 600
    // must appear as 10, for minutes.
    static const std::vector<FailureCase> cases{
        {"Sound folder missing", failure(Code::FolderMissing, kSoundPath), {QStringLiteral("5")}},
        {"folder missing", failure(Code::FolderMissing, kOtherPath), {}},
        {"item's file missing",
         failure(Code::FileMissing, kSoundPath),
         {QStringLiteral("5"), QStringLiteral("5.mp3")}},
        {"file missing", failure(Code::FileMissing, kOtherPath), {}},
        {"folder in its place", failure(Code::IsFolder, kSoundPath), {}},
        {"not a regular file", failure(Code::NotRegularFile, kSoundPath), {}},
        {"no permission", failure(Code::NoPermission, kSoundPath), {}},
        {"link loop", failure(Code::LinkLoop, kSoundPath), {}},
        {"read error",
         failure(Code::ReadError, kOtherPath, [](MediaFailure& f) { f.systemError = EIO; }),
         {QString::number(EIO)}},
        {"too large",
         failure(Code::TooLarge, kSoundPath,
                 [](MediaFailure& f) {
                     // 200 shifted left by 20 is 209715200 bytes, which the sentence must give as
                     // 200; the limit below is 64 in the same unit. The next case sets only the
                     // limit, so only 64 is expected there.
                     f.bytes = std::uintmax_t{200} << 20;
                     f.maxBytes = std::uintmax_t{64} << 20;
                 }),
         {QStringLiteral("200"), QStringLiteral("64")}},
        {"grew too large while read",
         failure(Code::TooLarge, kSoundPath, [](MediaFailure& f) { f.maxBytes = std::uintmax_t{64} << 20; }),
         {QStringLiteral("64")}},
        {"empty", failure(Code::Empty, kSoundPath), {}},
        {"WAV",
         failure(Code::OtherFormat, kSoundPath, [](MediaFailure& f) { f.format = "WAV"; }),
         {QStringLiteral("WAV")},
         QStringLiteral("is a WAV recording")},
        {"Ogg",
         failure(Code::OtherFormat, kSoundPath, [](MediaFailure& f) { f.format = "Ogg"; }),
         {QStringLiteral("Ogg")},
         QStringLiteral("is an Ogg recording")},
        {"FLAC",
         failure(Code::OtherFormat, kSoundPath, [](MediaFailure& f) { f.format = "FLAC"; }),
         {QStringLiteral("FLAC")},
         QStringLiteral("is a FLAC recording")},
        {"no MPEG audio", failure(Code::NoMpegAudio, kSoundPath), {}},
        {"layer 2",
         failure(Code::OtherLayer, kSoundPath, [](MediaFailure& f) { f.layer = 2; }),
         {QStringLiteral("MP2")}},
        {"no bitrate", failure(Code::NoBitrate, kSoundPath), {}},
        {"damaged", failure(Code::Damaged, kSoundPath, [](MediaFailure& f) { f.decoderError = 28; }), {}},
        {"unsupported format", failure(Code::UnsupportedFormat, kSoundPath), {}},
        {"format changes", failure(Code::FormatChanges, kSoundPath), {}},
        {"decoder unavailable", failure(Code::DecoderUnavailable, kSoundPath), {}},
        {"too long",
         failure(Code::TooLong, kSoundPath, [](MediaFailure& f) { f.maxSeconds = 600; }),
         {QStringLiteral("10")}},
    };
    return cases;
}

// The full stop a sentence ends with in each language.
QString fullStop(Language language)
{
    return language == Language::English ? QStringLiteral(".") : QStringLiteral("。");
}

} // namespace

// Lets the test data columns and QFETCH carry a Language.
Q_DECLARE_METATYPE(sorvanto::Language)

class ErrorTextTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    // Qt Test pairs the slots by name: the one ending in _data runs first, then its partner runs
    // once for each row it added.
    void recordingFailures_data();
    void recordingFailures();
    void textsAboutNoRecording_data();
    void textsAboutNoRecording();
    void boxShowsTheTextNotMarkup();
};

// Runs after every row, even one that failed or returned early. The display installed by
// textsAboutNoRecording() refers to a local list of that call, so it must not outlive it, and
// boxShowsTheTextNotMarkup() needs the real box back.
void ErrorTextTest::cleanup()
{
    sorvanto::useLanguage(Language::English);
    Application->setExceptionDisplay({});
}

void ErrorTextTest::recordingFailures_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("index");
    for (const Language language : {Language::English, Language::SimplifiedChinese})
        for (std::size_t i = 0; i < failureCases().size(); ++i)
            QTest::addRow("%s, %s", sorvanto::test::languageName(language), failureCases()[i].name)
                << language << int(i);
}

void ErrorTextTest::recordingFailures()
{
    QFETCH(Language, language);
    QFETCH(int, index);
    const FailureCase& c = failureCases()[std::size_t(index)];
    sorvanto::useLanguage(language);

    // As the player raises it and the box shows it.
    const sorvanto::EMCIDeviceError error(c.failure);
    const QString text = QString::fromUtf8(error.what());
    QCOMPARE(QString::fromStdString(sorvanto::withClosingStop(error.what())), text);

    // The last line names the file exactly, in quotes, so the closing rule adds nothing to the path.
    const QString path = QString::fromStdString(c.failure.path);
    // Splitting at the last break lets the sentences hold breaks of their own. A result of -1
    // means there is no file line, and 0 means nothing stands before it; both fail.
    const qsizetype lineBreak = text.lastIndexOf(QLatin1Char('\n'));
    QVERIFY2(lineBreak > 0, qPrintable(text));
    const QString sentences = text.left(lineBreak);
    const QString fileLine = text.mid(lineBreak + 1);
    QVERIFY2(fileLine.endsWith(QLatin1Char('"') + path + QLatin1Char('"')), qPrintable(fileLine));
    // The 2 stands for the quotes. For kOtherPath, 28 characters long, 30 are cut and the label
    // before them remains.
    const QString fileLabel = fileLine.left(fileLine.size() - path.size() - 2);
    QVERIFY2(!fileLabel.trimmed().isEmpty(), qPrintable(fileLine));

    // What is wrong and what helps, in the chosen language, in whole sentences.
    const QStringList foreign = sorvanto::test::foreignWords(sentences + fileLabel, language);
    // The path is left out of the words examined, because its Chinese characters would count as
    // foreign in an English text.
    QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join(QLatin1Char(' ')) + QLatin1String(" in: ") + text));
    QVERIFY2(sentences.endsWith(fullStop(language)), qPrintable(sentences));
    // Searching the sentences alone matters: the file line would supply the "5" of 5.mp3 by
    // itself.
    for (const QString& detail : c.mentions)
        QVERIFY2(sentences.contains(detail), qPrintable(detail + QLatin1String(" not in: ") + sentences));
    QVERIFY2(!sentences.contains(path), qPrintable(sentences));
    if (language == Language::English)
        QVERIFY2(sentences.contains(c.english),
                 qPrintable(c.english + QLatin1String(" not in: ") + sentences));
}

// The names also steer the test. "Record" and "Eject" are the object names of the buttons to
// click, the ending "file" marks a text that closes with a path, and a name with no branch of its
// own falls through to the skin file case.
void ErrorTextTest::textsAboutNoRecording_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("what");
    for (const Language language : {Language::English, Language::SimplifiedChinese})
        for (const char* what :
             {"Record", "Eject", "Play with nothing open", "no sound at all", "unknown failure", "skin file"})
            QTest::addRow("%s, %s", sorvanto::test::languageName(language), what)
                << language << QString::fromLatin1(what);
}

void ErrorTextTest::textsAboutNoRecording()
{
    QFETCH(Language, language);
    QFETCH(QString, what);
    sorvanto::useLanguage(language);
    QStringList shown;
    Application->setExceptionDisplay([&](const QString&, const QString& text) { shown << text; });

    // Used only by the skin file case; its tags must come through unchanged.
    const QString missing = QStringLiteral("/nonexistent/<i>list</i>.txt");
    if (what == QLatin1String("Record") || what == QLatin1String("Eject")) {
        // The buttons only refuse with a recording open.
        TMediaPlayer player;
        player.setPlayer(sorvanto::test::unheardPlayer());
        player.setFileName(QStringLiteral(SORVANTO_SEED_RECORDING));
        player.Open();
        auto* button = player.findChild<QToolButton*>(what);
        // A failed QVERIFY leaves the slot, so the click below never meets a null button.
        QVERIFY(button);
        button->click();
    } else if (what == QLatin1String("Play with nothing open")) {
        TMediaPlayer player;
        player.findChild<QToolButton*>(QStringLiteral("Play"))->click();
        // The media system's own words, the same in every language.
        QCOMPARE(shown, QStringList{QStringLiteral("No MCI device open.")});
        // Skips the language checks below, which would reject these English words in the Chinese
        // row.
        return;
    } else if (what == QLatin1String("no sound at all")) {
        // No sound device or server: the first play that cannot be heard says so.
        auto output = std::make_unique<sorvanto::RecordingAudioOutput>();
        // Set before the output is moved into the player, after which this pointer is empty.
        // Opening must still succeed quietly: the single text expected below has to come from the
        // click on Play.
        output->failStarts(true);
        TMediaPlayer player;
        player.setPlayer(std::make_unique<sorvanto::Player>(std::move(output)));
        player.setFileName(QStringLiteral(SORVANTO_SEED_RECORDING));
        player.Open();
        player.findChild<QToolButton*>(QStringLiteral("Play"))->click();
    } else if (what == QLatin1String("unknown failure")) {
        // An int is no std::exception and carries no message, so the text must come from the
        // program itself.
        Application->Dispatch([] { throw 42; });
    } else {
        QWidget window;
        Application->Dispatch([&] { TSkinData(&window).setSkinFile(missing); });
    }
    // Also guards first(), which needs a list that is not empty.
    QCOMPARE(shown.size(), 1);
    const QString& text = shown.first();

    QString words = text;
    if (what.endsWith(QLatin1String("file"))) {
        QVERIFY2(text.endsWith(QLatin1Char('"') + missing + QLatin1Char('"')), qPrintable(text));
        // Removes the 28 characters of the path and its two quotes, whose English letters would
        // count as foreign in the Chinese row.
        words.chop(missing.size() + 2);
    }
    const QStringList foreign = sorvanto::test::foreignWords(words, language);
    QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join(QLatin1Char(' ')) + QLatin1String(" in: ") + text));
    // Under the box's closing rule the text reads as its language writes it: a Chinese sentence ends
    // in its own full stop, with no "." after it.
    if (!what.endsWith(QLatin1String("file"))) {
        QVERIFY2(text.trimmed().endsWith(fullStop(language)), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("。.")), qPrintable(text));
    }
}

void ErrorTextTest::boxShowsTheTextNotMarkup()
{
    // A folder whose name reads as markup: the box must show those characters, not bold and italics.
    QTemporaryDir root;
    // The slashes in the closing tags split this into nested folders, and mkpath creates them all.
    // The recording itself is never created, so opening it fails.
    const QString folder = root.path() + QStringLiteral("/<b>粗体</b> & <i>x</i>/Sound");
    QVERIFY(QDir().mkpath(folder));
    TMediaPlayer player;
    player.setPlayer(sorvanto::test::unheardPlayer());
    player.setFileName(folder + QStringLiteral("/5.mp3"));

    QString boxText;
    QString labelText;
    // Starting values that fail the checks below if the box or its label is never found.
    Qt::TextFormat format = Qt::AutoText;
    // Armed before the call that opens the box, because that call returns only when the box
    // closes; the timer fires inside the box's own event loop.
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        boxText = box->text();
        // The name Qt itself gives the label that holds a message box's text.
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            format = label->textFormat();
            // What a screen reader is given: of a label drawn as markup, only the text between tags.
            labelText = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
        }
        // Ends the box's event loop, so everything needed is copied out first.
        box->button(QMessageBox::Ok)->click();
    });
    Application->Dispatch([&] { player.Open(); });

    QVERIFY2(boxText.endsWith(QLatin1Char('"') + player.FileName() + QLatin1Char('"')), qPrintable(boxText));
    // AutoText would not do: Qt would then guess from the tags that the text is markup.
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(labelText, boxText);
}

int main(int argc, char** argv)
{
    return sorvanto::test::runGuiTest<ErrorTextTest>(argc, argv);
}

#include "ErrorTextTest.moc"
