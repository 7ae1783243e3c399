// sorvanto-find: what the find bar finds for a query, best first. Each argument is a query; with
// none, each line of standard input is one. For each query, one line per item found: its number, TAB,
// why it was found (exact, pinyin, romanization, close, traditional, synonym, related), TAB, its row as
// data/phrases.txt holds it; then an empty line. Finding nothing is an answer (exit 0); a query that
// is not valid UTF-8 is reported and makes the exit status 2.

#include "core/PhraseBook.h"
#include "core/PhraseFinder.h"
#include "core/Utf8.h"

#include <iostream>
#include <string>

namespace {

// False for a query that is not UTF-8, which gets a message and no results.
bool answer(const sorvanto::PhraseFinder& finder, const sorvanto::PhraseBook& book, const std::string& query,
            const std::string& where)
{
    if (!sorvanto::isValidUtf8(query)) {
        std::cerr << "sorvanto-find: " << where << " is not valid UTF-8\n";
        std::cout << '\n';
        return false;
    }
    for (const sorvanto::FoundPhrase& found : finder.find(query))
        std::cout << found.row + 1 << '\t' << sorvanto::matchKindName(found.kind) << '\t'
                  << book.text(found.row) << '\n';
    std::cout << '\n';
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    const sorvanto::PhraseBook book = sorvanto::PhraseBook::shipped();
    const sorvanto::PhraseFinder finder(book);
    bool allValid = true;
    if (argc > 1) {
        for (int i = 1; i < argc; ++i)
            allValid &= answer(finder, book, argv[i], "argument " + std::to_string(i));
    } else {
        std::string line;
        for (long number = 1; std::getline(std::cin, line); ++number) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            allValid &= answer(finder, book, line, "line " + std::to_string(number));
            std::cout << std::flush;
        }
    }
    if (!std::cout)
        return 1;
    return allValid ? 0 : 2;
}
