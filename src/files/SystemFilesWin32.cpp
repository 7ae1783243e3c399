// Every Win32 call the program makes for its files is in this file. Names go to the system as UTF-16,
// whatever the user's code page, so a program under a folder with Chinese characters finds its sounds.

#include "files/SystemFiles.h"

#include "files/FileName.h"
#include "files/MediaFailure.h"

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <utility>

namespace sorvanto {
namespace {

using Code = MediaFailure::Code;

std::wstring wideName(const std::string& path)
{
    return fileNameFromSystem(path).toStdWString();
}

// The folder a file would be in: everything before the last '\' or '/', or "." for a bare name.
std::wstring folderOf(const std::wstring& path)
{
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos)
        return L".";
    return path.substr(0, slash == 0 ? 1 : slash);
}

bool isFolder(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

[[noreturn]] void fail(Code code, const std::string& path, int systemError)
{
    MediaFailure failure{code, path};
    failure.systemError = systemError;
    throw MediaFailureError(std::move(failure));
}

// Words what CreateFileW's `error` means for the recording at `path`. The codes the user can put right
// are told as the POSIX side tells them, with errno's number; any other keeps Windows' own.
[[noreturn]] void failToOpen(const std::string& path, const std::wstring& name, DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
        // A missing folder needs another remedy than a missing file: saying which spares the user a
        // search for a file in a folder that is not there.
        fail(isFolder(folderOf(name)) ? Code::FileMissing : Code::FolderMissing, path, ENOENT);
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
        fail(Code::FolderMissing, path, ENOENT); // a folder of the path is missing, or is a file
    case ERROR_ACCESS_DENIED:
        // Windows refuses to open a folder as a file with the same code as a file it may not read.
        if (isFolder(name))
            fail(Code::IsFolder, path, EISDIR);
        fail(Code::NoPermission, path, EACCES);
    case ERROR_CANT_RESOLVE_FILENAME:
        fail(Code::LinkLoop, path, ELOOP);
    default:
        fail(Code::ReadError, path, static_cast<int>(error));
    }
}

class FileHandle {
public:
    explicit FileHandle(HANDLE handle)
        : handle_(handle)
    {
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
    }
    HANDLE get() const { return handle_; }
    HANDLE release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }

private:
    HANDLE handle_;
};

} // namespace

std::string executableFile()
{
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0)
            return {};
        if (length < name.size()) {
            name.resize(length);
            return systemFileName(QString::fromStdWString(name));
        }
        name.resize(name.size() * 2); // cut short: a longer path than MAX_PATH
    }
}

void openRecording(const std::string& path, QFile& file)
{
    const std::wstring name = wideName(path);
    // Shared for every kind of access, so a voice being replaced or an editor holding it open does not
    // keep the program from playing it.
    FileHandle handle(CreateFileW(name.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (handle.get() == INVALID_HANDLE_VALUE)
        failToOpen(path, name, GetLastError());
    // A device under the name (NUL, COM1, a pipe) is no recording; its reads could wait for ever.
    if (GetFileType(handle.get()) != FILE_TYPE_DISK)
        fail(Code::NotRegularFile, path, 0);

    // QFile reads from the C runtime's descriptor of the handle, in binary.
    const int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(handle.get()), _O_RDONLY | _O_BINARY);
    if (fd < 0)
        fail(Code::ReadError, path, errno);
    handle.release(); // the descriptor closes it now
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        _close(fd);
        fail(Code::ReadError, path, 0);
    }
}

} // namespace sorvanto
