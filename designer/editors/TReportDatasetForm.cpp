/*
 * Builds a two-page dialog in code: one page takes a name, a database and SQL, the other shows the
 * rows the SQL returns. The constructor creates the pages and buttons, then FormCreate attaches
 * the popup and completion to the finished SQL box. Test runs the expanded SQL through the project
 * of Action and keeps the result in FDataset. The grid only points at that dataset, so it is
 * detached before the dataset is replaced or destroyed. OK checks the name and the database and
 * does not run the SQL.
 */
#include "designer/editors/TReportDatasetForm.h"

#include "actions/TReportAction.h"
#include "connections/TConnection.h"
#include "core/gui/CodeEditor.h"
#include "core/gui/CommandGuard.h"
#include "core/script/TJuxtornScript.h"
#include "designer/DesignerUtils.h"
#include "designer/TDataModuleDesigner.h"
#include "designer/WaitCursor.h"
#include "designer/editors/DataSetGrid.h"
#include "designer/editors/DbEditorSupport.h"
#include "designer/editors/DefineValueChecks.h"
#include "designer/editors/EditorTexts.h"
#include "platform/data/TDataSet.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace EditorTexts::Report;

namespace {

QLabel *Heading(const QString &text, QWidget *parent)
{
    return new QLabel(QStringLiteral("<b>%1</b>").arg(text), parent);
}

} // namespace

TReportDatasetForm::TReportDatasetForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ReportDatasetForm"));
    setWindowTitle(QString());
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    createDatasetPage();
    createDataPage();

    auto *buttons = new QDialogButtonBox(this);
    btnOk = buttons->addButton(CaptionOK, QDialogButtonBox::AcceptRole);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = buttons->addButton(CaptionCancel, QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Accepting goes to btnOkClick and not straight to QDialog::accept, so the dialog closes only
    // when the checks there let control reach accept().
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { RunCommand([this] { btnOkClick(); }); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(buttons);
    resize(560, 420);
    // Comes after both page builders because it uses eSQL, which createDatasetPage creates.
    FormCreate();
}

// FDataset is a member and is destroyed before the QWidget base deletes its child widgets. Without
// the detaching here, the grid would outlive the dataset it points at.
TReportDatasetForm::~TReportDatasetForm()
{
    // The grid's model reads the dataset; let it go first.
    DBGrid1->SetDataSet(nullptr);
}

void TReportDatasetForm::createDatasetPage()
{
    tbDataset = new QWidget(PageControl1);
    tbDataset->setObjectName(QStringLiteral("tbDataset"));
    PageControl1->addTab(tbDataset, TabDataset);
    auto *grid = new QGridLayout(tbDataset);
    // Spare width goes to column 1, the input fields, while the labels in column 0 keep their
    // natural width. Further down, row 4 takes the spare height in the same way, so the SQL box
    // grows with the dialog.
    grid->setColumnStretch(1, 1);

    grid->addWidget(Heading(SectionDatabase, tbDataset), 0, 0, 1, 2);
    eName = new QLineEdit(tbDataset);
    eName->setObjectName(QStringLiteral("eName"));
    grid->addWidget(new QLabel(LabelName, tbDataset), 1, 0);
    grid->addWidget(eName, 1, 1);
    eDatabase = new QComboBox(tbDataset);
    eDatabase->setObjectName(QStringLiteral("eDatabase"));
    grid->addWidget(new QLabel(LabelDatabase, tbDataset), 2, 0);
    grid->addWidget(eDatabase, 2, 1);

    grid->addWidget(Heading(SectionSQL, tbDataset), 3, 0, 1, 2);
    eSQL = new CodeEditor(tbDataset);
    eSQL->setObjectName(QStringLiteral("eSQL"));
    eSQL->SetHighlighting(CodeEditor::Sql);
    eSQL->setMinimumHeight(160);
    grid->addWidget(eSQL, 4, 0, 1, 2);
    grid->setRowStretch(4, 1);
    btnTest = new QPushButton(CaptionTest, tbDataset);
    btnTest->setObjectName(QStringLiteral("btnTest"));
    grid->addWidget(btnTest, 5, 0, Qt::AlignLeft);
    connect(btnTest, &QPushButton::clicked, this, [this] { RunCommand([this] { btnTestClick(); }); });
}

void TReportDatasetForm::createDataPage()
{
    tbData = new QWidget(PageControl1);
    tbData->setObjectName(QStringLiteral("tbData"));
    PageControl1->addTab(tbData, TabData);
    auto *layout = new QVBoxLayout(tbData);
    layout->addWidget(Heading(SectionData, tbData));
    DBGrid1 = new DataSetGrid(tbData);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    layout->addWidget(DBGrid1, 1);
}

void TReportDatasetForm::FormCreate()
{
    GetEditorsPopup().Attach(eSQL);
    // The lambda reads Action and the chosen database each time it is called, not now: Action is
    // still null during construction, and the user may pick another database later. It answers
    // null while either is missing.
    AttachSqlCompletion(eSQL, [this]() -> TConnection * {
        if (!Action || eDatabase->currentText().isEmpty())
            return nullptr;
        return DbEditorSupport::OpenConnection(Action->GetProject(), eDatabase->currentText());
    });
}

void TReportDatasetForm::GetVariables(QStringList &List, TVariableTypes AType, bool WithSeparators)
{
    ActionScriptVariables(Action, List, AType, WithSeparators);
}

void TReportDatasetForm::btnOkClick()
{
    // The name is checked before the database, so with both blank the name is the one reported.
    CheckEmptyEdit(eName, EnterName);
    CheckEmptyCombo(eDatabase, SelectDatabase);
    accept();
}

void TReportDatasetForm::btnTestClick()
{
    TJuxtornScript *script = Action ? Action->GetProject() : nullptr;
    TConnection *connection = DbEditorSupport::OpenConnection(script, eDatabase->currentText());
    // The grid lets go before reset() frees the dataset it shows. As this comes before the new
    // query, a test that fails from here on leaves the grid empty instead of showing the rows of
    // an earlier SQL.
    DBGrid1->SetDataSet(nullptr);
    FDataset.reset();
    const WaitCursor hourglass;
    // A local owner holds the new dataset until it is open. If Open() throws, the dataset is freed
    // and FDataset stays null.
    std::unique_ptr<TDataSet> dataset(
        connection->OpenQuery(nullptr, script->GetVarText(eSQL->Text(), nfaException), {}, false));
    dataset->Open();
    // Ownership moves to FDataset first, and the grid then gets the plain pointer. The page is
    // switched last, so an exception in any step above leaves the current page in front.
    FDataset = std::move(dataset);
    DBGrid1->SetDataSet(FDataset.get());
    PageControl1->setCurrentWidget(tbData);
}
