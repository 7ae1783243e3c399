// The font the program carries: it holds every character the program can show, the window draws with
// it, and a system that has the window's own face, Microsoft YaHei, keeps that face. Text from outside
// the program, such as a folder name in an error box's path, is drawn too: from the system's fonts where
// the program's font lacks a character, and without system CJK fonts from the common Chinese characters
// the program's font also holds.

#include "ui/Unit1.h"

#include "platform/Application.h"
#include "platform/ListBox.h"
#include "support/GuiTestMain.h"
#include "support/RecordingAudioOutput.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QLabel>
#include <QMessageBox>
#include <QRawFont>
#include <QResource>
#include <QSet>
#include <QTest>
#include <QTextLayout>
#include <QToolTip>
#include <QXmlStreamReader>

#include <algorithm>
#include <memory>

namespace {

const QString kSourceDir = QStringLiteral(SORVANTO_SOURCE_DIR);

bool drawn(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category != QChar::Other_Control && category != QChar::Other_Format;
}

void addDrawn(QSet<char32_t>& chars, const QString& text)
{
    for (const char32_t c : text.toUcs4())
        if (drawn(c))
            chars.insert(c);
}

QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return QString::fromUtf8(file.readAll());
}

// Every character of a text file; for XML also those its entities stand for.
QSet<char32_t> charactersOf(const QString& path)
{
    const QString text = readText(path);
    QSet<char32_t> chars;
    addDrawn(chars, text);
    if (path.endsWith(QLatin1String(".ui")) || path.endsWith(QLatin1String(".ts"))) {
        QXmlStreamReader xml(text);
        while (!xml.atEnd()) {
            xml.readNext();
            addDrawn(chars, xml.text().toString());
            for (const QXmlStreamAttribute& attribute : xml.attributes())
                addDrawn(chars, attribute.value().toString());
        }
        if (xml.hasError())
            qFatal("%s: %s", qPrintable(path), qPrintable(xml.errorString()));
    }
    return chars;
}

// The characters of the string literals in C++ source, comments left out: the texts the code itself can
// put on the screen, error texts included.
QSet<char32_t> literalCharacters(const QString& source)
{
    QSet<char32_t> chars;
    enum class In { Code, String, Char, LineComment, BlockComment } in = In::Code;
    QString literal;
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar c = source[i];
        const QChar next = i + 1 < source.size() ? source[i + 1] : QChar();
        switch (in) {
        case In::Code:
            if (c == u'"')
                in = In::String;
            else if (c == u'\'')
                in = In::Char;
            else if (c == u'/' && next == u'/')
                in = In::LineComment;
            else if (c == u'/' && next == u'*') {
                in = In::BlockComment;
                ++i;
            }
            break;
        case In::String:
        case In::Char:
            if (c == u'\\') {
                ++i; // the escaped character is ASCII or a control
            } else if (c == (in == In::String ? u'"' : u'\'')) {
                addDrawn(chars, literal);
                literal.clear();
                in = In::Code;
            } else {
                literal += c;
            }
            break;
        case In::LineComment:
            if (c == u'\n')
                in = In::Code;
            break;
        case In::BlockComment:
            if (c == u'*' && next == u'/') {
                in = In::Code;
                ++i;
            }
            break;
        }
    }
    return chars;
}

QString describe(const QList<char32_t>& missing)
{
    QStringList parts;
    for (const char32_t c : missing)
        parts
            << QStringLiteral("U+%1 %2").arg(uint(c), 4, 16, QLatin1Char('0')).arg(QString::fromUcs4(&c, 1));
    return parts.join(QStringLiteral(", "));
}

QRawFont subset()
{
    return QRawFont(QResource(QStringLiteral(SORVANTO_FONT_RESOURCE)).uncompressedData(), 13);
}

// The faces `text` is drawn from in `font`, one per character, "" where none has it and it is a box.
QStringList facesDrawing(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (int i = 0; i < text.size(); ++i) {
        const QList<QGlyphRun> runs = layout.glyphRuns(i, 1);
        const bool drawn = runs.size() == 1 && !runs[0].glyphIndexes().contains(0);
        faces << (drawn ? runs[0].rawFont().familyName() : QString());
    }
    return faces;
}

} // namespace

class WindowFontTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyCharacterTheProgramShowsIsInTheFont_data();
    void everyCharacterTheProgramShowsIsInTheFont();
    void windowDrawsWithItsOwnFont();
    void dialogsAndTooltipsDrawWithItToo();
    void aSystemWithMicrosoftYaHeiKeepsIt();
    void aPathFromOutsideShowsEveryCharacter_data();
    void aPathFromOutsideShowsEveryCharacter();

private:
    std::unique_ptr<TForm1> form;
};

void WindowFontTest::initTestCase()
{
    QVERIFY(subset().isValid());
    // The check below can fail: a character none of the program's texts holds is not in the font.
    QVERIFY(!subset().supportsCharacter(U'龘'));
    Application->CreateForm(Form1, sorvanto::test::unheardPlayer());
    form.reset(Form1);
}

void WindowFontTest::everyCharacterTheProgramShowsIsInTheFont_data()
{
    QTest::addColumn<QSet<char32_t>>("chars");
    QSet<char32_t> ascii;
    for (char32_t c = 0x20; c < 0x7f; ++c)
        ascii.insert(c);
    QTest::newRow("printable ASCII") << ascii;
    for (const char* file : {"data/phrases.txt", "data/Unit1.ui", "data/skin.qss"})
        QTest::newRow(file) << charactersOf(kSourceDir + QLatin1Char('/') + QLatin1String(file));
    const QDir translations(kSourceDir + QStringLiteral("/data/translations"));
    for (const QString& name : translations.entryList({QStringLiteral("*.ts")}, QDir::Files))
        QTest::newRow(qPrintable(QStringLiteral("data/translations/") + name))
            << charactersOf(translations.filePath(name));
    QSet<char32_t> code;
    QDirIterator sources(kSourceDir + QStringLiteral("/src"),
                         {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.in")},
                         QDir::Files, QDirIterator::Subdirectories);
    // The Korean pronunciation's tables (the syllables its rules look for, the numerals and letter
    // names it reads out) are no text the window draws: what it shows of them is the romanization.
    const QStringList notDrawn{QStringLiteral("KoreanPronouncer.cpp"), QStringLiteral("KoreanRules.cpp"),
                               QStringLiteral("KoreanReading.cpp")};
    while (sources.hasNext()) {
        const QString path = sources.next();
        if (!notDrawn.contains(QFileInfo(path).fileName()))
            code += literalCharacters(readText(path));
    }
    QTest::newRow("texts in the code") << code;
}

void WindowFontTest::everyCharacterTheProgramShowsIsInTheFont()
{
    QFETCH(QSet<char32_t>, chars);
    QVERIFY(!chars.isEmpty());
    const QRawFont font = subset();
    QList<char32_t> missing;
    for (const char32_t c : chars)
        if (!font.supportsCharacter(c))
            missing << c;
    std::sort(missing.begin(), missing.end());
    // The font is cut from the data files; a text in the code that needs more belongs in the window
    // description or a translation.
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not in the font: ") + describe(missing)));
}

void WindowFontTest::windowDrawsWithItsOwnFont()
{
    // The window names the font that draws it, not the face it lacks (Qt would search every system
    // font for that one first).
    for (QWidget* control : {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(form->ListBox1)}) {
        QCOMPARE(control->font().family(), QStringLiteral(SORVANTO_FONT_FAMILY));
        QCOMPARE(QFontInfo(control->font()).family(), QStringLiteral(SORVANTO_FONT_FAMILY));
    }
    QCOMPARE(QApplication::font().family(), QStringLiteral(SORVANTO_FONT_FAMILY));
    // Only for a face it knows to write Latin does Qt share one loaded font between the scripts of
    // the window (Han, Hangul, the rest) instead of loading it again for each.
    QVERIFY(
        QFontDatabase::writingSystems(QStringLiteral(SORVANTO_FONT_FAMILY)).contains(QFontDatabase::Latin));
}

void WindowFontTest::dialogsAndTooltipsDrawWithItToo()
{
    // The error box's text and the player's tooltips are Chinese for a Chinese user: without system CJK
    // fonts they would be boxes in any other face.
    const QMessageBox box(QMessageBox::Critical, QStringLiteral("Sorvanto"), QStringLiteral("录音"));
    QCOMPARE(QFontInfo(box.font()).family(), QStringLiteral(SORVANTO_FONT_FAMILY));
    QCOMPARE(QFontInfo(QToolTip::font()).family(), QStringLiteral(SORVANTO_FONT_FAMILY));
}

void WindowFontTest::aSystemWithMicrosoftYaHeiKeepsIt()
{
    // window_font_with_yahei runs this alone, with a stand-in among the system's fonts that calls itself
    // Microsoft YaHei, as the face does on a system that has it; the other run has none.
    const bool installed = !QFontDatabase::styles(QStringLiteral("Microsoft YaHei")).isEmpty();
    QCOMPARE(installed, qEnvironmentVariableIsSet("SORVANTO_TEST_YAHEI_INSTALLED"));
    const QString expected =
        installed ? QStringLiteral("Microsoft YaHei") : QStringLiteral(SORVANTO_FONT_FAMILY);
    QCOMPARE(form->ListBox1->font().family(), expected);
    QCOMPARE(QFontInfo(form->ListBox1->font()).family(), expected);
    const QMessageBox box(QMessageBox::Critical, QStringLiteral("Sorvanto"), QStringLiteral("录音"));
    QCOMPARE(QFontInfo(box.font()).family(), expected);
}

void WindowFontTest::aPathFromOutsideShowsEveryCharacter_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("common"); // one of the common Chinese characters (GB 2312 level 1)
    QTest::newRow("下载") << QStringLiteral("下载") << true;
    QTest::newRow("文档") << QStringLiteral("文档") << true;
    QTest::newRow("a rare character: 龘") << QStringLiteral("龘") << false;
}

