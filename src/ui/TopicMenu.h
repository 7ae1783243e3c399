#pragma once

#include "core/Topics.h"

#include <QMenu>

#include <vector>

class TListBox;

// The topics the list runs through, to go to one: a menu of the stages of a journey, each with a
// submenu of its topics in list order (data/topics.txt), so that no part of it runs across the whole
// screen. The topic of the list's selected row and its stage are marked whenever the menu opens, at the
// list (popupAtList) or wherever its owner opens it (the large display, over itself); choosing a topic
// tells its first row.
class TTopicMenu : public QMenu {
    Q_OBJECT
public:
    TTopicMenu(std::vector<sorvanto::Topic> topics, TListBox* list, QWidget* parent);

    const std::vector<sorvanto::Topic>& topics() const { return topics_; }

    // Opens at the list's selected row, brought into sight, or at its top while none is selected.
    void popupAtList();

    // The name the menu gives a stage of the table, in the program's language.
    static QString stageName(const std::string& stage);

signals:
    void TopicChosen(int row);

private:
    void markSelectedTopic();

    std::vector<sorvanto::Topic> topics_;
    TListBox* list_;
    std::vector<QAction*> topicEntries_; // one per topic, in the same order
};
