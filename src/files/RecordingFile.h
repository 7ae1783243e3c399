#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sorvanto {

// A recording is read whole before it plays, so this bound keeps a stray huge file from eating memory
// or keeping the learner waiting. A spoken phrase is a few seconds; the bound is far above that.
inline constexpr std::size_t kMaxMp3FileBytes = std::size_t{64} << 20; // 64 MiB on disk

// The whole file at `path` (the system's own name, files/FileName.h), read through QFile, so each
// failure to open or read is told with what went wrong. Throws MediaFailureError: whatever
// openRecording() (files/SystemFiles.h) throws, TooLarge above kMaxMp3FileBytes, or ReadError when a
// read fails part way. A file that grows while it is read is held to the bound all the same.
std::vector<unsigned char> readRecordingFile(const std::string& path);

// The size of the file at `path` in bytes, found as readRecordingFile() finds it before it reads: it
// throws what openRecording() throws, or TooLarge above kMaxMp3FileBytes. Reads nothing.
std::uintmax_t recordingFileSize(const std::string& path);

} // namespace sorvanto