void WindowFontTest::aPathFromOutsideShowsEveryCharacter()
{
    QFETCH(QString, folder);
    QFETCH(bool, common);
    // outside_text_without_system_cjk runs this alone with a fontconfig set-up that has no Chinese,
    // Japanese or Korean face; the other run has the system's fonts.
    const bool systemCjk = qEnvironmentVariableIsEmpty("SORVANTO_TEST_NO_SYSTEM_CJK");
    QStringList chineseFaces = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    chineseFaces.removeAll(QStringLiteral(SORVANTO_FONT_FAMILY));
    QCOMPARE(!chineseFaces.isEmpty(), systemCjk);
    // At least one character that none of the program's own texts holds, or this proves nothing.
    QSet<char32_t> own;
    for (const char* file : {"data/phrases.txt", "data/Unit1.ui", "data/FindBar.ui", "data/LargeDisplay.ui"})
        own += charactersOf(kSourceDir + QLatin1Char('/') + QLatin1String(file));
    const QDir translations(kSourceDir + QStringLiteral("/data/translations"));
    for (const QString& name : translations.entryList({QStringLiteral("*.ts")}, QDir::Files))
        own += charactersOf(translations.filePath(name));
    const QList<uint> chars = folder.toUcs4();
    QVERIFY(std::any_of(chars.begin(), chars.end(), [&](uint c) { return !own.contains(c); }));

    // The path as the program reports it, drawn in the error box's own font.
    const QString path = QStringLiteral("/home/user/%1/Sound/22.mp3").arg(folder);
    QString shown;
    Application->setExceptionDisplay([&](const QString&, const QString& text) { shown = text; });
    Application->ShowException(path);
    Application->setExceptionDisplay({});
    QVERIFY(shown.startsWith(path));
    const QMessageBox box(QMessageBox::Critical, QStringLiteral("Sorvanto"), shown);
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);
    const QStringList faces = facesDrawing(shown, label->font());
    QCOMPARE(faces.size(), shown.size());
    const QStringList folderFaces = faces.mid(shown.indexOf(folder), folder.size());
    const auto isOwnFont = [](const QString& face) {
        return face.compare(QStringLiteral(SORVANTO_FONT_FAMILY), Qt::CaseInsensitive) == 0 ||
               face.compare(QStringLiteral(SORVANTO_FONT_COMMON_FAMILY), Qt::CaseInsensitive) == 0;
    };
    if (common && SORVANTO_FONT_COMMON_CHINESE) {
        // The program carries them, so the folder reads in the design and forms of the box's own words.
        QVERIFY2(std::all_of(folderFaces.begin(), folderFaces.end(), isOwnFont),
                 qPrintable(folderFaces.join(',')));
    } else if (systemCjk) {
        for (const QString& face : folderFaces)
            QVERIFY2(!face.isEmpty() && !isOwnFont(face), qPrintable(face));
    } else {
        QSKIP("no font on this system has the character");
    }
    QVERIFY2(!faces.contains(QString()), qPrintable(faces.join(QLatin1Char(','))));
}

int main(int argc, char** argv)
{
    return sorvanto::test::runGuiTest<WindowFontTest>(argc, argv);
}

#include "WindowFontTest.moc"
