#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

#include <QMutex>

#include <functional>

// Lets the designer's user pick a file while a script is tried; the chosen
// name is the value. Programs without a chooser (server, console) skip it.
class TOpenDialogAction : public TJuxActionBase
{
    Q_OBJECT
    Q_PROPERTY(QString Filter MEMBER Filter)

public:
    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpOpenDialog; }
    static int GetImageIndex() { return 33; }

    // Shows a file-open dialog with a filter in the dialog's own form
    // ("desc (pattern);;desc (pattern)"); answers the chosen file, or an
    // empty text when the user cancels. Called on the main thread.
    using FileChooser = std::function<QString(const QString &dialogFilter)>;
    // The designer installs its chooser at start; null removes it.
    static void InstallFileChooser(FileChooser chooser);

    // "desc|pattern|desc|pattern" as the dialog's filter.
    static QString DialogFilter(const QString &filter);

    QString Filter;

    void Execute() override;
    Variant GetValue(const QString &s, bool canReturnNull) override;
    void GetVariables(QStringList &sl) override;
    bool HasVariables() override { return true; }

private:
    mutable QMutex m_mutex;
    QString FValue;
};
