/*
 * Shows the rows of one table in a grid and appends the records typed into its last row. OpenTable
 * stacks the append-only model on the dataset's model and gives it AppendRecord as its callback,
 * which inserts by SQL and then reopens the dataset. Leaving the new row and pressing Enter in the
 * grid both end in PostPending. Dataset and model are null until OpenTable has succeeded, which
 * the event filter and Export check.
 */
#include "designer/TLocalTableForm.h"

#include "connections/TConnection.h"
#include "core/gui/CommandGuard.h"
#include "core/gui/FileDialogs.h"
#include "core/script/TJuxScriptDatabase.h"
#include "designer/AppendOnlyTableModel.h"
#include "designer/DataSetTableModel.h"
#include "designer/DesignerTexts.h"
#include "designer/LocalTableExport.h"
#include "platform/data/SqlDialect.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>

TLocalTableForm::TLocalTableForm(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(DesignerTexts::LocalTableCaption);
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    // Only the new row at the end takes input (the model says so).
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->installEventFilter(this);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this, &TLocalTableForm::showPopup);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
    resize(640, 400);
}

void TLocalTableForm::OpenTable(TJuxScriptDatabase &Database, const QString &TableName)
{
    auto *connection = qobject_cast<TConnection *>(Database.RequireConnection());
    // A connection that is not a TConnection leaves the form empty, with the dataset and the model
    // still null.
    if (!connection)
        return;
    m_connection = connection;
    m_tableName = TableName;
    m_dataSet = connection->OpenTable(this, TableName, QString());
    m_dataSet->Open();
    m_records = new DataSetTableModel(m_dataSet, this);
    m_model = new AppendOnlyTableModel(
        m_records, [this](const QStringList &values) { AppendRecord(values); }, this);
    grid->setModel(m_model);
    // Leaving the new row posts it.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &, const QModelIndex &previous) {
                // Moving between cells of one row does not emit currentRowChanged, so filling in
                // the new row cell by cell posts nothing yet.
                if (previous.isValid() && previous.row() == m_model->NewRow())
                    PostPending();
            });
}

// Fields A and B with the texts "x" and "" give the columns A,B, the values :p0,:p1 and the
// parameters p0 = "x" and p1 = Null.
void TLocalTableForm::AppendRecord(const QStringList &values)
{
    QStringList columns;
    QStringList markers;
    TPrettyParams params;
    for (int i = 0; i < m_dataSet->FieldCount(); ++i) {
        // Numbered markers keep the parameters independent of field names, which may hold
        // characters a marker cannot.
        const QString marker = QStringLiteral("p%1").arg(i);
        columns.append(SafeIdentifier(sdSQLite, m_dataSet->Fields(i)->FieldName()));
        markers.append(u':' + marker);
        const QString text = values.value(i);
        params.append({marker, text.isEmpty() ? Variant::null() : Variant(text)});
    }
    // All three texts go into one arg call, so a "%2" inside a table name is not taken for a
    // placeholder.
    m_connection->ExecuteQuery(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(SafeIdentifier(sdSQLite, m_tableName), columns.join(u','),
                                        markers.join(u',')),
                               params);
    // The dataset reads the table again, with the new record.
    m_dataSet->Close();
    m_dataSet->Open();
}

void TLocalTableForm::PostPending()
{
    RunCommand([this] { m_model->PostPending(); });
}

bool TLocalTableForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid && event->type() == QEvent::KeyPress && m_model) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // While a cell is edited its editor takes the keys, not the grid.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && grid->currentIndex().row() == m_model->NewRow()) {
            PostPending();
            // True ends the key press here; the view does not handle Enter as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TLocalTableForm::Export()
{
    if (!m_dataSet)
        return;
    QString fileName = CurrentFileDialogs().SaveFileName(this, QString(), QString(),
                                                         DesignerTexts::CsvFilter + QStringLiteral(";;"));
    // An empty name means the dialog was cancelled.
    if (fileName.isEmpty())
        return;
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += u'.' + DesignerTexts::CsvExtension;
    LocalTableExport::Write(*m_dataSet, fileName);
}

void TLocalTableForm::showPopup(const QPoint &position)
{
    QMenu menu(this);
    connect(menu.addAction(DesignerTexts::MenuExport), &QAction::triggered, this,
            [this] { RunCommand([this] { Export(); }); });
    // The position counts from the viewport, without the headers, so the viewport has to map it.
    // exec returns once the menu is closed, so the menu can live on the stack.
    menu.exec(grid->viewport()->mapToGlobal(position));
}
