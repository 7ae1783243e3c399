// Windows, and any system without POSIX calls: the same answers through Qt alone. File names there are
// Unicode, which QFile takes as they are, and the file system holds no pipes that could keep open()
// waiting.

#include "platform/SystemFiles.h"

#include "platform/FileName.h"
#include "platform/MediaFailure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace sorvanto {
namespace {

using Code = MediaFailure::Code;

[[noreturn]] void fail(Code code, const std::string& path, int systemError)
{
    MediaFailure failure{code, path};
    failure.systemError = systemError;
    throw MediaFailureError(std::move(failure));
}

} // namespace

std::string executableFile()
{
    // Qt writes '/' on every system; the sound path rule cuts the folder at the system's own separator.
    return systemFileName(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()));
}

void openRecording(const std::string& path, QFile& file)
{
    const QString name = fileNameFromSystem(path);
    // Only an ordinary file is opened: what else stands under the name is told without opening it.
    const QFileInfo before(name);
    if (before.isDir())
        fail(Code::IsFolder, path, EISDIR);
    if (before.exists() && !before.isFile())
        fail(Code::NotRegularFile, path, 0);

    file.setFileName(name);
    if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) // no QIODevice::Text: bytes as they are
        return;
    // Qt says only that the open failed; what is there tells why.
    const QFileInfo after(name);
    if (!after.exists()) {
        const bool folderThere = QFileInfo(after.absolutePath()).isDir();
        fail(folderThere ? Code::FileMissing : Code::FolderMissing, path, ENOENT);
    }
    if (after.isDir())
        fail(Code::IsFolder, path, EISDIR);
    if (!after.isReadable())
        fail(Code::NoPermission, path, EACCES);
    fail(Code::ReadError, path, 0);
}

} // namespace sorvanto
