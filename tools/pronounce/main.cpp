// sorvanto-pronounce: for each line of Korean on standard input, one line on standard output with
// three columns separated by TABs: the standard pronunciation in Hangul, its romanization, and the
// text the voice generator hands espeak-ng for it. See tools/voices/README.md and --help.

#include "EspeakInput.h"
#include "core/KoreanLexicon.h"
#include "core/KoreanPronouncer.h"
#include "core/Romanization.h"
#include "core/Utf8.h"

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace {

// A line of the phrase list is a few hundred bytes; a longer one than this is refused, and only this
// much of it is ever held in memory.
constexpr std::size_t kLongestLine = 64 * 1024;

constexpr std::string_view kUsage =
    "Usage: sorvanto-pronounce [--trace] < korean.txt\n"
    "\n"
    "Reads Korean text, one line at a time, and prints for each line one line of three columns\n"
    "separated by TABs:\n"
    "  1. the standard pronunciation, in Hangul (감사합니다 -> 감사함니다)\n"
    "  2. the Revised Romanization, word by word (gamsahamnida)\n"
    "  3. the text the voice generator gives espeak-ng\n"
    "Digits are read out; Latin letters and other text pass through as written. A TAB in the input\n"
    "is read as a space, and a CR before the line's end is not text.\n"
    "\n"
    "A line that is not UTF-8, that holds a NUL or another control character, or that is longer\n"
    "than 65536 bytes is refused: a message naming the line goes to standard error, and the line's\n"
    "output is three empty columns (a line of two TABs), so every later line keeps its place. The\n"
    "exit status is then 1; it is 0 when every line was read, and 2 for an unknown option.\n"
    "\n"
    "  --trace  after each line, one line per change a rule made, starting with '#': the rule's\n"
    "           article, the two syllables as written and as said after it ('# 18항: 국물 [궁물]')\n"
    "  --help   this text\n";

struct Line {
    std::string text;
    bool tooLong = false;
};

// The next line of `in` without its LF (and a CR before it), holding at most kLongestLine bytes.
std::optional<Line> readLine(std::streambuf& in)
{
    Line line;
    int c = in.sbumpc();
    if (c == std::char_traits<char>::eof())
        return std::nullopt;
    for (; c != std::char_traits<char>::eof() && c != '\n'; c = in.sbumpc()) {
        if (line.text.size() < kLongestLine + 1)
            line.text.push_back(static_cast<char>(c));
        else
            line.tooLong = true;
    }
    if (!line.text.empty() && line.text.back() == '\r')
        line.text.pop_back();
    line.tooLong = line.tooLong || line.text.size() > kLongestLine;
    return line;
}

bool isControl(char32_t c)
{
    return (c < 0x20 && c != U'\t') || (c >= 0x7F && c <= 0x9F);
}

// Why a line is refused, or nothing when it is read.
std::optional<std::string_view> refusal(const Line& line)
{
    if (line.tooLong)
        return "is longer than 65536 bytes";
    if (!sorvanto::isValidUtf8(line.text))
        return "is not valid UTF-8";
    const std::u32string characters = sorvanto::decodeUtf8(line.text);
    if (std::any_of(characters.begin(), characters.end(), isControl))
        return "holds a control character";
    return std::nullopt;
}

void printTrace(const sorvanto::PronunciationTrace& trace)
{
    for (const sorvanto::PronunciationStep& step : trace.steps)
        std::cout << "# " << step.article << ": " << step.written << " [" << step.said << "]\n";
}

int pronounceLines(bool trace)
{
    const sorvanto::KoreanPronouncer pronouncer(sorvanto::KoreanLexicon::builtIn());
    int status = 0;
    long number = 0;
    while (const std::optional<Line> line = readLine(*std::cin.rdbuf())) {
        ++number;
        if (const auto why = refusal(*line)) {
            std::cerr << "sorvanto-pronounce: line " << number << ' ' << *why << ": refused\n";
            std::cout << "\t\t\n" << std::flush;
            status = 1;
            continue;
        }
        // A TAB would add a column; it is read as the space it stands for.
        std::string text = line->text;
        std::replace(text.begin(), text.end(), '\t', ' ');
        sorvanto::PronunciationTrace steps;
        const std::string pronounced = pronouncer.pronounce(text, &steps);
        std::cout << pronounced << '\t' << sorvanto::romanizeKorean(text) << '\t'
                  << sorvanto::espeakInput(pronounced) << '\n';
        if (trace)
            printTrace(steps);
        std::cout << std::flush;
    }
    return std::cout ? status : 1;
}

} // namespace

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    bool trace = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--help" || option == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (option != "--trace") {
            std::cerr << "sorvanto-pronounce: unknown option \"" << option << "\"\n\n" << kUsage;
            return 2;
        }
        trace = true;
    }
    return pronounceLines(trace);
}
