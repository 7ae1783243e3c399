/*
 * Both directions pass UTF-16 code units with an explicit length, and leave the treatment of bytes
 * that are not UTF-8 to fileNameText() and fileNameBytes().
 */
#include "files/FileName.h"

#include "core/FileNameEncoding.h"

QString fileNameFromSystem(const std::string& bytes)
{
    const std::u16string text = sorvanto::fileNameText(bytes);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::string systemFileName(const QString& name)
{
    return sorvanto::fileNameBytes(std::u16string_view(reinterpret_cast<const char16_t*>(name.utf16()),
                                                       static_cast<std::size_t>(name.size())));
}
