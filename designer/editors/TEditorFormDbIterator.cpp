/*
 * Runs the test of an iterating action: the button calls the derived OpenTestDataset, which hands
 * its dataset to ShowTestDataset, and then the data page is shown. This class owns the dataset
 * while the grid only points to it, so the grid is detached before the dataset is freed.
 */
#include "designer/editors/TEditorFormDbIterator.h"

#include "actions/TDbIteratorAction.h"
#include "core/gui/CommandGuard.h"
#include "designer/editors/DataSetGrid.h"
#include "designer/editors/EditorTexts.h"
#include "platform/data/TDataSet.h"

#include <QPushButton>

TEditorFormDbIterator::TEditorFormDbIterator(QWidget *parent)
    : DbEditFrame(parent)
{
    AddDatabaseList();
}

// FDataset is a member, so it is destroyed before the QWidget base deletes child widgets.
TEditorFormDbIterator::~TEditorFormDbIterator()
{
    // The grid reads the dataset: it lets go first.
    if (DBGridEh1)
        DBGridEh1->SetDataSet(nullptr);
}

void TEditorFormDbIterator::SaveToAction()
{
    DbEditFrame::SaveToAction();
    // Reset only after the base has saved.
    if (auto *action = qobject_cast<TDbIteratorAction *>(Action))
        action->ResetDesignTimeDataset();
}

void TEditorFormDbIterator::AddTestButton()
{
    btnTest = new QPushButton(EditorTexts::Db::CaptionTest, Page());
    btnTest->setObjectName(QStringLiteral("btnTest"));
    AddRow(QString(), btnTest);
    connect(btnTest, &QPushButton::clicked, this, [this] { RunCommand([this] { btnTestClick(); }); });
}

void TEditorFormDbIterator::btnTestClick()
{
    // A failure throws EAbort here, so the data page is not brought up.
    OpenTestDataset();
    ShowDataPage();
}

void TEditorFormDbIterator::FreeTestDataset()
{
    if (DBGridEh1)
        DBGridEh1->SetDataSet(nullptr);
    FDataset.reset();
}

void TEditorFormDbIterator::ShowTestDataset(std::unique_ptr<TDataSet> dataSet)
{
    // The assignment frees any earlier dataset, so call FreeTestDataset first to detach the grid.
    // If Open throws, the new dataset stays held here, not yet given to the grid.
    FDataset = std::move(dataSet);
    FDataset->Open();
    DBGridEh1->SetDataSet(FDataset.get());
}
