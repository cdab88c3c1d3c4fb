/*
 * Splits two log texts into lines, makes one hash per line, lets the difference engine compare the
 * hashes and shows the outcome in one grid. Loading a side drops the result of an earlier
 * comparison and lists the plain lines. Compare then hashes both sides again and replaces that
 * listing only when the engine finishes its run. A hash belongs to the line at the same position,
 * so the lines and hashes of a side have to be replaced together. The two shortcut actions take a
 * row from the model and leave it to SelectRow to decide whether the view has to move.
 */
#include "console/TCompareForm.h"

#include "console/CompareGridDelegate.h"
#include "console/CompareGridModel.h"
#include "console/ConsoleTexts.h"
#include "console/HashLine.h"
#include "console/HistoryLogText.h"
#include "console/TDiff.h"
#include "core/gui/CommandGuard.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int NumberColumnWidth = 40;

// The hourglass for the life of the object, whatever ends the work.
class WaitCursor
{
public:
    // Qt stacks override cursors, so one push needs exactly one pop. A copy would pop a second
    // time, which is why copying is deleted. The destructor also runs when the engine throws.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

TCompareForm::TCompareForm(QWidget *parent)
    : QDialog(parent)
    , Diff(new TDiff(this))
{
    setObjectName(QStringLiteral("TCompareForm"));
    setWindowTitle(ConsoleTexts::CompareCaption);
    setFont(QFont(QStringLiteral("Arial"), 9));
    // The user interface stays responsive during a long comparison.
    Diff->SetMessagePump([] { QCoreApplication::processEvents(); });

    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedHeight(23);
    lblFile1 = new QLabel(ConsoleTexts::History1);
    lblFile1->setObjectName(QStringLiteral("lblFile1"));
    lblFile2 = new QLabel(ConsoleTexts::History2);
    lblFile2->setObjectName(QStringLiteral("lblFile2"));
    auto *panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    panelLayout->addWidget(lblFile1, 1);
    panelLayout->addWidget(lblFile2, 1);

    m_model = new CompareGridModel(this);
    m_grid = new QTableView;
    m_grid->setObjectName(QStringLiteral("ResultGrid"));
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new CompareGridDelegate(m_grid));
    QFont gridFont(QStringLiteral("Courier New"), 9);
    // The hint lets Qt fall back to another fixed-width font where Courier New is absent.
    gridFont.setStyleHint(QFont::TypeWriter);
    m_grid->setFont(gridFont);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(17);
    m_grid->setShowGrid(false);
    m_grid->setWordWrap(false);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *status = new QStatusBar;
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel;
        label->setFixedWidth(100);
        // The position in m_panels is the panel number that RunComparison and StatusPanel use.
        m_panels += label;
        status->addWidget(label);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel);
    layout->addWidget(m_grid, 1);
    layout->addWidget(status);
    resize(900, 600);

    acNext = new QAction(this);
    acNext->setObjectName(QStringLiteral("acNext"));
    acNext->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(acNext, &QAction::triggered, this, &TCompareForm::NextChange);
    acPrevious = new QAction(this);
    acPrevious->setObjectName(QStringLiteral("acPrevious"));
    acPrevious->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(acPrevious, &QAction::triggered, this, &TCompareForm::PreviousChange);
    // The actions sit in no menu, so they must be added to the dialog for their shortcuts to work.
    addAction(acNext);
    addAction(acPrevious);
    // The viewport is watched and not the grid, because a scroll bar that appears or goes changes
    // the viewport's width while the grid keeps its size.
    m_grid->viewport()->installEventFilter(this);
    FitColumns();
}

TCompareForm::~TCompareForm() = default;

QAction *TCompareForm::Action(const QString &ObjectName) const
{
    if (ObjectName == acNext->objectName())
        return acNext;
    if (ObjectName == acPrevious->objectName())
        return acPrevious;
    return nullptr;
}

QString TCompareForm::StatusPanel(int Panel) const
{
    // QList::value gives a null pointer for a number outside the list, so such a panel yields an
    // empty text.
    return m_panels.value(Panel) ? m_panels[Panel]->text() : QString();
}

// Keeps the order of the lines and skips none, so a position reported by the engine is also a
// line's position in the log. The engine sees nothing but the hashes: lines with equal hashes
// count as matching.
QList<qint32> TCompareForm::HashesOf(const QStringList &Lines, bool IgnoreCase, bool IgnoreBlanks)
{
    QList<qint32> hashes;
    hashes.reserve(Lines.size());
    for (const QString &line : Lines)
        hashes += HashLine(line, IgnoreCase, IgnoreBlanks);
    return hashes;
}

// --- The two sides ----------------------------------------------------------------

void TCompareForm::ClearResult()
{
    m_model->Clear();
    // While a comparison runs this only asks it to stop; the engine then empties its records at
    // the end of the run.
    Diff->Clear();
    for (QLabel *label : m_panels)
        label->clear();
}

// Side 1 is the first log, any other value the second. The other log keeps its lines, but the
// comparison made from both no longer holds and is cleared too.
void TCompareForm::ResetSide(int Side)
{
    if (Side == 1) {
        source1.clear();
        hashlist1.clear();
        lblFile1->setText(ConsoleTexts::History1);
    } else {
        source2.clear();
        hashlist2.clear();
        lblFile2->setText(ConsoleTexts::History2);
    }
    ClearResult();
}

