// The shipped translations are complete and current: run over the sources as the `lupdate` target runs
// it, none gains an unfinished entry (a text nobody translated) or keeps an obsolete one (a text the
// program no longer says). Every translation keeps its source's place markers, and the characters of
// Qt's own texts in the error box are listed in the translation files too.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

#include <vector>

namespace {

struct Entry {
    QString context;
    QString source;
    QString translation;
    QString type; // "unfinished", "obsolete", "vanished" or empty for a finished entry
};

std::vector<Entry> readTs(const QString& fileName, QString* language = nullptr)
{
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
    QXmlStreamReader xml(&file);
    std::vector<Entry> entries;
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("TS") && language)
            *language = xml.attributes().value(QLatin1String("language")).toString();
        else if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message"))
            entries.push_back({context, {}, {}, {}});
        else if (xml.name() == QLatin1String("source") && !entries.empty())
            entries.back().source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation") && !entries.empty()) {
            entries.back().type = xml.attributes().value(QLatin1String("type")).toString();
            // A plural text's forms stand in <numerusform> elements of their own.
            entries.back().translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return entries;
}

QString describe(const Entry& e)
{
    return e.context + QLatin1String(": \"") + e.source + QLatin1String("\" ") +
           (e.type.isEmpty() ? QString() : QLatin1Char('(') + e.type + QLatin1Char(')'));
}

QSet<QString> placeMarkers(const QString& text)
{
    static const QRegularExpression marker(QStringLiteral("%[0-9]+"));
    QSet<QString> found;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found.insert(it.next().captured());
    return found;
}

// The program's translation files, sorvanto_<language>.ts.
QStringList shippedFiles()
{
    const QDir dir(QStringLiteral(SORVANTO_TRANSLATIONS_DIR));
    QStringList files;
    for (const QString& name : dir.entryList({QStringLiteral("sorvanto_*.ts")}))
        files << dir.filePath(name);
    return files;
}

void expectCompleteAndCurrent(const QString& shipped)
{
    SCOPED_TRACE(shipped.toStdString());
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = QFileInfo(shipped).fileName();
    const QString refreshed = dir.filePath(name);
    ASSERT_TRUE(QFile::copy(shipped, refreshed));

    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    // The options of the lupdate target, then the sources and include folders it reads.
    QStringList arguments =
        QStringLiteral(SORVANTO_LUPDATE_OPTIONS).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    arguments << QStringLiteral("@" SORVANTO_LUPDATE_SOURCES) << QStringLiteral("-ts") << refreshed;
    lupdate.start(QStringLiteral(SORVANTO_LUPDATE), arguments);
    ASSERT_TRUE(lupdate.waitForFinished(120000)) << "lupdate did not finish";
    const QString output = QString::fromLocal8Bit(lupdate.readAll());
    ASSERT_EQ(lupdate.exitCode(), 0) << output.toStdString();

    QString language;
    const std::vector<Entry> entries = readTs(refreshed, &language);
    EXPECT_EQ(QStringLiteral("sorvanto_") + language + QStringLiteral(".ts"), name);
    EXPECT_FALSE(entries.empty());
    QStringList stale;
    for (const Entry& e : entries)
        if (!e.type.isEmpty() || e.translation.isEmpty())
            stale << describe(e);
    EXPECT_TRUE(stale.isEmpty()) << "build the target lupdate, translate or remove these in "
                                 << shipped.toStdString() << ":\n"
                                 << stale.join(QLatin1Char('\n')).toStdString() << "\nlupdate said:\n"
                                 << output.toStdString();
}

TEST(ShippedTranslation, IsCompleteAndCurrent)
{
    ASSERT_TRUE(shippedFiles().contains(QStringLiteral(SORVANTO_TRANSLATIONS_DIR "/sorvanto_zh_CN.ts")));
    for (const QString& shipped : shippedFiles())
        expectCompleteAndCurrent(shipped);
}

TEST(ShippedTranslation, KeepsEveryPlaceMarker)
{
    for (const QString& shipped : shippedFiles())
        for (const Entry& e : readTs(shipped))
            EXPECT_EQ(placeMarkers(e.translation), placeMarkers(e.source))
                << describe(e).toStdString() << " -> " << e.translation.toStdString();
}

TEST(ShippedTranslation, ListsTheCharactersOfQtsOwnTexts)
{
    // Qt names the error box's button, the keys beside the list's menu entries and the entries of a
    // text box's own menu. The program's font keeps only the characters the translation files hold, so
    // Qt's words for them must be among them.
    QTranslator qt;
    ASSERT_TRUE(qt.load(QStringLiteral(":/i18n/qtbase_zh_CN.qm")));
    QString listed;
    for (const QString& name :
         QDir(QStringLiteral(SORVANTO_TRANSLATIONS_DIR)).entryList({QStringLiteral("*.ts")})) {
        QFile file(QStringLiteral(SORVANTO_TRANSLATIONS_DIR "/") + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        listed += QString::fromUtf8(file.readAll());
    }
    // The plain platform's button and the GNOME desktop's, with its shortcut letter; the menu's keys;
    // the find bar's text box.
    const std::pair<const char*, const char*> qtTexts[] = {
        {"QPlatformTheme", "OK"}, {"QGnomeTheme", "&OK"},     {"QShortcut", "Enter"}, {"QShortcut", "Return"},
        {"QShortcut", "Space"},   {"QShortcut", "Shift"},     {"QShortcut", "Ctrl"},  {"QLineEdit", "&Undo"},
        {"QLineEdit", "&Redo"},   {"QLineEdit", "Cu&t"},      {"QLineEdit", "&Copy"}, {"QLineEdit", "&Paste"},
        {"QLineEdit", "Delete"},  {"QLineEdit", "Select All"}};
    for (const auto& [context, source] : qtTexts) {
        const QString text = qt.translate(context, source);
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(text.isEmpty()) << context << " " << source << " is not translated by Qt";
        for (const QChar c : text) {
            if (c.unicode() > 0x7F) {
                EXPECT_TRUE(listed.contains(c)) << QString(c).toStdString() << " is in no translation file";
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
