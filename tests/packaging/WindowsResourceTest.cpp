// The Windows records of the executable as the build writes them, compiled here with MinGW's resource
// compiler and read back byte by byte: the icon file, the icon group the resource script makes of it,
// the version record and the manifest.

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace {

const QString kWindowsDir = QStringLiteral(SORVANTO_WINDOWS_DIR);
const QString kVersion4 = QStringLiteral(SORVANTO_VERSION4);

quint16 word(const QByteArray& data, qsizetype at)
{
    if (at < 0 || at + 2 > data.size())
        throw std::out_of_range("word past the end");
    return quint16(quint8(data[at]) | quint8(data[at + 1]) << 8);
}

quint32 dword(const QByteArray& data, qsizetype at)
{
    return quint32(word(data, at)) | quint32(word(data, at + 2)) << 16;
}

qsizetype align4(qsizetype at)
{
    return (at + 3) & ~qsizetype(3);
}

QByteArray readFile(const QString& name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(qPrintable(name + QLatin1String(": ") + file.errorString()));
    return file.readAll();
}

// One image of an icon: what its directory entry says, and the image's own bytes.
struct IconImage {
    int width = 0, height = 0, colours = 0, planes = 0, bitCount = 0;
    QByteArray bytes;
    int id = 0; // in a resource group: the RT_ICON it refers to
    auto key() const { return std::tuple(width, height, bitCount); }
};

// A 256-pixel image is a PNG, as Windows reads it from Vista on: 8-bit RGBA of the entry's size.
void checkPngImage(const IconImage& image)
{
    const QByteArray& b = image.bytes;
    QVERIFY2(b.startsWith("\x89PNG\r\n\x1a\n"), "not a PNG");
    QCOMPARE(b.mid(12, 4), QByteArray("IHDR"));
    const auto bigEndian = [&b](qsizetype at) {
        return quint32(quint8(b[at])) << 24 | quint32(quint8(b[at + 1])) << 16 |
               quint32(quint8(b[at + 2])) << 8 | quint8(b[at + 3]);
    };
    QCOMPARE(int(bigEndian(16)), image.width);
    QCOMPARE(int(bigEndian(20)), image.height);
    QCOMPARE(int(quint8(b[24])), 8); // bits per channel
    QCOMPARE(int(quint8(b[25])), 6); // RGBA
    QCOMPARE(image.bitCount, 32);
}

// An entry's image must be a device-independent bitmap of the size and depth the entry gives, twice as
// tall (colour rows and mask rows), exactly as long as its colour table, pixels and mask.
void checkImage(const IconImage& image)
{
    if (image.width == 256) {
        checkPngImage(image);
        return;
    }
    const QByteArray& b = image.bytes;
    QCOMPARE(dword(b, 0), 40u); // BITMAPINFOHEADER
    QCOMPARE(int(qint32(dword(b, 4))), image.width);
    QCOMPARE(int(qint32(dword(b, 8))), 2 * image.height);
    QCOMPARE(int(word(b, 14)), image.bitCount);
    QCOMPARE(int(dword(b, 16)), 0); // BI_RGB
    const int bits = image.bitCount;
    const int paletteSize = bits <= 8 ? (1 << bits) : 0;
    const int colourRow = (image.width * bits + 31) / 32 * 4;
    const int maskRow = (image.width + 31) / 32 * 4;
    QCOMPARE(b.size(), 40 + paletteSize * 4 + (colourRow + maskRow) * image.height);
    if (bits <= 8)
        QCOMPARE(image.colours, bits == 8 ? 0 : paletteSize); // 0 stands for 256 in the entry
}

std::vector<IconImage> readIcoFile(const QByteArray& ico)
{
    std::vector<IconImage> images;
    if (word(ico, 0) != 0 || word(ico, 2) != 1)
        throw std::runtime_error("not an icon file");
    const int count = word(ico, 4);
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = 6 + 16 * i;
        IconImage image;
        image.width = quint8(ico[entry]) ? quint8(ico[entry]) : 256;
        image.height = quint8(ico[entry + 1]) ? quint8(ico[entry + 1]) : 256;
        image.colours = quint8(ico[entry + 2]);
        image.planes = word(ico, entry + 4);
        image.bitCount = word(ico, entry + 6);
        const quint32 size = dword(ico, entry + 8), offset = dword(ico, entry + 12);
        if (qsizetype(offset) + qsizetype(size) > ico.size())
            throw std::runtime_error("icon image past the end of the file");
        image.bytes = ico.mid(offset, size);
        images.push_back(image);
    }
    return images;
}

// A compiled resource file (.res): a row of records, each a header with type and name (a number or
// a UTF-16 string) followed by the data, both aligned to four bytes.
struct Resource {
    QString type, name; // numbers written as "#<n>"
    QByteArray data;
};

