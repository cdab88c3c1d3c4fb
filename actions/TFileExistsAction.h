/*
 * Supplies the file-specific parts of an existence test and leaves the running of it to
 * TExistenceTestAction. The protected overrides hand over the name template, the test for one path
 * and the three texts.
 */
#pragma once

#include "actions/ActionPalette.h"
#include "actions/TExistenceTestAction.h"

// Runs its children when the named file exists (links followed; a folder
// is no file), or when it does not with LogicalNot.
class TFileExistsAction : public TExistenceTestAction
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "LogicalNot")
    Q_PROPERTY(QString FileName MEMBER FileName)
    Q_PROPERTY(QString NotFoundMessage MEMBER NotFoundMessage)
    Q_PROPERTY(bool LogicalNot MEMBER LogicalNot)

public:
    using TExistenceTestAction::TExistenceTestAction;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpFileExists; }
    static int GetImageIndex() { return 153; }

    // A template, handed on unexpanded by NameTemplate. NotFoundMessage and LogicalNot, the other
    // two properties, are inherited members.
    QString FileName;

    const NameRules &GetNameRules() const override;

protected:
    QString NameTemplate() const override { return FileName; }
    // Must answer false for a folder, as the texts below speak of files.
    bool Exists(const QString &path) const override;
    QString ExistsText() const override { return ActionTexts::FileExistsLine; }
    QString MissingText() const override { return ActionTexts::FileMissingLine; }
    QString DefineNameText() const override { return ActionTexts::DefineFilename; }
};
