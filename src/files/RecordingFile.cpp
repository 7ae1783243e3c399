#include "files/RecordingFile.h"

#include "files/MediaFailure.h"
#include "files/SystemFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>

namespace sorvanto {
namespace {

// A read of the largest recording is cut into steps of this size, so a reader that no longer wants it
// gives up within a few milliseconds.
constexpr std::size_t kStepBytes = std::size_t{1} << 20;

[[noreturn]] void failTooLarge(const std::string& path, std::uintmax_t bytes)
{
    MediaFailure failure{MediaFailure::Code::TooLarge, path};
    failure.bytes = bytes;
    failure.maxBytes = kMaxMp3FileBytes;
    throw MediaFailureError(std::move(failure));
}

} // namespace

RecordingFile::RecordingFile(std::string path)
    : path_(std::move(path))
{
    openRecording(path_, file_);
    const qint64 size = file_.size();
    if (size > 0 && static_cast<std::uintmax_t>(size) > kMaxMp3FileBytes)
        failTooLarge(path_, static_cast<std::uintmax_t>(size));
    size_ = static_cast<std::uintmax_t>(std::max<qint64>(size, 0));
}

bool RecordingFile::readUpTo(std::size_t limit, std::stop_token stop)
{
    limit = std::min(limit, kMaxMp3FileBytes + 1);
    // Room for the size the system told, once; the size may change under us (a copy still running), so
    // the loop trusts read(), not the size.
    bytes_.reserve(std::min<std::size_t>(static_cast<std::size_t>(size_) + 1, limit));
    while (!ended_ && bytes_.size() < limit) {
        if (stop.stop_requested())
            return false;
        const std::size_t filled = bytes_.size();
        bytes_.resize(filled + std::min(limit - filled, kStepBytes));
        errno = 0; // the system's code for a failed read, where the system gives one
        const qint64 got = file_.read(reinterpret_cast<char*>(bytes_.data() + filled),
                                      static_cast<qint64>(bytes_.size() - filled));
        if (got < 0) {
            MediaFailure failure{MediaFailure::Code::ReadError, path_};
            failure.systemError = errno;
            throw MediaFailureError(std::move(failure));
        }
        bytes_.resize(filled + static_cast<std::size_t>(got));
        ended_ = got == 0;
    }
    if (bytes_.size() > kMaxMp3FileBytes)
        failTooLarge(path_, 0); // it grew while being read: its size is not known
    return ended_;
}

std::vector<unsigned char> readRecordingFile(const std::string& path)
{
    RecordingFile file(path);
    file.readToEnd();
    return file.bytes();
}

} // namespace sorvanto