// The side is emptied before it is filled, which also clears the old rows and counts. The model
// then gets the new lines together with whatever the other side holds, not yet aligned.
void TCompareForm::OpenHistory(int Side, const QString &Log)
{
    ResetSide(Side);
    QStringList &source = Side == 1 ? source1 : source2;
    source = TextLines(Log);
    (Side == 1 ? hashlist1 : hashlist2) = HashesOf(source, IgnoreCase, IgnoreWhiteSpace);
    ShowListing();
}

void TCompareForm::OpenHistory1(const QString &Log)
{
    OpenHistory(1, Log);
}

void TCompareForm::OpenHistory2(const QString &Log)
{
    OpenHistory(2, Log);
}

void TCompareForm::ShowListing()
{
    m_model->SetLines(source1, source2);
}

void TCompareForm::Compare()
{
    ClearResult();
    // Hashed again because IgnoreCase and IgnoreWhiteSpace are public and may have changed since
    // the logs were loaded.
    hashlist1 = HashesOf(source1, IgnoreCase, IgnoreWhiteSpace);
    hashlist2 = HashesOf(source2, IgnoreCase, IgnoreWhiteSpace);
    // The grid lists the logs as they are unless the comparison replaces it.
    ShowListing();
    RunComparison();
}

// The plain listing and blank panels stay when a log is empty, or when the engine returns false
// because it was cancelled or is already running.
void TCompareForm::RunComparison()
{
    if (hashlist1.isEmpty() || hashlist2.isEmpty())
        return;
    WaitCursor wait;
    if (!Diff->Execute(hashlist1.constData(), hashlist2.constData(), qint32(hashlist1.size()),
                       qint32(hashlist2.size())))
        return;
    m_model->SetRecords(*Diff);
    const TDiffStats stats = Diff->DiffStats();
    m_panels[0]->setText(ConsoleTexts::Matches + QString::number(stats.matches));
    m_panels[1]->setText(ConsoleTexts::Modifies + QString::number(stats.modifies));
    m_panels[2]->setText(ConsoleTexts::Adds + QString::number(stats.adds));
    m_panels[3]->setText(ConsoleTexts::Deletes + QString::number(stats.deletes));
}

// --- Moving from change to change ---------------------------------------------------

void TCompareForm::SelectRow(int Row, bool AtTop)
{
    // A negative row leaves both the selection and the view as they are.
    if (Row < 0)
        return;
    const QModelIndex index = m_model->index(Row, 0);
    // Only a row out of sight moves the view: to the top going down, to
    // the bottom going up.
    const int top = m_grid->rowAt(0);
    const int height = m_grid->viewport()->height();
    // rowAt gives -1 where the rows end above this point, and then no row counts as below the
    // view. With 17-pixel rows starting at the top edge and a height of 100, row 5 covers pixels
    // 85 to 101, so the last whole row is 4.
    int bottom = m_grid->rowAt(height - 1);
    // A row cut off at the bottom is not counted as visible.
    if (bottom >= 0 && m_grid->visualRect(m_model->index(bottom, 0)).bottom() >= height)
        --bottom;
    // Decided before the current index changes, because setting it can scroll the view by itself.
    const bool below = bottom >= 0 && Row > bottom;
    const bool above = top >= 0 && Row < top;
    m_grid->setCurrentIndex(index);
    m_grid->selectRow(Row);
    if (AtTop && below)
        m_grid->scrollTo(index, QAbstractItemView::PositionAtTop);
    else if (!AtTop && above)
        m_grid->scrollTo(index, QAbstractItemView::PositionAtBottom);
}

void TCompareForm::NextChange()
{
    // Without a current row the index gives -1, raised here to 0 so that the search starts from
    // the first row.
    SelectRow(m_model->NextChange(qMax(m_grid->currentIndex().row(), 0)), true);
}

void TCompareForm::PreviousChange()
{
    SelectRow(m_model->PreviousChange(m_grid->currentIndex().row()), false);
}

// --- Layout ---------------------------------------------------------------------------

void TCompareForm::FitColumns()
{
    // A width of 900 gives each line column (900 - 80) / 2 = 410 pixels. Below 80 the result would
    // be negative and is held at 0.
    const int lineWidth = qMax((m_grid->viewport()->width() - 2 * NumberColumnWidth) / 2, 0);
    m_grid->setColumnWidth(CompareGridModel::ColNumber1, NumberColumnWidth);
    m_grid->setColumnWidth(CompareGridModel::ColLine1, lineWidth);
    m_grid->setColumnWidth(CompareGridModel::ColNumber2, NumberColumnWidth);
    m_grid->setColumnWidth(CompareGridModel::ColLine2, lineWidth);
}

bool TCompareForm::eventFilter(QObject *watched, QEvent *event)
{
    // The line columns share the grid's width whenever it changes.
    if (watched == m_grid->viewport() && event->type() == QEvent::Resize)
        FitColumns();
    // The event is passed on, so the viewport still handles its own resize.
    return QDialog::eventFilter(watched, event);
}
