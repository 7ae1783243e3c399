/*
 * Checks the way from a row's position to the path of its recording, and back again. The path is
 * the folder of the program's file, then Sound, then the position plus one with .mp3. The
 * separator is handed in, so POSIX and Windows forms are both tried on whatever system runs the
 * tests. Finding the folder is also checked alone, because a root is treated differently there.
 */
#include "core/SoundPath.h"

#include <gtest/gtest.h>

struct PathCase {
    const char* exe;
    char separator;
    // Counted from 0, while the files count from 1: position 1130 is 1131.mp3.
    int position;
    const char* path;
};

class SoundPath : public testing::TestWithParam<PathCase> {};

TEST_P(SoundPath, BuildsFolderSoundNumberMp3)
{
    const PathCase& c = GetParam();
    EXPECT_EQ(sorvanto::soundPath(c.exe, c.position, c.separator), c.path);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundPath,
    testing::Values(PathCase{"/opt/sorvanto/sorvanto", '/', 0, "/opt/sorvanto/Sound/1.mp3"},
                    PathCase{"/opt/sorvanto/sorvanto", '/', 1130, "/opt/sorvanto/Sound/1131.mp3"},
                    PathCase{"/home/李 明/旅行 韩语/sorvanto", '/', 21, "/home/李 明/旅行 韩语/Sound/22.mp3"},
                    // Folder names are bytes and pass through as they are: a Latin-1 byte that is not UTF-8,
                    // emoji, decomposed Hangul (conjoining jamo).
                    PathCase{"/opt/caf\xe9/sorvanto", '/', 0, "/opt/caf\xe9/Sound/1.mp3"},
                    PathCase{"/opt/\xf0\x9f\x87\xb0\xf0\x9f\x87\xb7 trip/sorvanto", '/', 1,
                             "/opt/\xf0\x9f\x87\xb0\xf0\x9f\x87\xb7 trip/Sound/2.mp3"},
                    PathCase{"/opt/\xe1\x84\x92\xe1\x85\xa1\xe1\x86\xab/sorvanto", '/', 2,
                             "/opt/\xe1\x84\x92\xe1\x85\xa1\xe1\x86\xab/Sound/3.mp3"},
                    PathCase{"/sorvanto", '/', 0, "//Sound/1.mp3"}, // a root keeps its separator
                    PathCase{"D:\\Apps\\Phrases\\Project1.exe", '\\', 0, "D:\\Apps\\Phrases\\Sound\\1.mp3"},
                    PathCase{"C:\\Project1.exe", '\\', 1130, "C:\\\\Sound\\1131.mp3"},
                    PathCase{"C:Project1.exe", '\\', 4, "C:\\Sound\\5.mp3"},
                    PathCase{"\\\\server\\share\\Project1.exe", '\\', 9,
                             "\\\\server\\share\\Sound\\10.mp3"}));

TEST(ExecutableFolder, DropsOnlyANonRootTrailingSeparator)
{
    EXPECT_EQ(sorvanto::executableFolder("/usr/lib/sorvanto/sorvanto", '/'), "/usr/lib/sorvanto");
    EXPECT_EQ(sorvanto::executableFolder("/sorvanto", '/'), "/");
    EXPECT_EQ(sorvanto::executableFolder("C:\\x.exe", '\\'), "C:\\");
    // A bare file name has no folder, and the answer is empty.
    EXPECT_EQ(sorvanto::executableFolder("sorvanto", '/'), "");
}

TEST(SoundNumberInPath, ReadsBackOnlyWhatSoundPathBuilds)
{
    for (const int position : {0, 4, 1130}) {
        EXPECT_EQ(sorvanto::soundNumberInPath(sorvanto::soundPath("/opt/s/sorvanto", position, '/'), '/'),
                  position + 1);
        EXPECT_EQ(sorvanto::soundNumberInPath(sorvanto::soundPath("C:\\Project1.exe", position, '\\'), '\\'),
                  position + 1);
    }
    EXPECT_EQ(sorvanto::soundNumberInPath("/home/李 明/<b>粗体</b> & <i>x</i>/Sound/5.mp3", '/'), 5);
    EXPECT_EQ(sorvanto::soundNumberInPath("/opt/caf\xe9/Sound/5.mp3", '/'), 5);
    // 0 can mean no sound number because the files begin at 1. The number must be written just as
    // soundPath writes it, so a leading zero or ten digits are refused, and the folder must be
    // Sound itself, not a name that ends in it.
    for (const char* other :
         {"/opt/s/Sound/05.mp3", "/opt/s/Sound/0.mp3", "/opt/s/Sound/x5.mp3", "/opt/s/Sound/5.mp3.bak",
          "/opt/s/Voices/5.mp3", "/opt/s/MySound/5.mp3", "Sound/5.mp3", "/opt/s/Sound/.mp3",
          "/opt/s/Sound/1234567890.mp3", "/opt/s/Sound/5.MP3", "/tmp/song.mp3", ""})
        EXPECT_EQ(sorvanto::soundNumberInPath(other, '/'), 0) << other;
}
