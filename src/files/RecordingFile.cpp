#include "files/RecordingFile.h"

#include "files/MediaFailure.h"
#include "files/SystemFiles.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace sorvanto {
namespace {

[[noreturn]] void failTooLarge(const std::string& path, std::uintmax_t bytes)
{
    MediaFailure failure{MediaFailure::Code::TooLarge, path};
    failure.bytes = bytes;
    failure.maxBytes = kMaxMp3FileBytes;
    throw MediaFailureError(std::move(failure));
}

// Opens `file` at `path` and checks its size; the size, or 0 when the system does not tell it.
std::uintmax_t openChecked(const std::string& path, QFile& file)
{
    openRecording(path, file);
    const qint64 size = file.size();
    if (size > 0 && static_cast<std::uintmax_t>(size) > kMaxMp3FileBytes)
        failTooLarge(path, static_cast<std::uintmax_t>(size));
    return static_cast<std::uintmax_t>(std::max<qint64>(size, 0));
}

} // namespace

std::uintmax_t recordingFileSize(const std::string& path)
{
    QFile file;
    return openChecked(path, file);
}

std::vector<unsigned char> readRecordingFile(const std::string& path)
{
    QFile file;
    const std::uintmax_t size = openChecked(path, file);

    std::vector<unsigned char> bytes;
    // The size may change under us (a copy still running); the loop trusts read(), not the size, and
    // keeps to the bound either way.
    bytes.resize(std::min<std::size_t>(static_cast<std::size_t>(size), kMaxMp3FileBytes) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > kMaxMp3FileBytes)
                failTooLarge(path, 0); // it grew while being read: its size is not known
            bytes.resize(std::min(bytes.size() * 2, kMaxMp3FileBytes + 1));
        }
        errno = 0; // the system's code for a failed read, where the system gives one
        const qint64 got = file.read(reinterpret_cast<char*>(bytes.data() + filled),
                                     static_cast<qint64>(bytes.size() - filled));
        if (got < 0) {
            MediaFailure failure{MediaFailure::Code::ReadError, path};
            failure.systemError = errno;
            throw MediaFailureError(std::move(failure));
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

} // namespace sorvanto
