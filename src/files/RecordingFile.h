#pragma once

#include <QFile>

#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace sorvanto {

// A recording is read whole before it plays, so this bound keeps a stray huge file from eating memory
// or keeping the learner waiting. A spoken phrase is a few seconds; the bound is far above that.
inline constexpr std::size_t kMaxMp3FileBytes = std::size_t{64} << 20; // 64 MiB on disk

// A recording opened once and read through QFile in steps, so each failure to open or read is told with
// what went wrong. What is held is what was read from that one open: a file replaced under its name
// meanwhile changes nothing here, so a caller that decides by how much it read (a phrase's recording at
// once, a longer one in the background) decides by the bytes it then uses.
class RecordingFile {
public:
    // Opens the file at `path` (the system's own name, files/FileName.h) and reads nothing yet. Throws
    // MediaFailureError: whatever openRecording() (files/SystemFiles.h) throws, or TooLarge when the
    // system tells a size above kMaxMp3FileBytes.
    explicit RecordingFile(std::string path);

    // Reads on until `limit` bytes are held in all or the file ends; true once it has ended. Throws
    // MediaFailureError: ReadError when a read fails, TooLarge when the file holds more than
    // kMaxMp3FileBytes (it grew while being read). A stop requested through `stop` ends the reading
    // early, with false.
    bool readUpTo(std::size_t limit, std::stop_token stop = {});
    // Reads on to the end; false when stopped first.
    bool readToEnd(std::stop_token stop = {}) { return readUpTo(kMaxMp3FileBytes + 1, std::move(stop)); }

    const std::string& path() const { return path_; }
    // What has been read so far.
    const std::vector<unsigned char>& bytes() const { return bytes_; }

private:
    std::string path_;
    QFile file_;
    std::uintmax_t size_ = 0; // as the system told it at the open, 0 when it did not
    std::vector<unsigned char> bytes_;
    bool ended_ = false;
};

// The whole file at `path`, as RecordingFile reads it.
std::vector<unsigned char> readRecordingFile(const std::string& path);

} // namespace sorvanto
