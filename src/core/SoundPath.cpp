#include "core/SoundPath.h"

#include "core/PhraseList.h"

namespace sorvanto {

namespace {

bool isDelimiter(char c, char separator)
{
    return c == separator || (separator == '\\' && c == ':');
}

} // namespace

std::string executableFolder(std::string_view exeFileName, char separator)
{
    std::size_t end = exeFileName.size();
    while (end > 0 && !isDelimiter(exeFileName[end - 1], separator))
        --end;
    // `end` is now one past the last delimiter. Drop a trailing separator unless it is the only thing
    // left of a root ("/", "C:\", "\").
    if (end > 1 && exeFileName[end - 1] == separator && !isDelimiter(exeFileName[end - 2], separator))
        --end;
    return std::string(exeFileName.substr(0, end));
}

std::string soundPath(std::string_view exeFileName, int position, char separator)
{
    std::string path = executableFolder(exeFileName, separator);
    path += separator;
    path += "Sound";
    path += separator;
    path += std::to_string(soundNumber(position));
    path += ".mp3";
    return path;
}

} // namespace sorvanto
