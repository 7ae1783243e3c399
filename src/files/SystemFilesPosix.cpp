// Every POSIX call the program makes is in this file.

#include "files/SystemFiles.h"

#include "files/FileName.h"
#include "files/MediaFailure.h"

#include <QCoreApplication>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace sorvanto {
namespace {

using Code = MediaFailure::Code;

// The folder a file would be in: everything before the last '/', or "." for a bare name.
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

[[noreturn]] void failWithErrno(const std::string& path, int error)
{
    MediaFailure failure{Code::ReadError, path};
    failure.systemError = error;
    switch (error) {
    case ENOENT: {
        // A missing folder needs another remedy than a missing file: saying which spares the user a
        // search for a file in a folder that is not there.
        struct stat folder {};
        const bool folderThere = ::stat(folderOf(path).c_str(), &folder) == 0 && S_ISDIR(folder.st_mode);
        failure.code = folderThere ? Code::FileMissing : Code::FolderMissing;
        break;
    }
    case ENOTDIR:
        failure.code = Code::FolderMissing;
        break; // a file where a folder of the path should be
    case EISDIR:
        failure.code = Code::IsFolder;
        break;
    case EACCES:
    case EPERM:
        failure.code = Code::NoPermission;
        break;
    case ELOOP:
        failure.code = Code::LinkLoop;
        break;
    default:
        break;
    }
    throw MediaFailureError(std::move(failure));
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : fd_(fd)
    {
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

} // namespace

std::string executableFile()
{
    // Linux names the program's file in /proc as bytes; Qt would hand back an empty name when they are
    // not UTF-8.
    std::string name(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", name.data(), name.size());
        if (length < 0) // no /proc here: Qt's own answer, right wherever names are UTF-8
            return systemFileName(QCoreApplication::applicationFilePath());
        if (static_cast<std::size_t>(length) < name.size()) {
            name.resize(static_cast<std::size_t>(length));
            return name;
        }
        name.resize(name.size() * 2);
    }
}

void openRecording(const std::string& path, QFile& file)
{
    // O_NONBLOCK keeps a FIFO under the recording's name from hanging the window in open(); QFile
    // cannot ask for it, nor open a name that is not UTF-8, so the file is opened here and handed over.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0)
        failWithErrno(path, errno);

    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        failWithErrno(path, errno);
    if (S_ISDIR(info.st_mode))
        failWithErrno(path, EISDIR);
    if (!S_ISREG(info.st_mode))
        throw MediaFailureError(MediaFailure{Code::NotRegularFile, path});

    if (!file.open(fd.get(), QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
        throw MediaFailureError(MediaFailure{Code::ReadError, path});
    fd.release(); // the file closes it now
}

} // namespace sorvanto
