#pragma once

#include <string>
#include <string_view>

namespace sorvanto {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// The folder part of an executable's full file name, without a trailing separator except at a root,
// where the folder keeps it ("C:\" on Windows, "/" elsewhere). With '\\' as separator a drive colon
// also ends the folder ("C:prog.exe" gives "C:").
std::string executableFolder(std::string_view exeFileName, char separator = kPathSeparator);

// Where the recording of list position `position` (0-based) lies: folder + "<sep>Sound<sep>" + number +
// ".mp3". At a root this gives two separators in a row, e.g. "C:\\Sound\1.mp3"; the file system reads
// that as the same folder.
std::string soundPath(std::string_view exeFileName, int position, char separator = kPathSeparator);

// The sound number in a path soundPath() builds: one that ends in "<sep>Sound<sep><n>.mp3", n written in
// decimal from 1 on without leading zeros. 0 for any other path.
int soundNumberInPath(std::string_view path, char separator = kPathSeparator);

} // namespace sorvanto
