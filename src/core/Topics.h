#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sorvanto {

class PhraseBook;

// A topic the phrase list runs through: the row it begins at (0-based), its name and the stage of a
// journey it belongs to, named in English. The list itself has no mark for them; captions are ordinary
// rows with their own sounds.
struct Topic {
    int row = 0;
    std::string name;
    std::string stage;

    friend bool operator==(const Topic&, const Topic&) = default;
};

// The topics of a table in the form of data/topics.txt (lines of a 1-based row, and a tab and a name
// where that row is no caption, each under the line "= <stage>" of its stage; # starts a comment): a
// topic without a name of its own is named by its row's Chinese half. Lines of any other form, and
// rows the book does not have, are left out.
std::vector<Topic> readTopics(std::string_view table, const PhraseBook& book);

// The topics of the shipped list, from the table built into the program.
std::vector<Topic> shippedTopics(const PhraseBook& book);

// The row of the topic that begins after `row`, or the last that begins before it; -1 for none.
// `row` -1 (nothing selected) stands before the first row.
int nextTopicRow(const std::vector<Topic>& topics, int row);
int previousTopicRow(const std::vector<Topic>& topics, int row);

// The position in `topics` of the topic `row` belongs to: the last that begins at or before it; -1
// for a row before the first topic, or none.
int topicOf(const std::vector<Topic>& topics, int row);

// The text of data/topics.txt as it stood when the program was built, checked then.
extern const char kTopicsText[];
extern const std::size_t kTopicsTextSize;

} // namespace sorvanto
