/*
 * Maps the fields of the script's request to the fields of a chosen table. Picking a table or
 * pressing the test button opens it into FDataset, which feeds both the grid and the pick list of
 * the mapping's value column. Loading fills the table list, opens the table and then builds one
 * row per request field; saving writes the table name and the rows back. FDataset owns the dataset
 * and the grid only points to it, so the grid is detached before the dataset goes.
 */
#include "designer/editors/TEditorFormTableToMobileApp.h"

#include "connections/TConnection.h"
#include "core/gui/CommandGuard.h"
#include "core/script/TJuxScriptAction.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"
#include "core/support/Notifier.h"
#include "designer/TqzValueListEditor.h"
#include "designer/editors/DataSetGrid.h"
#include "designer/editors/DbEditorSupport.h"
#include "designer/editors/EditorTexts.h"
#include "designer/editors/TableNameCombo.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"

#include <QComboBox>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

const char *const TableNameProperty = "TableName";
const char *const FieldsProperty = "Fields";

// The value column of the mapping: a box that offers the test dataset's
// field names and still takes any text.
class PickListDelegate : public QStyledItemDelegate
{
public:
    explicit PickListDelegate(TEditorFormTableToMobileApp *frame)
        : QStyledItemDelegate(frame)
        , m_frame(frame)
    {
    }

    // The names are read anew whenever a cell is opened for editing, so they follow the table open
    // at that moment. With no open dataset the box is empty but still takes typed text.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *box = new QComboBox(parent);
        box->setEditable(true);
        box->addItems(m_frame->PickList());
        return box;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        static_cast<QComboBox *>(editor)->setCurrentText(index.data().toString());
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // The text is stored rather than the index, so a name missing from the list is kept.
        model->setData(index, static_cast<QComboBox *>(editor)->currentText());
    }

private:
    TEditorFormTableToMobileApp *m_frame;
};

} // namespace

TEditorFormTableToMobileApp::TEditorFormTableToMobileApp(QWidget *parent)
    : DbEditFrame(parent)
{
    AddDatabaseList();
    btnTest = new QPushButton(EditorTexts::Db::CaptionTest, Page());
    btnTest->setObjectName(QStringLiteral("btnTest"));
    AddRow(QString(), btnTest);
    // A failed open throws past ShowDataPage, so the page is brought up only after the open call
    // returns normally.
    connect(btnTest, &QPushButton::clicked, this, [this] {
        RunCommand([this] {
            OpenTestDataset();
            ShowDataPage();
        });
    });

    AddSection(EditorTexts::Db::SectionTable);
    eTableName = AddTableNameList(false, false);
    AddRow(EditorTexts::Db::LabelTable, eTableName);
    // Index changes during loading are ignored, because LoadFromAction opens the table itself.
    connect(eTableName, &QComboBox::currentIndexChanged, this, [this] {
        if (!Loading())
            RunCommand([this] { eTableNameChange(); });
    });

    AddSection(EditorTexts::Db::SectionFields);
    eParameters = new TqzValueListEditor(Page());
    eParameters->setObjectName(QStringLiteral("eParameters"));
    eParameters->SetTitles(EditorTexts::Db::ColumnMobileField, EditorTexts::Db::ColumnDataFieldToSend);
    // A view does not own its delegate; the frame, as parent, deletes it.
    eParameters->setItemDelegateForColumn(1, new PickListDelegate(this));
    AddRow(QString(), eParameters);

    QVBoxLayout *data = nullptr;
    DBGridEh1 = AddDataPage(&data);
}

TEditorFormTableToMobileApp::~TEditorFormTableToMobileApp()
{
    // The grid is a child widget and outlives this body, while FDataset is destroyed right after
    // it. Without the detach the grid would point to a deleted dataset.
    DBGridEh1->SetDataSet(nullptr);
}

