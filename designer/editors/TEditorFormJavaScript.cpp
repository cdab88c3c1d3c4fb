/*
 * Edits a script and the list of files it includes, on two pages. The script travels through the
 * binding that Bindings adds, while the include list is copied by hand in LoadFromAction and
 * SaveToAction. Column 0 of the include grid holds the file names and column 1 a browse button for
 * each row. Since rows can be added while the editor is open, addEditButtons runs on every
 * insertion as well as after a load.
 */
#include "designer/editors/TEditorFormJavaScript.h"

#include "actions/TJavaScriptAction.h"
#include "core/gui/CodeEditor.h"
#include "core/gui/FileDialogs.h"
#include "designer/AppendingStringGrid.h"
#include "designer/TDataModuleDesigner.h"
#include "designer/editors/EditorTexts.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The column of the rows' "..." buttons, after the file name.
constexpr int ButtonColumn = 1;

// The file names' in-place editors offer the editor popup.
class IncludeCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor)
            GetEditorsPopup().Attach(editor);
        return editor;
    }
};

} // namespace

TEditorFormJavaScript::TEditorFormJavaScript(QWidget *parent)
    : TActionEditFrame(parent)
{
    using namespace EditorTexts::Flow;
    QWidget *scriptPage = AddPage(QStringLiteral("tbScript"), TabScript);
    auto *scriptLayout = new QVBoxLayout(scriptPage);
    scriptLayout->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(SectionScript), scriptPage));
    eScript = new CodeEditor(scriptPage);
    eScript->setObjectName(QStringLiteral("eScript"));
    eScript->SetHighlighting(CodeEditor::JavaScript);
    eScript->SetLineNumbers(true);
    scriptLayout->addWidget(eScript, 1);

    QWidget *includePage = AddPage(QStringLiteral("tbInclude"), TabInclude);
    auto *includeLayout = new QVBoxLayout(includePage);
    includeLayout->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(SectionIncludeFiles), includePage));
    eInclude = new AppendingStringGrid({QString(), QString()}, includePage);
    eInclude->setObjectName(QStringLiteral("eInclude"));
    // Set for the file name column only and owned by the grid, since a view does not take
    // ownership of its delegates.
    eInclude->setItemDelegateForColumn(0, new IncludeCellDelegate(eInclude));
    eInclude->horizontalHeader()->hide();
    eInclude->horizontalHeader()->setStretchLastSection(false);
    eInclude->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    eInclude->horizontalHeader()->setSectionResizeMode(ButtonColumn, QHeaderView::ResizeToContents);
    includeLayout->addWidget(eInclude, 1);
    // Gives rows appended later their button too.
    connect(eInclude->model(), &QAbstractItemModel::rowsInserted, this, [this] { addEditButtons(); });
}

EditorBindings TEditorFormJavaScript::Bindings() const
{
    // Extends the base list instead of replacing it, so the base class's own bindings keep
    // working.
    return TActionEditFrame::Bindings()
           + EditorBindings{{QStringLiteral("eScript"), QStringLiteral("Script"), EditorBinding::Lines, true}};
}

void TEditorFormJavaScript::LoadFromAction()
{
    TActionEditFrame::LoadFromAction();
    QList<QStringList> rows;
    for (const QString &file : std::as_const(static_cast<TJavaScriptAction *>(Action)->Include))
        rows.append({file, QString()});
    // An empty list still shows one blank row, which SaveToAction skips, so opening and saving
    // adds no file.
    if (rows.isEmpty())
        rows.append({QString(), QString()});
    eInclude->SetRows(rows);
    // Covers a load that inserts no rows and so sends no rowsInserted; rows that already have a
    // button are passed over.
    addEditButtons();
}

void TEditorFormJavaScript::SaveToAction()
{
    TActionEditFrame::SaveToAction();
    QStringList files;
    for (int row = 0; row < eInclude->rowCount(); ++row) {
        const QTableWidgetItem *cell = eInclude->item(row, 0);
        // A cell never filled has no item at all, so null counts as blank here.
        if (cell && !cell->text().isEmpty())
            files.append(cell->text());
    }
    static_cast<TJavaScriptAction *>(Action)->Include = files;
}

void TEditorFormJavaScript::addEditButtons()
{
    for (int row = 0; row < eInclude->rowCount(); ++row) {
        // This method runs repeatedly over the whole grid; without the check each run would
        // replace the existing buttons.
        if (eInclude->cellWidget(row, ButtonColumn))
            continue;
        auto *button = new QToolButton(eInclude);
        button->setText(EditorTexts::Browse);
        eInclude->setCellWidget(row, ButtonColumn, button);
        // Looks up the button's row at the time of the click, because a row number stored now
        // would go stale: a button made in row 3 sits in row 2 once a row above it is removed.
        connect(button, &QToolButton::clicked, this, [this, button] {
            for (int at = 0; at < eInclude->rowCount(); ++at) {
                if (eInclude->cellWidget(at, ButtonColumn) == button)
                    eIncludeEditButtonClick(at);
            }
        });
    }
}

void TEditorFormJavaScript::eIncludeEditButtonClick(int row)
{
    QTableWidgetItem *cell = eInclude->item(row, 0);
    const QString current = cell ? cell->text() : QString();
    // The dialog starts in the folder of the current file, "lib" for "lib/util.js"; a blank row
    // passes no folder.
    const QString folder = current.isEmpty() ? QString() : QFileInfo(current).path();
    const QString file = CurrentFileDialogs().OpenFileName(
        this, QString(), folder, EditorTexts::Flow::JavaScriptFilesFilter.section(u'|', 0, 0));
    // A cancelled dialog leaves the row as it was.
    if (file.isEmpty())
        return;
    // The grid creates no item for an untouched cell, so one is made here; setItem hands its
    // ownership to the grid.
    if (!cell) {
        cell = new QTableWidgetItem;
        eInclude->setItem(row, 0, cell);
    }
    cell->setText(file);
}
