/*
 * Edits a memory table's name and fields in a grid and turns them into a table definition.
 * LoadTable puts an existing definition into the controls, and showing the dialog then records the
 * name it started with. CheckOK validates the name, has StoreFields convert the rows, and sets the
 * name of FTable last. A failed check puts the focus or the current cell on the faulty entry and
 * calls AbortMsg, and the code after such a call relies on it not returning.
 */
#include "designer/reportdesigner/TMemTablesEditForm.h"

#include "core/support/Notifier.h"
#include "designer/reportdesigner/ReportDesignerTexts.h"
#include "designer/reportdesigner/TqzStringGrid.h"
#include "report/TqzrReport.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>

namespace T = ReportDesignerTexts;

namespace {

enum Column { ColName, ColType, ColSize };
// The item data under this role keeps a loaded field's type as a number beside the text shown in
// the cell.
constexpr int StoredTypeRole = Qt::UserRole + 1;

// The name a field type shows in the grid: one of the offered names, or
// the stored type's own name ("Time", "Currency" ...).
QString TypeName(TTxtDataType Type)
{
    // The offered names are indexed by the type's enum value, so their order must match
    // TTxtDataType from 0 on. A type beyond the list loses the first three letters of its enum
    // name, which turns tdtTime into "Time".
    if (int(Type) < T::MemTableDataTypes.size())
        return T::MemTableDataTypes.at(int(Type));
    return QString::fromLatin1(QMetaEnum::fromType<TTxtDataType>().valueToKey(Type)).mid(3);
}

} // namespace

TMemTablesEditForm::TMemTablesEditForm(TqzrReport *Report, QWidget *parent)
    : TEditForm(parent)
    , FReport(Report)
{
    setObjectName(QStringLiteral("MemTablesEditForm"));
    eName = new QLineEdit;
    eName->setObjectName(QStringLiteral("eName"));
    eFields = new TqzStringGrid;
    eFields->setObjectName(QStringLiteral("eFields"));
    eFields->setColumnCount(3);
    eFields->setHorizontalHeaderLabels({T::ColumnFieldName, T::ColumnDataType, T::ColumnSize});
    eFields->setColumnWidth(ColName, 179);
    eFields->setColumnWidth(ColType, 97);
    eFields->setColumnWidth(ColSize, 85);
    eFields->verticalHeader()->hide();
    eFields->setRowCount(1);
    eFields->SetAutoAdd(true);
    eFields->OnGetEditStyle = [](TqzStringGrid *, int ACol, TEditStyle &Style) {
        Style = ACol == ColType ? esPickList : esSimple;
    };
    eFields->OnGetPickList = [](TqzStringGrid *, int ACol, QStringList &List) {
        if (ACol == ColType)
            List = T::MemTableDataTypes;
    };

    auto *nameLabel = new QLabel(T::LabelName);
    nameLabel->setBuddy(eName);
    auto *fieldsLabel = new QLabel(T::LabelFields);
    fieldsLabel->setBuddy(eFields);
    auto *layout = new QGridLayout(Client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(nameLabel, 0, 0);
    layout->addWidget(eName, 0, 1);
    layout->addWidget(fieldsLabel, 1, 0, 1, 2);
    layout->addWidget(eFields, 2, 0, 1, 2);
    layout->setRowStretch(2, 1);
    resize(420, 360);
}

void TMemTablesEditForm::LoadTable(const TqzrMemTable &Source)
{
    eName->setText(Source.Name());
    const TTxtFields &fields = *Source.Fields();
    // A table without fields still gets one blank row to type in.
    eFields->setRowCount(qMax(fields.Count(), 1));
    for (int row = 0; row < fields.Count(); ++row) {
        const TTxtField &field = fields.GetItem(row);
        eFields->SetCell(row, ColName, field.FieldName());
        eFields->SetCell(row, ColType, TypeName(field.DataType()));
        // The type is stored after SetCell, because item() returns null for a cell that has no
        // item yet.
        eFields->item(row, ColType)->setData(StoredTypeRole, int(field.DataType()));
        eFields->SetCell(row, ColSize, QString::number(field.Size()));
    }
}

void TMemTablesEditForm::showEvent(QShowEvent *event)
{
    TEditForm::showEvent(event);
    // LoadTable has to run before the dialog is shown, or the loaded name would later be checked
    // as if it were new.
    OrgName = eName->text();
}

bool TMemTablesEditForm::dataTypeOf(int Row, TTxtDataType &Type) const
{
    const QString text = eFields->Cell(Row, ColType).trimmed();
    for (int index = 0; index < T::MemTableDataTypes.size(); ++index) {
        if (text.compare(T::MemTableDataTypes.at(index), Qt::CaseInsensitive) == 0) {
            Type = TTxtDataType(index);
            return true;
        }
    }
    const QTableWidgetItem *cell = eFields->item(Row, ColType);
    const QVariant stored = cell ? cell->data(StoredTypeRole) : QVariant();
    // The stored type counts only while the cell still shows its name. A loaded "Time" field left
    // alone keeps its type, but once the cell is changed to other text the stored number is
    // ignored.
    if (stored.isValid() && text.compare(TypeName(TTxtDataType(stored.toInt())), Qt::CaseInsensitive) == 0) {
        Type = TTxtDataType(stored.toInt());
        return true;
    }
    return false;
}

void TMemTablesEditForm::StoreFields()
{
    // The rows are collected in a local list, so a row that fails leaves the fields of FTable as
    // they were.
    TTxtFields fields;
    for (int row = 0; row < eFields->rowCount(); ++row) {
        const QString name = eFields->Cell(row, ColName).trimmed();
        // FindField sees only the rows already added, so of two equal names the lower row is the
        // one reported.
        if (name.isEmpty() || fields.FindField(name)) {
            eFields->setCurrentCell(row, ColName);
            AbortMsg(T::FieldExistsStart + name + T::FieldExistsEnd);
        }
        TTxtDataType type = tdtString;
        if (!dataTypeOf(row, type)) {
            eFields->setCurrentCell(row, ColType);
            AbortMsg(T::UnknownDataType);
        }
        bool whole = false;
        const int size = eFields->Cell(row, ColSize).trimmed().toInt(&whole);
        // Empty text or "12a" leaves whole false. The accepted range of 1 to 250 also makes the
        // cast to quint16 below lossless.
        if (!whole || size < 1 || size > MaxFieldSize) {
            eFields->setCurrentCell(row, ColSize);
            AbortMsg(T::SizeRange);
        }
        fields.Add(name, type, quint16(size));
    }
    FTable.SetFields(fields);
}

void TMemTablesEditForm::CheckOK()
{
    const QString name = eName->text().trimmed();
    if (name.isEmpty()) {
        eName->setFocus();
        AbortMsg(T::DefineName);
    }
    StoreFields();
    // The table's own name passed the check when it was given, in any case.
    if (name.compare(OrgName, Qt::CaseInsensitive) != 0 && FReport)
        FReport->CheckName(name);
    FTable.SetName(name);
}
