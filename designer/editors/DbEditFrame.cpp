/*
 * Builds the controls that database editors share and ties them to the connection of the database
 * chosen in eDatabase. A derived editor calls the Add methods to place its controls, which also
 * collect rows for the binding table; loading then fills the controls, and saving writes them
 * back. Two flags keep signals raised during building and loading from starting database work.
 * Table lists, SQL completion and parameter rows ask Connection() when they need it, so
 * AddDatabaseList must have run before any of them is used.
 */
#include "designer/editors/DbEditFrame.h"

#include "core/gui/CodeEditor.h"
#include "core/gui/CommandGuard.h"
#include "core/script/TJuxScriptAction.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"
#include "designer/DesignerUtils.h"
#include "designer/TDataModuleDesigner.h"
#include "designer/TqzValueListEditor.h"
#include "designer/editors/DataSetGrid.h"
#include "designer/editors/DbEditorSupport.h"
#include "designer/editors/EditorTexts.h"
#include "designer/editors/TableNameCombo.h"
#include "connections/TConnection.h"
#include "designer/WaitCursor.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const char *const DatabaseProperty = "Database";
}

DbEditFrame::DbEditFrame(QWidget *parent)
    : TDetailsEditFrame(parent)
{
}

EditorBindings DbEditFrame::Bindings() const
{
    // The inherited rows come first, so the rows collected here are loaded and saved after them.
    return TDetailsEditFrame::Bindings() + m_ownRows;
}

void DbEditFrame::LoadFromAction()
{
    // Filling the list changes its current index and so emits the signal that AddDatabaseList
    // connects; the flag holds eDatabaseChange back meanwhile. It must be cleared on failure too,
    // or later choices by the user would be ignored.
    m_loading = true;
    try {
        TDetailsEditFrame::LoadFromAction();
        // An editor that did not call AddDatabaseList has no list, and its action's Database
        // property is left alone.
        if (eDatabase)
            DbEditorSupport::FillDatabaseList(eDatabase, Script(), Action->property(DatabaseProperty).toString());
    } catch (...) {
        m_loading = false;
        throw;
    }
    m_loading = false;
    // Reached only after a load without an exception, so OnPageShown does no work for an editor
    // whose values never arrived.
    m_loaded = true;
}

void DbEditFrame::SaveToAction()
{
    TDetailsEditFrame::SaveToAction();
    if (eDatabase)
        Action->setProperty(DatabaseProperty, eDatabase->currentText());
}

void DbEditFrame::AddDatabaseList()
{
    AddSection(EditorTexts::Db::SectionDatabase);
    eDatabase = new QComboBox(Page());
    eDatabase->setObjectName(QStringLiteral("eDatabase"));
    AddRow(EditorTexts::Db::LabelDatabase, eDatabase);
    connect(eDatabase, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            eDatabaseChange();
    });
}

QVBoxLayout *DbEditFrame::AddListPage(const QString &name, const QString &caption, const QString &heading)
{
    QWidget *page = AddPage(name, caption);
    auto *layout = new QVBoxLayout(page);
    if (!heading.isEmpty())
        layout->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(heading), page));
    return layout;
}

TqzValueListEditor *DbEditFrame::AddValueList(QVBoxLayout *layout, const QString &name, const QString &keyTitle,
                                              const QString &valueTitle, const QString &property, bool popup)
{
    auto *grid = new TqzValueListEditor(layout->parentWidget());
    grid->setObjectName(name);
    grid->SetTitles(keyTitle, valueTitle);
    layout->addWidget(grid, 1);
    // The grid's object name is the key by which the binding finds it, so both use the same text.
    // With an empty property the grid gets no row, and its contents are up to the derived editor.
    if (!property.isEmpty())
        m_ownRows.append({name, property, EditorBinding::NameValues, false});
    if (popup) {
        connect(grid, &TqzValueListEditor::OnCreateEditor, this,
                [](TqzValueListEditor *sender) { GetEditorsPopup().Attach(sender->EditList()); });
    }
    return grid;
}

