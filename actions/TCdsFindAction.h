#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/IElsePredecessor.h"
#include "actions/TCdsIteratorAction.h"

#include <atomic>

// Finds the first row whose fields equal the values of the filter lines
// (letter case counting; a missing field never equals) and runs its
// children once on it; a following Else reads whether a row was found.
class TCdsFindAction : public TCdsIteratorAction, public IElsePredecessor
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "EmptyStringWhenNotFound, LogicalNot")
    Q_PROPERTY(QStringList SearchFields MEMBER SearchFields)
    Q_PROPERTY(bool EmptyStringWhenNotFound MEMBER EmptyStringWhenNotFound)
    Q_PROPERTY(QString NotFoundMessage MEMBER NotFoundMessage)
    Q_PROPERTY(bool LogicalNot MEMBER LogicalNot)

public:
    using TCdsIteratorAction::TCdsIteratorAction;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpCdsFind; }
    static int GetImageIndex() { return 111; }

    // Lines "field=value template".
    QStringList SearchFields;
    // After a search that found nothing every field reads as an empty text.
    bool EmptyStringWhenNotFound = false;
    // A template; when not empty, a search that finds nothing fails with it
    // (unless LogicalNot is set).
    QString NotFoundMessage;
    // A search that finds nothing runs the children once.
    bool LogicalNot = false;

    void Execute() override;
    Variant GetValue(const QString &s, bool canReturnNull) override;
    bool Condition() const override { return FCondition; }
    const NameRules &GetNameRules() const override;

private:
    std::atomic<bool> FCondition{false};
    std::atomic<bool> m_notFound{false};
};
