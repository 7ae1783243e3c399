#pragma once

#include <string>

class QFile;

namespace sorvanto {

// What the program asks of the operating system's files that Qt does not give in the form it needs.
// File names here are the system's own (files/FileName.h). SystemFilesPosix.cpp answers on Linux and
// other POSIX systems and holds the program's only POSIX calls; SystemFilesWin32.cpp answers on Windows
// with the wide-character calls, where file names are UTF-16 and travel through the program as UTF-8.

// The running program's own file, symbolic links resolved, byte for byte as the system names it, so a
// program in a folder whose name is not UTF-8 still finds what lies beside it. Empty when it cannot be
// told.
std::string executableFile();

// Opens the recording at `path` in `file` for reading, in binary, without ever waiting on a pipe or
// device under that name. Throws MediaFailureError: FolderMissing or FileMissing (no such file, told
// apart by whether its folder is there), IsFolder, NotRegularFile (a pipe, device or socket),
// NoPermission, LinkLoop, or ReadError with the system's error code (errno, or on Windows
// GetLastError()'s).
void openRecording(const std::string& path, QFile& file);

} // namespace sorvanto
