/*
 * Builds the pages of the select action and runs two commands on them. A test run expands the
 * statement in the SQL box through the script, opens it on the chosen connection and hands the
 * result to the grid of the data page. The export reads the dataset of that same grid and writes
 * it as text into the mock-up box, so it yields text only while the grid holds an active dataset.
 */
#include "designer/editors/TEditorFormDbSelect.h"

#include "connections/TConnection.h"
#include "core/gui/CodeEditor.h"
#include "core/gui/CommandGuard.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"
#include "designer/TqzValueListEditor.h"
#include "designer/editors/DataSetGrid.h"
#include "designer/editors/DbEditorSupport.h"
#include "designer/editors/EditorTexts.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TEditorFormDbSelect::TEditorFormDbSelect(QWidget *parent)
    : TEditorFormDbIterator(parent)
{
    AddSection(EditorTexts::Db::SectionSQL);
    eSQL = AddSqlBox();
    eNotFoundMessage = AddTextBox(QStringLiteral("eNotFoundMessage"), EditorTexts::Db::LabelNotFoundMessage,
                                  QStringLiteral("NotFoundMessage"));
    AddTestButton();

    QVBoxLayout *parameters =
        AddListPage(QStringLiteral("tbParameters"), EditorTexts::Db::TabParameters, QString());
    eParameters = AddValueList(parameters, QStringLiteral("eParameters"), EditorTexts::Db::ColumnParameter,
                               EditorTexts::Db::ColumnValue, QStringLiteral("Params"));
    // The parameter rows depend on the statement, which sits on another page, so they are rebuilt
    // when this page comes up rather than on each keystroke.
    OnPageShown(parameters->parentWidget(), [this] { RefreshParameters(); });

    QVBoxLayout *data = nullptr;
    DBGridEh1 = AddDataPage(&data);
    btnExportToMockup = new QPushButton(EditorTexts::Db::CaptionExportToMockup, data->parentWidget());
    btnExportToMockup->setObjectName(QStringLiteral("btnExportToMockup"));
    data->addWidget(btnExportToMockup, 0, Qt::AlignLeft);
    connect(btnExportToMockup, &QPushButton::clicked, this,
            [this] { RunCommand([this] { btnExportToMockupClick(); }); });

    QVBoxLayout *mockup = AddListPage(QStringLiteral("tbMockup"), EditorTexts::Db::TabMockup, QString());
    mockup->addWidget(new QLabel(EditorTexts::Db::LabelMockupData, mockup->parentWidget()));
    eMockupData = new CodeEditor(mockup->parentWidget());
    eMockupData->setObjectName(QStringLiteral("eMockupData"));
    mockup->addWidget(eMockupData, 1);
    // The binding finds its control by object name, so the name has to be set before this line.
    AddBinding({eMockupData->objectName(), QStringLiteral("MockupData"), EditorBinding::Lines});
}

void TEditorFormDbSelect::OpenTestDataset()
{
    FreeTestDataset();
    // Declared outside the try so that the error message can quote it: the typed text when the
    // expansion fails, the expanded statement when the query fails.
    QString sql = eSQL->Text();
    try {
        sql = Script()->GetVarText(sql, nfaException);
        TConnection *connection = Connection();
        ShowTestDataset(std::unique_ptr<TDataSet>(connection->OpenQuery(nullptr, sql, {}, false)));
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &error) {
        FreeTestDataset();
        ShowErrors(EditorTexts::Db::ErrorPrefix + DbEditorSupport::MessageOf(error) + EditorTexts::Db::OpeningQuery
                   + sql);
        throw EAbort();
    }
}

void TEditorFormDbSelect::RefreshParameters()
{
    RefreshParameterRows(eParameters, eSQL);
}

void TEditorFormDbSelect::btnExportToMockupClick()
{
    // Clearing comes before the check, so a missing or inactive dataset leaves the box empty
    // instead of showing an older export.
    eMockupData->SetText(QString());
    TDataSet *dataSet = DBGridEh1->DataSet();
    if (!dataSet || !dataSet->Active())
        return;
    QStringList lines;
    QStringList names;
    for (int i = 0; i < dataSet->FieldCount(); ++i)
        names.append(dataSet->Fields(i)->FieldName());
    lines.append(names.join(u';'));
    // Walks the grid's own dataset, which therefore ends up past its last record. Fields ID and
    // NAME with records 1, A and 2, B give the three lines "ID;NAME", "1;A" and "2;B"; an empty
    // dataset gives the first line alone.
    for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) {
        QStringList values;
        for (int i = 0; i < dataSet->FieldCount(); ++i)
            values.append(dataSet->Fields(i)->AsString());
        lines.append(values.join(u';'));
    }
    eMockupData->SetText(lines.join(u'\n'));
}
