#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sorvanto {

class PhraseBook;

// A query as the find bar takes it, UTF-8: line breaks, NULs and the other control characters are
// dropped, as a one-line text box drops them from what is pasted, and the spaces at either end
// (ordinary, ideographic or no-break) are cut. Malformed bytes are kept; they match nothing.
std::string cleanQuery(std::string_view query);

// Finds the items of the phrase list that a search text matches. The text is cleaned first
// (cleanQuery). An item matches when the text stands in its Chinese or its Korean half as shown on
// their own (PhraseBook::halves), with case and width ignored: full-width letters, digits and
// punctuation match their ASCII forms, and the ideographic space a space. Spaces are ignored in the
// Korean half and in the text, as they are in pinyin.
//
// In the Chinese half a Chinese character also matches its pinyin, typed without tones: the whole
// syllable or its initial (j, or zh, ch, sh; z, c, s too), in any of the readings of a polyphonic
// character, and the last one typed may be any start of a syllable. So "jichang", "jc", "jich" and
// "jicha" all find 机场; pinyin and characters may be mixed ("机chang"), and spaces or apostrophes
// between syllables are ignored.
//
// The Korean half is also found by its romanization (PhraseBook::romanization, as the item's large
// display shows it), with spaces and hyphens ignored on both sides: "annyeonghaseyo", "an-nyeong"
// and "gamsa hamnida" all find 안녕하세요 and 감사합니다. The romanization follows the pronunciation,
// so the letters of the spelling ("gamsahapnida") find nothing there. It is written word by word
// ("mot aradeut" finds 못 알아듣겠어요), and the form said in one breath, with the sound carried over
// a word space ("modaradeut", romanizeConnectedSpeech), finds the item too.
//
// A text that holds the hyphen between the halves, such as a row copied from the list, also matches
// every item whose whole text as stored holds it; exactRow tells the one it names whole.
//
// Pinyin may also be written with its tones, as marks (xièxie, nǐ hǎo) or as numbers after each
// syllable (xie4xie); ü may be written ü, v or u:. All of them find what the plain pinyin finds.
//
// A text with more letters than any item could match in any of these ways matches nothing, and is
// known to at once: what a search costs does not grow with the length of what is typed.
class PhraseSearch {
public:
    // Romanizes every Korean half the book has not romanized yet, which is why the program makes its
    // search when the find bar is first used and not at start-up.
    explicit PhraseSearch(const PhraseBook& book);

    // The 0-based rows of the items `query` (UTF-8) matches, in list order; none for a text that is
    // empty or only spaces and apostrophes.
    std::vector<int> find(std::string_view query) const;

    // For a text that finds nothing (find): the rows it is one slip of the keyboard away from. A text
    // of at least kCloseMatchLetters Latin letters (pinyin tones allowed, as find takes them) is close
    // to an item when one letter missing, one extra, one wrong or two neighbours swapped make it stand
    // in the item's romanization or in a full pinyin reading of its Chinese (every syllable whole); a
    // text of as many Hangul syllables likewise in its Korean half. Spaces, hyphens and apostrophes
    // are ignored. What it costs grows with the length of the text times the length of the items.
    std::vector<int> findClose(std::string_view query) const;
    static constexpr std::size_t kCloseMatchLetters = 5;

    // The first row whose whole text is `query`, as cleaned, with trailing spaces of the row ignored
    // too: a row pasted back. -1 for none.
    int exactRow(std::string_view query) const;

    std::size_t size() const { return items_.size(); }

private:
    struct Item {
        std::u32string text;                                 // folded, without the spaces at its end
        std::u32string chinese;                              // folded
        std::u32string korean;                               // folded, without spaces
        std::u32string romanization;                         // folded, without spaces and hyphens
        std::u32string connectedSpeech;                      // the same, as said in one breath
        std::vector<std::vector<std::string_view>> readings; // of each character of `chinese`
    };

    static bool matchesChinese(const Item& item, const std::u32string& query);
    static std::vector<std::u32string> fullPinyin(const Item& item);

    std::vector<Item> items_;
    std::vector<std::vector<std::u32string>> fullPinyin_; // of each item, for findClose
    std::size_t mostLetters_ = 0; // the most letters a text can have and still match an item
};

} // namespace sorvanto
