#pragma once

#include "designer/reportdesigner/TEditForm.h"
#include "report/TqzrMemTable.h"

#include <QString>

class QLineEdit;
class TqzStringGrid;
class TqzrReport;

// The definition of one memory table: its name and a grid of its fields
// (name, data type, size). OK checks the name and every row, and the name
// against the report's other names when it changed; the definition then
// lives in Table() until the caller copies it into the report.
class TMemTablesEditForm : public TEditForm
{
    Q_OBJECT

public:
    static constexpr int MaxFieldSize = 250;

    // Report answers the name check; it is not changed here.
    explicit TMemTablesEditForm(TqzrReport *Report, QWidget *parent = nullptr);

    QLineEdit *eName = nullptr;
    TqzStringGrid *eFields = nullptr;
    // The name when the dialog was shown.
    QString OrgName;

    // Shows the name and one row per field of Source.
    void LoadTable(const TqzrMemTable &Source);
    // The definition stored by the last successful OK.
    const TqzrMemTable &Table() const { return FTable; }

    // Checks the rows in order and makes them the fields of FTable.
    void StoreFields();

protected:
    void CheckOK() override;
    void showEvent(QShowEvent *event) override;

private:
    // The row's type: one of the offered names (any case), or the stored
    // type of a loaded field that the dialog does not offer, kept as long
    // as its name stands in the cell.
    bool dataTypeOf(int Row, TTxtDataType &Type) const;

    TqzrReport *FReport;
    TqzrMemTable FTable;
};
