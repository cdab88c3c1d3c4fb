/*
 * Lists one trigger's runs and keeps the log memo in step with the current row. TriggerName must
 * be set before the first show, because showEvent builds the title from it and loads the list.
 * Each reload goes through LoadList, which selects the first run; the change of current item then
 * makes ShowSelectedLog fetch that run's log. The search relies on the same chain: it selects a
 * run and at once searches the memo that this filled. FStopSearch is shared by the walk through
 * the runs and by the handlers that end it, which run while the walk processes events.
 */
#include "console/TExecutionHistoryForm.h"

#include "console/ConsoleTexts.h"
#include "console/HistoryLogText.h"
#include "console/HistoryQueries.h"
#include "console/TCompareForm.h"
#include "core/files/FileUtils.h"
#include "core/gui/CommandGuard.h"
#include "core/gui/FileDialogs.h"
#include "core/gui/FormPlacement.h"
#include "core/support/Exception.h"
#include "core/support/Notifier.h"
#include "core/values/DateTimeFormat.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QShortcut>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The column order is shared by the header labels, the width table and the cells filled in
// LoadList, so a new column has to be added in all of them.
enum RunColumn { ColStatus, ColNote, ColStarted, ColFinished, ColLines };
// The run's id is stored under this role in the ColStatus cell, which is where DisplayedLogOf
// looks for it.
constexpr int IdRole = Qt::UserRole;

QString IniFileName()
{
    return ProductDataPath() + ConsoleTexts::IniFileName;
}

// An absent time gives an empty cell rather than a default date.
QString DateTimeText(const std::optional<double> &value)
{
    return value ? DateTimeFormat::dateTimeToText(*value) : QString();
}

} // namespace

