// The file access of builds without POSIX calls (SystemFilesQt.cpp, Qt alone: the Windows build's),
// run here against the same kinds of trouble as the POSIX one: each is told with the same code, a pipe
// under the name never keeps the open waiting, and a recording under a Unicode name is read byte for
// byte.

#include "platform/FileName.h"
#include "platform/MediaFailure.h"
#include "platform/RecordingFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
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

struct Trouble {
    const char* what;
    std::function<std::string(const std::string& dir)> make; // returns the path to read
    Code code;
    int systemError;
};

TEST(PortableFileAccess, TellsEachTroubleWithItsCode)
{
    const Trouble cases[] = {
        {"missing file", [](const std::string& d) { return d + "/1.mp3"; }, Code::FileMissing, ENOENT},
        {"missing folder", [](const std::string& d) { return d + "/Sound/1.mp3"; }, Code::FolderMissing,
         ENOENT},
        {"a file where the folder should be",
         [](const std::string& d) {
             std::ofstream(d + "/Sound") << "";
             return d + "/Sound/1.mp3";
         },
         Code::FolderMissing, ENOENT},
        {"folder",
         [](const std::string& d) {
             std::filesystem::create_directory(d + "/1.mp3");
             return d + "/1.mp3";
         },
         Code::IsFolder, EISDIR},
        {"FIFO, which must not keep the open waiting",
         [](const std::string& d) {
             EXPECT_EQ(::mkfifo((d + "/1.mp3").c_str(), 0600), 0);
             return d + "/1.mp3";
         },
         Code::NotRegularFile, 0},
    };
    for (const Trouble& c : cases) {
        SCOPED_TRACE(c.what);
        const QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const std::string path = c.make(systemFileName(dir.path()));
        const std::optional<MediaFailure> failure = readFailure(path);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->code, c.code);
        EXPECT_EQ(failure->systemError, c.systemError);
        EXPECT_EQ(failure->path, path);
    }
}

TEST(PortableFileAccess, RefusesAFileAboveTheBoundWithItsSize)
{
    const QTemporaryDir dir;
    const std::string path = systemFileName(dir.path()) + "/huge.mp3";
    std::ofstream(path) << "";
    std::filesystem::resize_file(path, kMaxMp3FileBytes + 1); // sparse, so cheap
    const std::optional<MediaFailure> failure = readFailure(path);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->code, Code::TooLarge);
    EXPECT_EQ(failure->bytes, kMaxMp3FileBytes + 1);
    EXPECT_EQ(failure->maxBytes, kMaxMp3FileBytes);
}

TEST(PortableFileAccess, ReadsARecordingUnderAUnicodeNameInBinary)
{
    // Bytes a text mode would change: a NUL, CR LF and Ctrl-Z.
    const std::string content = std::string("ID3\x03\x00", 5) + "\xff\xfb"
                                                                " frames\r\n\x1a as they are";
    for (const char* folder : {"My Korean Phrases", "旅行 韩语", "🇰🇷😀",
                               "\xe1\x84\x92\xe1\x85\xa1\xe1\x86\xab"}) { // 한, decomposed
        SCOPED_TRACE(folder);
        const QTemporaryDir dir;
        const std::string sound = systemFileName(dir.path()) + "/" + folder + "/Sound";
        std::filesystem::create_directories(sound);
        std::ofstream(sound + "/1.mp3", std::ios::binary) << content;
        const std::vector<unsigned char> bytes = readRecordingFile(sound + "/1.mp3");
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), content);
    }
}

} // namespace
} // namespace sorvanto