QString typeOrName(const QByteArray& res, qsizetype& at)
{
    if (word(res, at) == 0xFFFF) {
        const QString number = QLatin1Char('#') + QString::number(word(res, at + 2));
        at += 4;
        return number;
    }
    QString text;
    for (; word(res, at) != 0; at += 2)
        text += QChar(word(res, at));
    at += 2;
    return text;
}

std::vector<Resource> readRes(const QByteArray& res)
{
    std::vector<Resource> resources;
    for (qsizetype at = 0; at < res.size();) {
        const quint32 dataSize = dword(res, at), headerSize = dword(res, at + 4);
        qsizetype field = at + 8;
        Resource resource;
        resource.type = typeOrName(res, field);
        resource.name = typeOrName(res, field);
        if (at + qsizetype(headerSize) + qsizetype(dataSize) > res.size())
            throw std::runtime_error("resource past the end of the file");
        resource.data = res.mid(at + headerSize, dataSize);
        // The file opens with an empty record that marks it as a 32-bit resource file.
        if (!(resource.type == QLatin1String("#0") && dataSize == 0))
            resources.push_back(resource);
        at = align4(at + headerSize + dataSize);
    }
    return resources;
}

const Resource* find(const std::vector<Resource>& resources, const QString& type, const QString& name)
{
    for (const Resource& r : resources)
        if (r.type == type && r.name == name)
            return &r;
    return nullptr;
}

// A node of the version record: key, value and children, each node aligned to four bytes.
struct VersionNode {
    QString key;
    QByteArray value;
    bool text = false;
    std::vector<VersionNode> children;
};

VersionNode readVersionNode(const QByteArray& data, qsizetype at)
{
    VersionNode node;
    const qsizetype end = at + word(data, at);
    const quint16 valueLength = word(data, at + 2);
    node.text = word(data, at + 4) == 1;
    qsizetype field = at + 6;
    for (; word(data, field) != 0; field += 2)
        node.key += QChar(word(data, field));
    field = align4(field + 2);
    // Text values count UTF-16 units, binary ones bytes.
    const qsizetype valueBytes = node.text ? 2 * valueLength : valueLength;
    node.value = data.mid(field, valueBytes);
    for (field = align4(field + valueBytes); field < end; field = align4(field + word(data, field)))
        node.children.push_back(readVersionNode(data, field));
    return node;
}

QString utf16(const QByteArray& value)
{
    QString text;
    for (qsizetype i = 0; i + 1 < value.size(); i += 2)
        text += QChar(word(value, i));
    while (text.endsWith(QChar(0)))
        text.chop(1);
    return text;
}

void flatten(const VersionNode& node, const QString& path, QMap<QString, QString>& out)
{
    const QString here = path.isEmpty() ? node.key : path + QLatin1Char('/') + node.key;
    if (node.text)
        out[here] = utf16(node.value);
    for (const VersionNode& child : node.children)
        flatten(child, here, out);
}

QString version(quint32 high, quint32 low)
{
    return QStringLiteral("%1.%2.%3.%4").arg(high >> 16).arg(high & 0xFFFF).arg(low >> 16).arg(low & 0xFFFF);
}

QByteArray compile(const QString& format, const QString& output)
{
    // The host's preprocessor stands in for MinGW's own gcc, which only this step would need: the
    // script includes windows.h, and in resource mode that header wants nothing but the target's macros.
    QProcess windres;
    windres.setWorkingDirectory(kWindowsDir);
    windres.setProcessChannelMode(QProcess::MergedChannels);
    windres.start(
        QStringLiteral(SORVANTO_WINDRES),
        {QStringLiteral("--preprocessor=" SORVANTO_CPP), QStringLiteral("--preprocessor-arg=-xc"),
         QStringLiteral("--preprocessor-arg=-DRC_INVOKED"), QStringLiteral("--preprocessor-arg=-D_WIN32"),
         QStringLiteral("--preprocessor-arg=-D_WIN64"), QStringLiteral("--preprocessor-arg=-Ulinux"),
         QStringLiteral("--preprocessor-arg=-Uunix"), QStringLiteral("--include-dir=" SORVANTO_MINGW_INCLUDE),
         QStringLiteral("Project1.rc"), QStringLiteral("-O"), format, QStringLiteral("-o"), output});
    if (!windres.waitForFinished(60000) || windres.exitStatus() != QProcess::NormalExit ||
        windres.exitCode() != 0)
        throw std::runtime_error("windres failed: " + windres.readAll().toStdString());
    return readFile(output);
}

} // namespace

class WindowsResourceTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void iconFileHoldsTheListedImages();
    void compiledIconGroupIsTheIconFile();
    void versionRecord();
    void manifestIsEmbeddedAsWritten();
    void objectFileForTheLinker();

