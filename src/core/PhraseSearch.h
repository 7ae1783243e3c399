#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sorvanto {

// Finds the items of the phrase list that a search text matches. An item matches when the text
// stands in its Chinese or its Korean half, with case and width ignored: full-width letters, digits
// and punctuation match their ASCII forms, and the ideographic space a space.
//
// In the Chinese half a Chinese character also matches its pinyin, typed without tones: the whole
// syllable or its initial (j, or zh, ch, sh; z, c, s too), in any of the readings of a polyphonic
// character, and the last one typed may be any start of a syllable. So "jichang", "jc", "jich" and
// "jicha" all find 机场; pinyin and characters may be mixed ("机chang"), and spaces or apostrophes
// between syllables are ignored.
//
// The Korean half is also found by its romanization (romanizeKorean, as the item's large display
// shows it), with spaces and hyphens ignored on both sides: "annyeonghaseyo", "an-nyeong" and
// "gamsa hamnida" all find 안녕하세요 and 감사합니다. The romanization follows the pronunciation, so the
// letters of the spelling ("gamsahapnida") find nothing there.
class PhraseSearch {
public:
    // `items` in list order, UTF-8, as stored. Romanizes every Korean half, which is why the program
    // makes its search when the find bar is first used and not at start-up.
    explicit PhraseSearch(const std::vector<std::string>& items);

    // The 0-based positions of the items `query` (UTF-8) matches, in list order; none for a text that
    // is empty or only spaces and apostrophes.
    std::vector<int> find(std::string_view query) const;

    std::size_t size() const { return items_.size(); }

private:
    struct Item {
        std::u32string chinese;                              // folded
        std::u32string korean;                               // folded
        std::u32string romanization;                         // folded, without spaces and hyphens
        std::vector<std::vector<std::string_view>> readings; // of each character of `chinese`
    };

    static bool matchesChinese(const Item& item, const std::u32string& query);

    std::vector<Item> items_;
};

} // namespace sorvanto
