/*
 * Builds one submenu for each run of topics sharing a stage, once, in the constructor. The marks
 * are not kept up to date in between: each opening works them out again from the list's selected
 * row. Choosing an entry only emits the topic's row and leaves moving the selection to whoever is
 * connected.
 */
#include "ui/TopicMenu.h"

#include "platform/ListBox.h"

#include <QActionGroup>
#include <QCoreApplication>

namespace {

// The stages data/topics.txt groups the topics by, as the translation files list them: the table is
// data, which lupdate does not read. A test checks that every stage of the shipped table is here.
constexpr const char* kStageContext = "TTopicMenu";
[[maybe_unused]] constexpr const char* kStageNames[] = {
    QT_TRANSLATE_NOOP("TTopicMenu", "Everyday phrases"),
    QT_TRANSLATE_NOOP("TTopicMenu", "Flights and arrival"),
    QT_TRANSLATE_NOOP("TTopicMenu", "Getting around"),
    QT_TRANSLATE_NOOP("TTopicMenu", "Staying"),
    QT_TRANSLATE_NOOP("TTopicMenu", "Eating and drinking"),
    QT_TRANSLATE_NOOP("TTopicMenu", "Shopping"),
    QT_TRANSLATE_NOOP("TTopicMenu", "Sightseeing"),
    QT_TRANSLATE_NOOP("TTopicMenu", "Money"),
    QT_TRANSLATE_NOOP("TTopicMenu", "Trouble and health"),
    QT_TRANSLATE_NOOP("TTopicMenu", "Time and numbers"),
};

} // namespace

TTopicMenu::TTopicMenu(std::vector<sorvanto::Topic> topics, TListBox* list, QWidget* parent)
    : QMenu(parent)
    , topics_(std::move(topics))
    , list_(list)
{
    setObjectName(QStringLiteral("TopicMenu"));
    // One topic and one stage are marked at a time, or none; a group draws only the mark that is on.
    auto* topicMarks = new QActionGroup(this);
    auto* stageMarks = new QActionGroup(this);
    // Plain exclusivity would refuse to uncheck the marked entry, so a mark could not be cleared
    // without setting another.
    for (QActionGroup* marks : {topicMarks, stageMarks})
        marks->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    QMenu* stage = nullptr;
    for (const sorvanto::Topic& topic : topics_) {
        // Only the submenu made last is compared, so a stage's topics must be adjacent in the
        // table: stages A, A, B, A would give three submenus. The property holds the untranslated
        // stage, as the title may be in another language.
        if (!stage || stage->property("stage").toString() != QString::fromStdString(topic.stage)) {
            stage = addMenu(stageName(topic.stage));
            stage->setProperty("stage", QString::fromStdString(topic.stage));
            stage->menuAction()->setCheckable(true);
            stageMarks->addAction(stage->menuAction());
        }
        QAction* entry = stage->addAction(QString::fromStdString(topic.name));
        entry->setCheckable(true);
        topicMarks->addAction(entry);
        // setChecked does not emit triggered, so marking the entries never chooses a topic.
        connect(entry, &QAction::triggered, this, [this, row = topic.row] { emit TopicChosen(row); });
        topicEntries_.push_back(entry);
    }
    connect(this, &QMenu::aboutToShow, this, &TTopicMenu::markSelectedTopic);
}

QString TTopicMenu::stageName(const std::string& stage)
{
    // A stage without a translation comes back unchanged.
    return QCoreApplication::translate(kStageContext, stage.c_str());
}

void TTopicMenu::markSelectedTopic()
{
    // An index into topics_, which is also the entry's place in topicEntries_; a negative one
    // matches no entry and unmarks them all.
    const int current = sorvanto::topicOf(topics_, list_->ItemIndex());
    for (std::size_t i = 0; i < topicEntries_.size(); ++i)
        topicEntries_[i]->setChecked(static_cast<int>(i) == current);
    const QString stage = current >= 0 ? QString::fromStdString(topics_[current].stage) : QString();
    for (QAction* entry : actions())
        if (entry->menu())
            entry->setChecked(entry->menu()->property("stage").toString() == stage);
}

void TTopicMenu::popupAtList()
{
    const int row = list_->ItemIndex();
    QPoint at = list_->viewport()->rect().topLeft();
    if (row >= 0) {
        // Scrolling comes first because it changes where the row lies in the viewport, which is
        // what the menu's position is taken from.
        list_->scrollToRow(row);
        at = list_->rowRect(row).bottomLeft();
    }
    popup(list_->viewport()->mapToGlobal(at));
}
