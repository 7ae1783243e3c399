// sorvanto-pronounce: for each line of Korean on standard input, one line on standard output with
// three columns separated by TABs: the standard pronunciation in Hangul, its romanization, and the
// text the voice generator hands espeak-ng for it. See tools/voices/README.md.

#include "EspeakInput.h"
#include "core/KoreanPronunciation.h"
#include "core/Romanization.h"
#include "core/Utf8.h"

#include <algorithm>
#include <iostream>
#include <string>

int main()
{
    std::ios::sync_with_stdio(false);
    std::string line;
    long number = 0;
    while (std::getline(std::cin, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!sorvanto::isValidUtf8(line)) {
            std::cerr << "sorvanto-pronounce: line " << number << " is not valid UTF-8\n";
            std::cout << '\n' << std::flush;
            continue;
        }
        // A TAB would add a column; it is read as the space it stands for.
        std::replace(line.begin(), line.end(), '\t', ' ');
        const std::string pronounced = sorvanto::pronounceKorean(line);
        std::cout << pronounced << '\t' << sorvanto::romanizeKorean(line) << '\t'
                  << sorvanto::espeakInput(pronounced) << '\n'
                  << std::flush;
    }
    return std::cout ? 0 : 1;
}
