#pragma once

#include "actions/CdsRequest.h"
#include "actions/CdsRow.h"
#include "actions/TJuxActionBase.h"

#include <QMutex>

#include <functional>
#include <optional>

// The base of the cloud database storage actions that run their children on
// rows of an answer: the request settings (templates), the field names
// offered to the variable picker, and the current row, which children read
// as the action's name, "." and a field name. The row is a copy that stays
// after the loop, until the next execution replaces it. Not registered.
class TCdsIteratorAction : public TJuxIteratorBase
{
    Q_OBJECT
    Q_CLASSINFO("SecretProperties", "Password")
    Q_PROPERTY(QString Server MEMBER Server)
    Q_PROPERTY(QString DatabaseId MEMBER DatabaseId)
    Q_PROPERTY(QString UserName MEMBER UserName)
    Q_PROPERTY(QString Password MEMBER Password)
    Q_PROPERTY(QStringList Variables MEMBER Variables)

public:
    using TJuxIteratorBase::TJuxIteratorBase;

    QString Server;
    QString DatabaseId;
    QString UserName;
    QString Password;
    QStringList Variables;

    // "unique_id" (letter case counting) answers the row's identifier, any
    // other name the row's field (Null when the row lacks it). Without a
    // current row: "<name> cannot calculate <field>".
    Variant GetValue(const QString &s, bool canReturnNull) override;
    void GetVariables(QStringList &sl) override;
    bool HasVariables() override { return true; }
    const NameRules &GetNameRules() const override;

protected:
    using RowFilter = std::function<bool(const CdsRow &row)>;

    CdsSettings ExpandedSettings() const;
    // Sends the request and answers its checked rows in document order.
    QList<CdsRow> RequestRows(const QString &url) const;
    // Sends the request and runs one pass per row that the filter keeps,
    // checking the cancel and exit flags before each row; a pass that ends
    // by a break or an exit ends the loop.
    void IterateRows(const QString &url, const RowFilter &keep = {});
    // One pass of the children on the row.
    bool RunPassOn(const CdsRow &row, const QString &message);

private:
    mutable QMutex m_mutex;
    std::optional<CdsRow> m_row;
};