private:
    QTemporaryDir scratch;
    std::vector<IconImage> ico;
    std::vector<Resource> resources;
};

void WindowsResourceTest::initTestCase()
{
    QVERIFY(scratch.isValid());
    try {
        ico = readIcoFile(readFile(QStringLiteral(SORVANTO_WINDOWS_ICON)));
        resources = readRes(compile(QStringLiteral("res"), scratch.filePath(QStringLiteral("Project1.res"))));
    } catch (const std::exception& e) {
        QFAIL(e.what());
    }
}

void WindowsResourceTest::iconFileHoldsTheListedImages()
{
    // 256 pixels as PNG; 16, 32 and 48 pixels in 32-bit and 8-bit colour; 16 and 32 also in 4-bit, 48 not.
    using Key = std::tuple<int, int, int>;
    const std::vector<Key> expected{{256, 256, 32}, {48, 48, 32}, {48, 48, 8}, {32, 32, 32}, {32, 32, 8},
                                    {32, 32, 4},    {16, 16, 32}, {16, 16, 8}, {16, 16, 4}};
    std::vector<Key> found;
    for (const IconImage& image : ico) {
        QCOMPARE(image.planes, 1);
        checkImage(image);
        if (QTest::currentTestFailed())
            return;
        found.push_back(image.key());
    }
    std::sort(found.begin(), found.end());
    std::vector<Key> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    QVERIFY2(found == sorted, "the icon file does not hold exactly the listed images");
}

void WindowsResourceTest::compiledIconGroupIsTheIconFile()
{
    const Resource* group = find(resources, QStringLiteral("#14"), QStringLiteral("MAINICON"));
    QVERIFY2(group, "no icon group MAINICON");
    const QByteArray& g = group->data;
    QCOMPARE(word(g, 0), quint16(0));
    QCOMPARE(word(g, 2), quint16(1));
    const int count = word(g, 4);
    QCOMPARE(count, int(ico.size()));
    QCOMPARE(g.size(), 6 + 14 * count);
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = 6 + 14 * i;
        IconImage image;
        image.width = quint8(g[entry]) ? quint8(g[entry]) : 256;
        image.height = quint8(g[entry + 1]) ? quint8(g[entry + 1]) : 256;
        image.colours = quint8(g[entry + 2]);
        image.planes = word(g, entry + 4);
        image.bitCount = word(g, entry + 6);
        image.id = word(g, entry + 12);
        const Resource* icon =
            find(resources, QStringLiteral("#3"), QLatin1Char('#') + QString::number(image.id));
        QVERIFY2(icon, qPrintable(QStringLiteral("no icon image %1").arg(image.id)));
        QCOMPARE(qsizetype(dword(g, entry + 8)), icon->data.size());
        // Same images in the same order as the icon file, byte for byte.
        QCOMPARE(image.key(), ico[i].key());
        QCOMPARE(image.colours, ico[i].colours);
        QVERIFY(icon->data == ico[i].bytes);
    }
    // And no RT_ICON of the compiled records is a 48-pixel 4-bit image, whatever the group names.
    for (const Resource& r : resources)
        if (r.type == QLatin1String("#3")) {
            const bool fortyEightFourBit = qint32(dword(r.data, 4)) == 48 && word(r.data, 14) == 4;
            QVERIFY(!fortyEightFourBit);
        }
}

void WindowsResourceTest::versionRecord()
{
    const Resource* record = find(resources, QStringLiteral("#16"), QStringLiteral("#1"));
    QVERIFY2(record, "no version record");
    const QByteArray& v = record->data;
    VersionNode root;
    try {
        root = readVersionNode(v, 0);
    } catch (const std::exception& e) {
        QFAIL(e.what());
    }
    QCOMPARE(root.key, QStringLiteral("VS_VERSION_INFO"));
    QCOMPARE(root.value.size(), 52);
    const QByteArray& fixed = root.value;
    QCOMPARE(dword(fixed, 0), 0xFEEF04BDu);
    QCOMPARE(version(dword(fixed, 8), dword(fixed, 12)), kVersion4);
    QCOMPARE(version(dword(fixed, 16), dword(fixed, 20)), kVersion4);
    QCOMPARE(dword(fixed, 32), 0x4u); // VOS__WINDOWS32
    QCOMPARE(dword(fixed, 36), 0x1u); // VFT_APP

    QMap<QString, QString> strings;
    flatten(root, QString(), strings);
    const QString table = QStringLiteral("VS_VERSION_INFO/StringFileInfo/080404B0/");
    const QMap<QString, QString> expected{
        {QStringLiteral("FileVersion"), kVersion4},
        {QStringLiteral("ProductVersion"), kVersion4},
        {QStringLiteral("ProductName"), QStringLiteral("Sorvanto")},
        {QStringLiteral("FileDescription"), QStringLiteral("Sorvanto")},
        {QStringLiteral("InternalName"), QStringLiteral("Sorvanto")},
        {QStringLiteral("OriginalFilename"), QStringLiteral("Sorvanto.exe")},
        {QStringLiteral("CompanyName"), QStringLiteral(SORVANTO_COMPANY)},
        {QStringLiteral("LegalCopyright"), QStringLiteral(SORVANTO_COPYRIGHT)},
    };
    for (auto field = expected.begin(); field != expected.end(); ++field)
        QCOMPARE(strings.value(table + field.key()), field.value());

    // The translation names the string table above: Simplified Chinese, UTF-16.
    const VersionNode* translation = nullptr;
    for (const VersionNode& child : root.children)
        if (child.key == QLatin1String("VarFileInfo") && !child.children.empty())
            translation = &child.children.front();
    QVERIFY(translation);
    QCOMPARE(translation->key, QStringLiteral("Translation"));
    QCOMPARE(translation->value.size(), 4);
    QCOMPARE(word(translation->value, 0), quint16(0x0804));
    QCOMPARE(word(translation->value, 2), quint16(1200));
}

