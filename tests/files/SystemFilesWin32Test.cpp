// The Windows side of the file access (SystemFilesWin32.cpp), in a Windows build: each trouble is told
// with the code the POSIX side gives, a device under the name is refused without reading it, recordings
// under folders with Chinese or other non-Latin names are read byte for byte, and the program finds
// its own file in such a folder.

#include "files/FileName.h"
#include "files/MediaFailure.h"
#include "files/RecordingFile.h"
#include "files/SystemFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sorvanto {
namespace {

using Code = MediaFailure::Code;

std::optional<MediaFailure> readFailure(const std::string& path)
{
    try {
        readRecordingFile(path);
    } catch (const MediaFailureError& e) {
        return e.failure();
    }
    return std::nullopt;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

struct Trouble {
    const char* what;
    std::function<QString(const QString& dir)> make; // returns the path to read, '\' separated
    Code code;
    int systemError;
};

TEST(Win32FileAccess, TellsEachTroubleWithItsCode)
{
    const Trouble cases[] = {
        {"missing file", [](const QString& d) { return d + "\\1.mp3"; }, Code::FileMissing, ENOENT},
        {"missing folder", [](const QString& d) { return d + "\\Sound\\1.mp3"; }, Code::FolderMissing,
         ENOENT},
        {"a file where the folder should be",
         [](const QString& d) {
             EXPECT_TRUE(writeFile(d + "\\Sound", ""));
             return d + "\\Sound\\1.mp3";
         },
         Code::FolderMissing, ENOENT},
        {"folder",
         [](const QString& d) {
             EXPECT_TRUE(QDir(d).mkdir(QStringLiteral("1.mp3")));
             return d + "\\1.mp3";
         },
         Code::IsFolder, EISDIR},
        {"the NUL device, which is in every folder", [](const QString& d) { return d + "\\NUL"; },
         Code::NotRegularFile, 0},
    };
    for (const Trouble& c : cases) {
        SCOPED_TRACE(c.what);
        const QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const std::string path = systemFileName(c.make(QDir::toNativeSeparators(dir.path())));
        const std::optional<MediaFailure> failure = readFailure(path);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->code, c.code);
        EXPECT_EQ(failure->systemError, c.systemError);
        EXPECT_EQ(failure->path, path);
    }
}

TEST(Win32FileAccess, ReadsARecordingUnderANonLatinFolderInBinary)
{
    // Bytes a text mode would change: a NUL, CR LF and Ctrl-Z.
    static const char kBytes[] = "ID3\x03\x00\xff\xfb frames\r\n\x1a as they are";
    const QByteArray content(kBytes, sizeof kBytes - 1);
    for (const QString& folder :
         {QStringLiteral("My Korean Phrases"), QStringLiteral("旅行 韩语"), QStringLiteral("🇰🇷😀"),
          QStringLiteral("\u1112\u1161\u11ab")}) { // 한, decomposed
        SCOPED_TRACE(folder.toStdString());
        const QTemporaryDir dir;
        const QString sound = QDir::toNativeSeparators(dir.path() + "/" + folder + "/Sound");
        ASSERT_TRUE(QDir().mkpath(sound));
        ASSERT_TRUE(writeFile(sound + "\\1.mp3", content));
        // A voice another program holds open for writing is read all the same.
        QFile writer(sound + "\\1.mp3");
        ASSERT_TRUE(writer.open(QIODevice::Append));
        const std::vector<unsigned char> bytes = readRecordingFile(systemFileName(sound + "\\1.mp3"));
        EXPECT_EQ(
            QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())),
            content);
    }
}

TEST(Win32FileAccess, FindsItsOwnFileInAFolderWithChineseCharacters)
{
    const QTemporaryDir dir;
    const QString folder = QDir::toNativeSeparators(dir.path() + QStringLiteral("/旅行 韩语 (1)"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString copy = folder + QStringLiteral("\\找到我.exe");
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    const QString answer = folder + QStringLiteral("\\answer.txt");

    QProcess child;
    child.start(copy, {QStringLiteral("--write-executable-file"), answer});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0);
    QFile written(answer);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), systemFileName(copy));
}

} // namespace
} // namespace sorvanto

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The child of FindsItsOwnFileInAFolderWithChineseCharacters: writes what it finds as its own file.
    // Its arguments as Qt reads them, in UTF-16: argv holds them in the code page, which may have no
    // Chinese.
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == QStringLiteral("--write-executable-file")) {
        QFile out(arguments[2]);
        const std::string self = sorvanto::executableFile();
        return out.open(QIODevice::WriteOnly) && out.write(self.data(), static_cast<qint64>(self.size())) ==
                                                     static_cast<qint64>(self.size())
                   ? 0
                   : 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