void TEditorFormTableToMobileApp::LoadFromAction()
{
    DbEditFrame::LoadFromAction();
    {
        // Keeps filling the list and selecting the stored name from running the change handler.
        const QSignalBlocker quiet(eTableName);
        FillTableList(eTableName, false);
        eTableName->SetTableName(Action->property(TableNameProperty).toString());
    }
    // A table that cannot be opened is reported; the field rows still load,
    // so the next save keeps the stored mapping.
    try {
        // EAbort means that OpenTestDataset has already shown its error, so it is swallowed; a
        // failed name expansion arrives as another exception and is reported here.
        OpenTestDataset();
    } catch (const EAbort &) {
    } catch (const std::exception &error) {
        ErrorMsg(DbEditorSupport::MessageOf(error));
    }
    QStringList stored = Action->property(FieldsProperty).toStringList();
    QStringList rows;
    // The script's request decides the rows and their order. With the fields Name and City and the
    // stored line "name=CUST", the rows become "Name=CUST" and "City=".
    const QStringList names = Script() ? Script()->GetRequestFields() : QStringList();
    for (const QString &name : names) {
        QString value;
        for (const QString &line : std::as_const(stored)) {
            if (line.section(u'=', 0, 0).compare(name, Qt::CaseInsensitive) == 0) {
                // Takes everything after the first equals sign, so "Id=a=b" gives "a=b". The first
                // matching line wins.
                value = line.section(u'=', 1);
                break;
            }
        }
        rows.append(name + u'=' + value);
    }
    eParameters->SetStrings(rows);
}

void TEditorFormTableToMobileApp::SaveToAction()
{
    DbEditFrame::SaveToAction();
    Action->setProperty(TableNameProperty, eTableName->currentText());
    Action->setProperty(FieldsProperty, eParameters->Strings());
}

void TEditorFormTableToMobileApp::eDatabaseChange()
{
    FillTableList(eTableName, false);
}

void TEditorFormTableToMobileApp::eTableNameChange()
{
    OpenTestDataset();
}

// The caller owns the result. Errors of the connection or the expansion pass through unreported,
// and FDataset and the grid stay as they are.
std::unique_ptr<TDataSet> TEditorFormTableToMobileApp::OpenTable()
{
    TConnection *connection = Connection();
    const QString tableName = Script()->GetVarText(eTableName->currentText(), nfaException);
    return std::unique_ptr<TDataSet>(connection->OpenTable(nullptr, tableName, QString()));
}

void TEditorFormTableToMobileApp::OpenTestDataset()
{
    if (eDatabase->currentText().isEmpty() || eTableName->currentText().isEmpty())
        return;
    TConnection *connection = nullptr;
    try {
        // Fetched before the old dataset is released, so a failed connection leaves the grid as it
        // was.
        connection = Connection();
    } catch (const std::exception &error) {
        ShowErrors(EditorTexts::Db::ErrorPrefix + DbEditorSupport::MessageOf(error) + EditorTexts::Db::OpeningTable
                   + eTableName->currentText());
        throw EAbort();
    }
    DBGridEh1->SetDataSet(nullptr);
    FDataset.reset();
    // Stands outside the try block so that an expansion error reaches the caller unchanged.
    const QString tableName = Script()->GetVarText(eTableName->currentText(), nfaException);
    try {
        FDataset.reset(connection->OpenTable(nullptr, tableName, QString()));
        FDataset->Open();
        DBGridEh1->SetDataSet(FDataset.get());
    } catch (const std::exception &error) {
        // Drops a dataset that failed to open, after which PickList offers no names.
        FDataset.reset();
        ShowErrors(EditorTexts::Db::ErrorPrefix + DbEditorSupport::MessageOf(error) + EditorTexts::Db::OpeningTable
                   + tableName);
        throw EAbort();
    }
}

QStringList TEditorFormTableToMobileApp::PickList() const
{
    QStringList names;
    if (FDataset && FDataset->Active()) {
        for (int i = 0; i < FDataset->FieldCount(); ++i)
            names.append(FDataset->Fields(i)->FieldName());
    }
    return names;
}
