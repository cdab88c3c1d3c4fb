#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

#include <QStringList>

class NiceLabelDocument;
class NiceLabelEngine;

// Prints a label through the NiceLabel engine: fills the label's variables,
// then prints it or writes a preview image. The engine and the label live
// only during one run of the action.
class TNiceLabelAction : public TJuxActionBase
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "Preview")
    Q_PROPERTY(QString FileName MEMBER FileName)
    Q_PROPERTY(QStringList NVarsToVar MEMBER NVarsToVar)
    Q_PROPERTY(QString PrinterName MEMBER PrinterName)
    Q_PROPERTY(QString Port MEMBER Port)
    Q_PROPERTY(QString Copies MEMBER Copies)
    Q_PROPERTY(QString Version MEMBER Version)
    Q_PROPERTY(QString PreviewFileName MEMBER PreviewFileName)
    Q_PROPERTY(bool Preview MEMBER Preview)

public:
    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpNiceLabel; }
    static int GetImageIndex() { return 35; }

    // Templates, except Version, which is used as written.
    QString FileName;
    // Lines of a label variable's name, "=" and a value template.
    QStringList NVarsToVar;
    // Empty: the label's own printer.
    QString PrinterName;
    // Empty: the label's port stays.
    QString Port;
    QString Copies = QStringLiteral("1");
    QString Version = QStringLiteral("6");
    QString PreviewFileName;
    bool Preview = false;

    void Execute() override;

private:
    void AssignVariables(NiceLabelDocument &label);
    void WritePreview(NiceLabelEngine &engine, NiceLabelDocument &label, const QString &labelFile);
    void PrintLabel(NiceLabelEngine &engine, NiceLabelDocument &label, const QString &labelFile);
};
