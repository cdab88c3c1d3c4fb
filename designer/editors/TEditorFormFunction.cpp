/*
 * Shows a function's parameter names in a one-column grid and writes them back to the action.
 * Loading fills the grid and remembers the names by row in FOldParams; saving collects the names
 * that are not blank and hands those that differ from the remembered ones to
 * RenameFunctionParameters. LoadFromAction has to run first, as it supplies the names to compare
 * with.
 */
#include "designer/editors/TEditorFormFunction.h"

#include "actions/TFunctionAction.h"
#include "designer/AppendingStringGrid.h"
#include "designer/editors/EditorTexts.h"
#include "designer/editors/ParameterRenames.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

TEditorFormFunction::TEditorFormFunction(QWidget *parent)
    : TActionEditFrame(parent)
{
    QWidget *page = AddPage(QStringLiteral("tbDetails"), EditorTexts::TabDetails);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(EditorTexts::Flow::SectionParameters), page));
    eParameters = new AppendingStringGrid({EditorTexts::Flow::ColumnParameterName}, page);
    eParameters->setObjectName(QStringLiteral("eParameters"));
    eParameters->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(eParameters, 1);
}

QString TEditorFormFunction::cellText(int row) const
{
    const QTableWidgetItem *cell = eParameters->item(row, 0);
    return cell ? cell->text() : QString();
}

void TEditorFormFunction::LoadFromAction()
{
    TActionEditFrame::LoadFromAction();
    const QStringList names = static_cast<TFunctionAction *>(Action)->Parameters();
    FOldParams.clear();
    QList<QStringList> rows;
    for (const QString &name : names) {
        rows.append({name});
        FOldParams.append(name);
    }
    // Without parameters the grid still gets one blank row to type in; FOldParams stays empty, so
    // a name typed there counts as new.
    if (rows.isEmpty())
        rows.append({QString()});
    eParameters->SetRows(rows);
}

void TEditorFormFunction::SaveToAction()
{
    TActionEditFrame::SaveToAction();
    auto *function = static_cast<TFunctionAction *>(Action);
    QStringList parameters;
    ParameterRenameList renames;
    for (int row = 0; row < eParameters->rowCount(); ++row) {
        const QString name = cellText(row);
        if (name.isEmpty())
            continue;
        parameters.append(name);
        // Compares by grid row, not by position in parameters: with A and B loaded and A's row
        // blanked, B is still compared with B and no rename is recorded.
        if (row < FOldParams.size() && name != FOldParams.at(row))
            renames.append({FOldParams.at(row), name});
    }
    function->SetParameters(parameters);
    RenameFunctionParameters(function->GetProject(), function->objectName(), renames);
}