// Builds the window without querying anything: the history reference is only stored, and it must
// outlive the window. The first query waits for showEvent, when TriggerName is known.
TExecutionHistoryForm::TExecutionHistoryForm(HistoryQueries &History, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_history(History)
{
    setObjectName(QStringLiteral("TExecutionHistoryForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Comes first because the toolbar below looks the actions up by name and would get null
    // pointers.
    CreateActions();

    listExecutions = new QTreeWidget;
    listExecutions->setObjectName(QStringLiteral("listExecutions"));
    listExecutions->setRootIsDecorated(false);
    listExecutions->setUniformRowHeights(true);
    listExecutions->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listExecutions->setSelectionBehavior(QAbstractItemView::SelectRows);
    listExecutions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listExecutions->setHeaderLabels(ConsoleTexts::RunColumns);
    // One width per RunColumn value in enum order, so 300 belongs to ColNote and 60 to ColLines.
    const int widths[] = {70, 300, 170, 170, 60};
    for (int column = 0; column < int(std::size(widths)); ++column)
        listExecutions->header()->resizeSection(column, widths[column]);
    listExecutions->headerItem()->setTextAlignment(ColLines, Qt::AlignRight | Qt::AlignVCenter);

    eLog = new QPlainTextEdit;
    eLog->setObjectName(QStringLiteral("eLog"));
    eLog->setReadOnly(true);
    eLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    eLog->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    auto *splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(listExecutions);
    splitter->addWidget(eLog);
    // Index 1 is the log, so extra height goes to it and not to the list.
    splitter->setStretchFactor(1, 1);

    auto *toolbar = new QToolBar;
    toolbar->setObjectName(QStringLiteral("ToolBar"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const char *name : {"acRefresh", "acDeleteHistory", "acShowSuccessful", "acShowErrors", "acSearch",
                             "acExport", "acCompare"})
        toolbar->addAction(Action(QLatin1String(name)));
    toolbar->addWidget(new QLabel(ConsoleTexts::LimitTo));
    m_limit = new QComboBox;
    m_limit->setObjectName(QStringLiteral("cbLimit"));
    m_limit->addItems(ConsoleTexts::Limits);
    m_limit->setCurrentIndex(0);
    toolbar->addWidget(m_limit);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(splitter, 1);
    layout->addWidget(CreateSearchPanel());
    resize(820, 560);

    // The current item decides which log is shown, not the selection, so several runs can be
    // selected for a comparison while one log stays visible.
    connect(listExecutions, &QTreeWidget::currentItemChanged, this,
            [this] { RunCommand([this] { ShowSelectedLog(); }); });
    // Connected after the combo box was filled and set to its first entry; connected earlier,
    // those steps would already start a query, before TriggerName is set.
    connect(m_limit, &QComboBox::currentIndexChanged, this, [this] { RunCommand([this] { LoadList(); }); });
}

TExecutionHistoryForm::~TExecutionHistoryForm() = default;

// Creates the actions from one table and files them in m_actions under their object names, which
// are the keys Action expects.
void TExecutionHistoryForm::CreateActions()
{
    struct Entry
    {
        const char *name;
        QString caption;
        void (TExecutionHistoryForm::*command)();
    };
    // Both filter commands simply run LoadList. A checkable action changes its state before it
    // emits triggered, so LoadList already reads the new setting.
    const Entry entries[] = {
        {"acRefresh", ConsoleTexts::Refresh, &TExecutionHistoryForm::LoadList},
        {"acDeleteHistory", ConsoleTexts::DeleteHistory, &TExecutionHistoryForm::DeleteHistory},
        {"acShowSuccessful", ConsoleTexts::ShowSuccessful, &TExecutionHistoryForm::LoadList},
        {"acShowErrors", ConsoleTexts::ShowErrors, &TExecutionHistoryForm::LoadList},
        {"acSearch", ConsoleTexts::SearchCommand, &TExecutionHistoryForm::ShowSearch},
        {"acExport", ConsoleTexts::Export, &TExecutionHistoryForm::Export},
        {"acCompare", ConsoleTexts::CompareCommand, &TExecutionHistoryForm::Compare},
    };
    for (const Entry &entry : entries) {
        auto *action = new QAction(entry.caption, this);
        action->setObjectName(QLatin1String(entry.name));
        // Copied out of the table because the lambda outlives this local array.
        const auto command = entry.command;
        connect(action, &QAction::triggered, this,
                [this, command] { RunCommand([this, command] { (this->*command)(); }); });
        m_actions[action->objectName()] = action;
    }
    // Both kinds of run are shown at first.
    for (const char *name : {"acShowSuccessful", "acShowErrors"}) {
        Action(QLatin1String(name))->setCheckable(true);
        Action(QLatin1String(name))->setChecked(true);
    }
    Action("acSearch")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    Action("acSearch")->setShortcutContext(Qt::WindowShortcut);
    // Attaches the action to the window itself too, so that Ctrl+F does not depend on the toolbar.
    addAction(Action("acSearch"));
}

// Gives null for an unknown name; the callers here use the result unchecked, so the names must
// match the table in CreateActions.
QAction *TExecutionHistoryForm::Action(const QString &ObjectName) const
{
    const auto found = m_actions.find(ObjectName);
    return found == m_actions.end() ? nullptr : found->second;
}

QWidget *TExecutionHistoryForm::CreateSearchPanel()
{
    m_searchPanel = new QWidget;
    m_searchPanel->setObjectName(QStringLiteral("pSearch"));
    eSearch = new QLineEdit;
    eSearch->setObjectName(QStringLiteral("eSearch"));
    m_allHistory = new QCheckBox(ConsoleTexts::AllHistory);
    m_allHistory->setObjectName(QStringLiteral("cbAllHistory"));
    auto *search = new QToolButton;
    search->setObjectName(QStringLiteral("btnSearch"));
    search->setText(QStringLiteral("\u2192"));
    auto *close = new QToolButton;
    close->setObjectName(QStringLiteral("btnCloseSearch"));
    close->setText(QStringLiteral("\u00d7"));
    auto *layout = new QHBoxLayout(m_searchPanel);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(new QLabel(ConsoleTexts::Search));
    layout->addWidget(eSearch, 1);
    layout->addWidget(m_allHistory);
    layout->addWidget(search);
    layout->addWidget(close);
    // An explicit hide keeps the panel hidden when the window is shown; without it the panel would
    // appear together with its parent.
    m_searchPanel->hide();

    // Enter starts over from the beginning, while the button and F3 continue from the current
    // selection.
    connect(eSearch, &QLineEdit::returnPressed, this, [this] { RunCommand([this] { SearchFromStart(); }); });
    connect(search, &QToolButton::clicked, this, [this] { RunCommand([this] { SearchNext(); }); });
    connect(close, &QToolButton::clicked, this, &TExecutionHistoryForm::HideSearch);
    auto *next = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(next, &QShortcut::activated, this, [this] { RunCommand([this] { SearchNext(); }); });
    // Escape anywhere in the window, also while a walk lets events flow.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &TExecutionHistoryForm::HideSearch);
    eSearch->installEventFilter(this);
    return m_searchPanel;
}

// Takes Escape before the search box handles it; returning true ends the event there. Other keys
// and other objects go on to the base class.
bool TExecutionHistoryForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == eSearch && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        HideSearch();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// --- The runs -------------------------------------------------------------------

int TExecutionHistoryForm::Limit() const
{
    return m_limit->currentText().toInt();
}

// Reads the filters and the limit from the controls at each call, so a change of any of them only
// has to call this again.
void TExecutionHistoryForm::LoadList()
{
    // Clearing deletes the items, so an item pointer taken before LoadList must not be used after
    // it. If the query throws, list and log stay empty.
    listExecutions->clear();
    eLog->clear();
    const QList<HistoryRun> runs = m_history.GetTriggerHistory(
        TriggerName, Limit(), Action("acShowSuccessful")->isChecked(), Action("acShowErrors")->isChecked());
    QList<QTreeWidgetItem *> items;
    items.reserve(runs.size());
    for (const HistoryRun &run : runs) {
        auto *item = new QTreeWidgetItem;
        item->setText(ColStatus, HistoryQueries::StatusText(run.Status));
        item->setText(ColNote, run.TriggerNote);
        item->setText(ColStarted, DateTimeText(run.Started));
        item->setText(ColFinished, DateTimeText(run.Finished));
        // A run without a line count shows an empty cell, which differs from a count of 0.
        item->setText(ColLines, run.LogCount ? QString::number(*run.LogCount) : QString());
        item->setTextAlignment(ColLines, Qt::AlignRight | Qt::AlignVCenter);
        item->setData(ColStatus, IdRole, run.Id);
        items += item;
    }
    // The tree takes ownership of the items here and gets them in one step instead of row by row.
    listExecutions->addTopLevelItems(items);
    if (!items.isEmpty())
        SelectRun(0);
}

// A row outside the list is ignored, as topLevelItem gives null for it.
void TExecutionHistoryForm::SelectRun(int Row)
{
    QTreeWidgetItem *item = listExecutions->topLevelItem(Row);
    if (!item)
        return;
    listExecutions->setCurrentItem(item); // shows its log
    listExecutions->scrollToItem(item, QAbstractItemView::PositionAtCenter);
}

// Fetches the log through the history object at each call. The memo, the comparison and the export
// all use this text, so they agree with each other.
QString TExecutionHistoryForm::DisplayedLogOf(const QTreeWidgetItem *Item)
{
    return HistoryLogText(m_history.OpenLogById(Item->data(ColStatus, IdRole).toLongLong()));
}

void TExecutionHistoryForm::ShowSelectedLog()
{
    const QTreeWidgetItem *item = listExecutions->currentItem();
    eLog->setPlainText(item ? DisplayedLogOf(item) : QString());
}

// Goes through the rows from top to bottom because QTreeWidget promises no order for
// selectedItems; Compare needs the upper run first.
QList<QTreeWidgetItem *> TExecutionHistoryForm::SelectedInListOrder() const
{
    QList<QTreeWidgetItem *> selected;
    for (int row = 0; row < listExecutions->topLevelItemCount(); ++row) {
        if (listExecutions->topLevelItem(row)->isSelected())
            selected += listExecutions->topLevelItem(row);
    }
    return selected;
}

void TExecutionHistoryForm::DeleteHistory()
{
    if (!YesNoMsg(ConsoleTexts::DeleteHistoryQuestion))
        return;
    // Passes the trigger's name only, so neither the selected rows nor the filters narrow what is
    // deleted.
    m_history.DeleteHistory(TriggerName);
    LoadList();
}

void TExecutionHistoryForm::Compare()
{
    const QList<QTreeWidgetItem *> selected = SelectedInListOrder();
    // One or three selected runs end in the message; exactly two are needed.
    if (selected.size() != 2) {
        ErrorMsg(ConsoleTexts::SelectTwoItems);
        return;
    }
    TCompareForm form(this);
    form.OpenHistory1(DisplayedLogOf(selected[0]));
    form.OpenHistory2(DisplayedLogOf(selected[1]));
    form.Compare();
    form.exec();
}

void TExecutionHistoryForm::Export()
{
    const QTreeWidgetItem *item = listExecutions->currentItem();
    if (!item)
        return;
    QString fileName =
        CurrentFileDialogs().SaveFileName(this, ConsoleTexts::Export, QString(), ConsoleTexts::TextFilesFilter);
    // An empty name means that the user cancelled the dialog.
    if (fileName.isEmpty())
        return;
    // A name without a suffix gets the text extension: "run" is extended, "run.log" stays as
    // typed.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += ConsoleTexts::TextFileExtension;
    // QSaveFile writes to a temporary file and replaces the target only in commit. A failure
    // before that, also one in fetching the log, leaves an existing file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
    file.write(DisplayedLogOf(item).toUtf8());
    // Errors of the write above surface here too, since commit fails after a failed write.
    if (!file.commit())
        throw Exception(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
}

// --- Search ---------------------------------------------------------------------

void TExecutionHistoryForm::ShowSearch()
{
    m_searchPanel->show();
    eSearch->setFocus();
    eSearch->selectAll();
}

void TExecutionHistoryForm::HideSearch()
{
    // Harmless when no walk is running, as SearchRuns resets the flag at its start.
    FStopSearch = true;
    m_searchPanel->hide();
}

// Looks for the text without regard to case and selects it. The selection also stores the place to
// go on from: a match for "err" at 10 selects 10 to 13, and SearchNext then starts at 13. False
// means an empty search text or no match, and the old selection stays.
bool TExecutionHistoryForm::FindInLog(int From)
{
    const QString what = eSearch->text();
    if (what.isEmpty())
        return false;
    const qsizetype found = eLog->toPlainText().indexOf(what, From, Qt::CaseInsensitive);
    if (found < 0)
        return false;
    QTextCursor cursor = eLog->textCursor();
    cursor.setPosition(int(found));
    cursor.setPosition(int(found + what.size()), QTextCursor::KeepAnchor);
    eLog->setTextCursor(cursor);
    eLog->ensureCursorVisible();
    return true;
}

void TExecutionHistoryForm::SearchFromStart()
{
    if (m_allHistory->isChecked())
        SearchRuns(0, 0);
    else
        FindInLog(0);
}

void TExecutionHistoryForm::SearchNext()
{
    const int from = eLog->textCursor().selectionEnd();
    if (m_allHistory->isChecked()) {
        // Without a current item the index is -1, which qMax turns into the first row.
        SearchRuns(qMax(listExecutions->indexOfTopLevelItem(listExecutions->currentItem()), 0), from);
        return;
    }
    // In a single log the search wraps round to its start; the walk through all runs stops at the
    // last one.
    if (!FindInLog(from))
        FindInLog(0);
}

void TExecutionHistoryForm::SearchRuns(int Row, int From)
{
    if (eSearch->text().isEmpty())
        return;
    // Clears what an earlier HideSearch left behind; otherwise the walk would end after its first
    // run without a match.
    FStopSearch = false;
    for (int row = Row; row < listExecutions->topLevelItemCount(); ++row) {
        // Selecting fills the memo before the call returns, so FindInLog sees this run's log. The
        // run already shown is not selected again, which saves fetching its log and keeps the text
        // in place.
        if (listExecutions->indexOfTopLevelItem(listExecutions->currentItem()) != row)
            SelectRun(row);
        // Only the first row starts at From: with Row 2 and From 40, row 2 is searched from 40 and
        // row 3 from 0.
        if (FindInLog(row == Row ? From : 0))
            return;
        // Escape arrives here.
        QApplication::processEvents();
        if (FStopSearch)
            return;
    }
}

// --- Showing and closing ----------------------------------------------------------

void TExecutionHistoryForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_placed)
        return;
    // Set before the work below, so title, placement and first load happen once per window.
    m_placed = true;
    setWindowTitle(ConsoleTexts::HistoryCaption.arg(TriggerName));
    ReadFormPlacement(this, IniFileName());
    RunCommand([this] { LoadList(); });
}

void TExecutionHistoryForm::closeEvent(QCloseEvent *event)
{
    // The window can be closed while a walk processes events; the flag makes the walk return
    // instead of selecting further runs.
    FStopSearch = true;
    WriteFormPlacement(this, IniFileName());
    QWidget::closeEvent(event);
}