DataSetGrid *DbEditFrame::AddDataPage(QVBoxLayout **layout)
{
    QVBoxLayout *pageLayout = AddListPage(QStringLiteral("tbData"), EditorTexts::Db::TabData, QString());
    auto *grid = new DataSetGrid(pageLayout->parentWidget());
    grid->setObjectName(QStringLiteral("DBGridEh1"));
    pageLayout->addWidget(grid, 1);
    if (layout)
        *layout = pageLayout;
    return grid;
}

void DbEditFrame::ShowDataPage()
{
    // Finds the page by the name AddDataPage gives it; without such a page the current one stays.
    if (QWidget *page = PageControl1->findChild<QWidget *>(QStringLiteral("tbData")))
        PageControl1->setCurrentWidget(page);
}

// Looks the database up afresh on each call, so the result follows the current choice. It raises
// when there is no usable connection, and callers must expect that.
TConnection *DbEditFrame::Connection() const
{
    return DbEditorSupport::OpenConnection(Script(), eDatabase->currentText());
}

void DbEditFrame::ShowErrors(const QString &text)
{
    DbEditorSupport::ShowErrors(this, text);
}

TableNameCombo *DbEditFrame::AddTableNameList(bool editable, bool withQuote)
{
    auto *list = new TableNameCombo(editable, Page());
    list->OnDropDown = [this, list, withQuote] { FillTableList(list, withQuote); };
    return list;
}

void DbEditFrame::FillTableList(TableNameCombo *list, bool withQuote)
{
    // Emptied before anything can fail, so tables of a formerly chosen database are not offered
    // for the new one.
    list->SetTables({});
    if (eDatabase->currentText().isEmpty())
        return;
    try {
        // Lives inside the try block, so it is destroyed before the handler shows the error.
        const WaitCursor hourglass;
        QStringList tables;
        Connection()->GetTables(tables, withQuote);
        list->SetTables(tables);
    } catch (const std::exception &error) {
        ShowErrors(EditorTexts::Db::CannotGetTables + DbEditorSupport::MessageOf(error));
    }
}

CodeEditor *DbEditFrame::AddSqlBox()
{
    auto *box = new CodeEditor(Page());
    box->setObjectName(QStringLiteral("eSQL"));
    box->SetHighlighting(CodeEditor::Sql);
    box->setMinimumHeight(160);
    AddRow(QString(), box, {box->objectName(), QStringLiteral("SQL"), EditorBinding::Text, true});
    // Completion gets a function rather than a connection, so a database chosen later is used
    // without attaching again.
    AttachSqlCompletion(box, [this] { return Connection(); });
    return box;
}

void DbEditFrame::RefreshParameterRows(TqzValueListEditor *rows, const CodeEditor *sql)
{
    TPrettyParams parameters;
    try {
        const QString statement = Script()->GetVarText(sql->Text(), nfaException);
        Connection()->ProcessParameters(statement, parameters);
    } catch (const EAbort &) {
        // An abort passes through without a message; the handler below would otherwise show it as
        // an error.
        throw;
    } catch (const std::exception &error) {
        ShowErrors(EditorTexts::Db::ErrorPrefix + DbEditorSupport::MessageOf(error) + EditorTexts::Db::GettingParams);
        // The rows have not been touched yet, so the abort leaves them whole and also stops the
        // command that asked for the refresh.
        throw EAbort();
    }
    QStringList names;
    for (const TPrettyParam &parameter : std::as_const(parameters))
        names.append(parameter.ParamName);
    // The old lines must be read before the keys are replaced. With rows id=5 and city=Rome and a
    // statement now using id and year, id gets its 5 back and city goes.
    const QStringList saved = ExtractValueListStrings(rows);
    AddValueListKeys(names, rows);
    RestoreValueListValues(saved, rows);
}

void DbEditFrame::OnPageShown(QWidget *page, std::function<void()> work)
{
    // The tab widget also reports page changes while pages are being added or values loaded, and
    // the two flags filter those out. The page is compared by pointer, so its position among the
    // tabs does not matter.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this, page, work = std::move(work)] {
        if (m_loaded && !m_loading && PageControl1->currentWidget() == page)
            RunCommand(work);
    });
}
