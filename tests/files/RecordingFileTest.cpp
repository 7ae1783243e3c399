// Recordings under folders named as users name them, read through the program's own file access: the
// bytes of the name reach the file system unchanged, whatever they are.

#include "files/RecordingFile.h"
#include "files/FileName.h"

#include "support/MediaTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace sorvanto {
namespace {

struct FolderName {
    const char* what;
    std::string bytes;
};

const FolderName kFolders[] = {
    {"a Latin-1 byte, not UTF-8", "caf\xe9"},
    {"spaces", "My Korean Phrases"},
    {"Chinese", "\xe6\x97\x85\xe8\xa1\x8c \xe9\x9f\xa9\xe8\xaf\xad"}, // 旅行 韩语
    {"emoji", "\xf0\x9f\x87\xb0\xf0\x9f\x87\xb7\xf0\x9f\x98\x80"},    // 🇰🇷😀
    {"decomposed Hangul", "\xe1\x84\x92\xe1\x85\xa1\xe1\x86\xab\xe1\x84\x80\xe1\x85\xb3\xe1\x86\xaf"}, // 한글
};

TEST(RecordingFile, ReadsARecordingUnderAnyFolderName)
{
    const test::TempDir dir;
    // Bytes a text mode would change: a NUL, CR LF and Ctrl-Z.
    const std::string content = std::string("ID3\x03\x00", 5) + "\xff\xfb"
                                                                " frames\r\n\x1a as they are";
    for (const FolderName& folder : kFolders) {
        SCOPED_TRACE(folder.what);
        const std::string sound = dir.path() + "/" + folder.bytes + "/Sound";
        std::filesystem::create_directories(sound);
        std::ofstream(sound + "/1.mp3", std::ios::binary) << content;

        // As the player gets it: a name held as text, turned back into the system's bytes.
        const QString held = fileNameFromSystem(sound + "/1.mp3");
        const std::string path = systemFileName(held);
        ASSERT_EQ(path, sound + "/1.mp3");
        const std::vector<unsigned char> bytes = readRecordingFile(path);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), content);
    }
}

} // namespace
} // namespace sorvanto
