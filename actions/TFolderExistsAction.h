/*
 * Specialises the general existence test for folders. The class holds the folder, a message and a
 * negation flag as stored properties, and gives its base the name template, the test and the texts
 * through overrides. It has no Execute of its own, so the run logic is the base's.
 */
#pragma once

#include "actions/ActionPalette.h"
#include "actions/TExistenceTestAction.h"

// Runs its children when the named folder exists (links followed), or when
// it does not with LogicalNot.
class TFolderExistsAction : public TExistenceTestAction
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "LogicalNot")
    Q_PROPERTY(QString Folder MEMBER Folder)
    Q_PROPERTY(QString NotFoundMessage MEMBER NotFoundMessage)
    Q_PROPERTY(bool LogicalNot MEMBER LogicalNot)

public:
    using TExistenceTestAction::TExistenceTestAction;

    // Q_OBJECT gives this class its own staticMetaObject, so the caption is looked up for this
    // class and not for the base.
    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpFolderExists; }
    static int GetImageIndex() { return 53; }

    QString Folder;

    const NameRules &GetNameRules() const override;

protected:
    // Handed over as written, not expanded here.
    QString NameTemplate() const override { return Folder; }
    bool Exists(const QString &path) const override;
    QString ExistsText() const override { return ActionTexts::FolderExistsLine; }
    QString MissingText() const override { return ActionTexts::FolderMissingLine; }
    QString DefineNameText() const override { return ActionTexts::DefineFolder; }
};
