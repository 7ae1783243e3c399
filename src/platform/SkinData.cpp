/*
 * Loads a style sheet and switches it on or off for a whole window. Both setters lead to apply(),
 * so they may be called in either order. The marks are a snapshot: a control added or a Tag
 * changed later counts only from the next apply().
 */
#include "platform/SkinData.h"

#include "platform/FileErrorText.h"

#include <QFile>
#include <QStyle>
#include <QWidget>

#include <stdexcept>

namespace {

const char* const kSkinnedProperty = "skinned";

bool isDisabledBySkinTag(const QWidget* control, const QWidget* form)
{
    // Stops short of the form, so a Tag on the form itself exempts nothing. A control without a
    // Tag reads as 0, which is not DisableTag.
    for (const QWidget* w = control; w && w != form; w = w->parentWidget())
        if (w->property("Tag").toInt() == TSkinData::DisableTag)
            return true;
    return false;
}

} // namespace

TSkinData::TSkinData(QWidget* form)
    : QObject(form)
    , form_(form)
{
    setObjectName(QStringLiteral("SkinData1"));
}

void TSkinData::setSkinFile(const QString& fileName)
{
    QFile file(fileName);
    // Throws before skin_ is touched, so a failed read leaves the current skin in place.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(
            fileErrorText(tr("The window's skin cannot be read from this file. Reinstall Sorvanto."),
                          fileName)
                .toStdString());
    skin_ = QString::fromUtf8(file.readAll());
    if (active_)
        apply();
}

void TSkinData::setActive(bool active)
{
    active_ = active;
    apply();
}

bool TSkinData::isSkinned(const QWidget* control) const
{
    return active_ && control->property(kSkinnedProperty).toBool();
}

void TSkinData::apply()
{
    // The property selectors are evaluated when the sheet is set, so mark the controls first.
    const auto controls = form_->findChildren<QWidget*>();
    for (QWidget* control : controls)
        control->setProperty(kSkinnedProperty, active_ && !isDisabledBySkinTag(control, form_));
    form_->setStyleSheet(active_ ? skin_ : QString());
}
