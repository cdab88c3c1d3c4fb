#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"
#include "core/json/JsonValue.h"

#include <QMutex>

#include <optional>

// Runs its children once for every line (row) of the mobile-app request;
// the current line's values are the action's values. The line is a copy,
// so it stays readable after the run has freed the request, until the next
// run is prepared: a run whose request has no lines has no current line.
class TRequestLinesAction : public TJuxIteratorBase
{
    Q_OBJECT

public:
    using TJuxIteratorBase::TJuxIteratorBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpRequestLines; }
    static int GetImageIndex() { return 142; }

    void PrepareForRun() override;
    void Execute() override;
    Variant GetValue(const QString &s, bool canReturnNull) override;
    void GetVariables(QStringList &sl) override;
    bool HasVariables() override { return true; }

private:
    // Makes line current: a row object (version 2) or a line's "columns"
    // (version 1).
    void SetCurrent(int apiVer, const JsonValue &line);
    // The value of name in a row object or a column array; nullopt when the
    // row or line has none of that name.
    static std::optional<QString> RowValue(const JsonValue &row, const QString &name);
    static std::optional<QString> ColumnValue(const JsonValue &columns, const QString &name);
    Variant DesignTimeValue(const QString &s, bool canReturnNull);

    mutable QMutex m_mutex;
    std::optional<JsonValue> FRec;
    std::optional<JsonValue> FCols;
};
