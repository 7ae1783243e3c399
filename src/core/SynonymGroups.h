#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sorvanto {

// Groups of words that mean the same to a traveller (洗手间 厕所 卫生间 …), the list's own word among
// them: data/synonyms.txt as built into the program, one group a line, words separated by spaces.
class SynonymGroups {
public:
    explicit SynonymGroups(std::string_view text);
    static SynonymGroups shipped();

    // A word of a group standing in a text: which group, and where, in characters.
    struct Use {
        std::size_t group;
        std::size_t at;
        std::size_t length;
    };
    // The group words in `text`, from its start; where two overlap the longer one is taken.
    std::vector<Use> wordsIn(std::u32string_view text) const;

    // The groups with a word whose pinyin, in whole syllables without tones and spaces, is `letters`
    // (cesuo: 厕所's); a word written in Latin letters (ATM) is its own spelling, in lower case.
    std::vector<std::size_t> groupsSpelled(const std::u32string& letters) const;

    const std::vector<std::u32string>& group(std::size_t index) const { return groups_[index]; }
    std::size_t size() const { return groups_.size(); }

private:
    std::vector<std::vector<std::u32string>> groups_;
    std::unordered_multimap<std::u32string, std::size_t> spellings_;
};

} // namespace sorvanto