void WindowsResourceTest::manifestIsEmbeddedAsWritten()
{
    const Resource* manifest = find(resources, QStringLiteral("#24"), QStringLiteral("#1"));
    QVERIFY2(manifest, "no manifest with id 1 (CREATEPROCESS_MANIFEST_RESOURCE_ID)");
    QCOMPARE(manifest->data, readFile(kWindowsDir + QLatin1String("/Project1.manifest")));

    QXmlStreamReader xml(manifest->data);
    bool commonControls6 = false;
    QString level, ownVersion, dpiAware, dpiAwareness;
    QStringList systems;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("assemblyIdentity") &&
            a.value(QLatin1String("name")) == QLatin1String("Microsoft.Windows.Common-Controls"))
            commonControls6 = a.value(QLatin1String("version")) == QLatin1String("6.0.0.0");
        if (xml.name() == QLatin1String("assemblyIdentity") &&
            a.value(QLatin1String("name")) == QLatin1String("Sorvanto"))
            ownVersion = a.value(QLatin1String("version")).toString();
        if (xml.name() == QLatin1String("requestedExecutionLevel"))
            level = a.value(QLatin1String("level")).toString();
        if (xml.name() == QLatin1String("supportedOS"))
            systems << a.value(QLatin1String("Id")).toString();
        if (xml.name() == QLatin1String("dpiAware"))
            dpiAware = xml.readElementText();
        if (xml.name() == QLatin1String("dpiAwareness"))
            dpiAwareness = xml.readElementText();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(commonControls6);
    QCOMPARE(ownVersion, kVersion4);
    QCOMPARE(level, QStringLiteral("asInvoker"));
    // Windows 7, 8, 8.1, and 10 with 11, by the ids Microsoft gives them.
    QCOMPARE(systems, QStringList({QStringLiteral("{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"),
                                   QStringLiteral("{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"),
                                   QStringLiteral("{1f676c76-80e1-4239-95bb-83d0f6d0da78}"),
                                   QStringLiteral("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}")}));
    // Per monitor, version 2 first, as Qt asks at start-up; the older setting for the systems before it.
    QCOMPARE(dpiAwareness, QStringLiteral("PerMonitorV2, PerMonitor"));
    QCOMPARE(dpiAware, QStringLiteral("true/pm"));
}

void WindowsResourceTest::objectFileForTheLinker()
{
    // What a MinGW link takes: a PE/COFF object whose .rsrc section holds the records.
    const QString object = scratch.filePath(QStringLiteral("Project1.res.o"));
    try {
        compile(QStringLiteral("coff"), object);
    } catch (const std::exception& e) {
        QFAIL(e.what());
    }
    QProcess objdump;
    objdump.start(QStringLiteral(SORVANTO_MINGW_OBJDUMP), {QStringLiteral("-h"), object});
    QVERIFY(objdump.waitForFinished(30000));
    QCOMPARE(objdump.exitCode(), 0);
    const QString headers = QString::fromLocal8Bit(objdump.readAllStandardOutput());
    QVERIFY2(headers.contains(QLatin1String("file format pe-x86-64")), qPrintable(headers));
    const QRegularExpressionMatch rsrc =
        QRegularExpression(QStringLiteral("\\.rsrc\\s+([0-9a-f]{8})")).match(headers);
    QVERIFY2(rsrc.hasMatch(), qPrintable(headers));
    QVERIFY(rsrc.captured(1).toUInt(nullptr, 16) > 0);
}

QTEST_GUILESS_MAIN(WindowsResourceTest)

#include "WindowsResourceTest.moc"
