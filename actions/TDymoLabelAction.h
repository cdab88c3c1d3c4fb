#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

#include <QStringList>

// Prints a label through the DYMO label SDK: opens the label file, fills
// its fields, selects the printer and prints the copies. The SDK is
// connected only during one run of the action.
class TDymoLabelAction : public TJuxActionBase
{
    Q_OBJECT
    Q_PROPERTY(QString FileName MEMBER FileName)
    Q_PROPERTY(QStringList Fields MEMBER Fields)
    Q_PROPERTY(QString PrinterName MEMBER PrinterName)
    Q_PROPERTY(QString Copies MEMBER Copies)

public:
    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpDymoLabel; }
    static int GetImageIndex() { return 133; }

    // The class id under which the SDK is registered.
    static inline const QString SdkClassId = QStringLiteral("{186CA338-3EE9-485C-896A-647A4E9019D0}");

    // A template.
    QString FileName;
    // Lines of a field name, "=" and a value, used as written.
    QStringList Fields;
    // A template; empty keeps the SDK's current printer.
    QString PrinterName;
    // A template that must give a whole number.
    QString Copies;

    void Execute() override;
};
