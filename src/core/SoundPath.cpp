/*
 * Builds the path of a numbered recording in the executable's folder, and reads the number back
 * out of such a path. Building cuts off the executable's file name and appends folder, number and
 * extension; reading takes the same parts off from the end and gives 0 at the first that does not
 * match. A change of layout has to be made in both.
 */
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

int soundNumberInPath(std::string_view path, char separator)
{
    constexpr std::string_view kExtension = ".mp3";
    if (path.size() < kExtension.size() || path.substr(path.size() - kExtension.size()) != kExtension)
        return 0;
    const std::string_view rest = path.substr(0, path.size() - kExtension.size());
    const std::size_t slash = rest.rfind(separator);
    if (slash == std::string_view::npos)
        return 0;
    const std::string_view digits = rest.substr(slash + 1);
    // The separator is part of the comparison, so a folder that merely ends in the word, such as
    // "MySound", does not match.
    const std::string folder = std::string(1, separator) + "Sound";
    const std::string_view before = rest.substr(0, slash);
    if (before.size() < folder.size() || before.substr(before.size() - folder.size()) != folder)
        return 0;
    // Nine digits at most, so the number fits an int.
    if (digits.empty() || digits.size() > 9 || digits.front() == '0')
        return 0;
    int number = 0;
    // For "12" the number goes 0, 1, 12; a sign or space ends the reading with 0.
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return 0;
        number = number * 10 + (c - '0');
    }
    return number;
}

} // namespace sorvanto
