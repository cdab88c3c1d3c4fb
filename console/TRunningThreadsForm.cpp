/*
 * Shows the server's running scripts in a list and can ask the server to stop one. Refreshes come
 * from the first showing, the button, the timer and the end of a stop command; RefreshThreads
 * posts the request, checks the JSON reply and lets FillRows make the list anew. The selected run
 * is remembered by its id, since the items do not outlive a refresh. Requests started by the user
 * interface go through RunCommand, because RefreshThreads raises on failure.
 */
#include "console/TRunningThreadsForm.h"

#include "console/ConsoleTexts.h"
#include "console/ServerCommandClient.h"
#include "core/files/FileUtils.h"
#include "core/gui/CommandGuard.h"
#include "core/gui/FormPlacement.h"
#include "core/support/Exception.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Also the order in which the header labels are assigned, so ConsoleTexts::ThreadColumns has to
// list its texts the same way.
enum Column { ColName, ColStarted, ColStop };
// The run's id is kept in the name column's item data under this role; SelectedId reads it back
// from there.
constexpr int IdRole = Qt::UserRole;

QString IniFileName()
{
    return ProductDataPath() + ConsoleTexts::IniFileName;
}

// "id" as the server sends it: a number, or a number as text.
int IdOf(const QJsonValue &Value)
{
    // " 17 " gives 17; text that is no number gives 0.
    if (Value.isString())
        return Value.toString().trimmed().toInt();
    return int(Value.toInteger());
}

} // namespace

TRunningThreadsForm::TRunningThreadsForm(QWidget *parent, std::function<int()> Port)
    : QWidget(parent, Qt::Window | Qt::WindowCloseButtonHint)
    , m_port(std::move(Port))
{
    setObjectName(QStringLiteral("TRunningThreadsForm"));
    // The window is deleted after closing, so a plain pointer to it would dangle; the main window
    // holds it in a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(ConsoleTexts::RunningThreads);

    auto *refresh = new QToolButton;
    refresh->setObjectName(QStringLiteral("btnRefresh"));
    refresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    refresh->setToolTip(ConsoleTexts::RefreshNow);
    m_autoRefresh = new QCheckBox(ConsoleTexts::AutoRefresh);
    m_autoRefresh->setObjectName(QStringLiteral("cbAutoRefresh"));
    m_autoRefresh->setChecked(true);
    auto *panel = new QHBoxLayout;
    panel->addWidget(refresh);
    panel->addWidget(m_autoRefresh);
    panel->addStretch(1);

    m_tree = new QTreeWidget;
    m_tree->setObjectName(QStringLiteral("TreeThreads"));
    m_tree->setRootIsDecorated(false);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tree->setAllColumnsShowFocus(true);
    m_tree->setHeaderLabels(ConsoleTexts::ThreadColumns);
    m_tree->header()->resizeSection(ColName, 480);
    m_tree->header()->resizeSection(ColStarted, 200);
    // A tree's header does not report clicks by default; without this sectionClicked would not
    // come and the "Stop" header would do nothing.
    m_tree->header()->setSectionsClickable(true);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(panel);
    layout->addWidget(m_tree);
    resize(760, 360);

    m_timer = new QTimer(this);
    m_timer->setInterval(5000);
    // Started by hand: the box was checked before its toggled signal was connected, so
    // SetAutoRefresh did not run for it.
    m_timer->start();

    connect(refresh, &QToolButton::clicked, this, [this] { RunCommand([this] { RefreshThreads(); }); });
    connect(m_autoRefresh, &QCheckBox::toggled, this, &TRunningThreadsForm::SetAutoRefresh);
    connect(m_timer, &QTimer::timeout, this, &TRunningThreadsForm::TimerTick);
    connect(m_tree->header(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section == ColStop)
            RunCommand([this] { StopSelected(); });
    });
}

int TRunningThreadsForm::SelectedId() const
{
    const QTreeWidgetItem *item = m_tree->currentItem();
    // An item can be current without being selected, so both are tested before a run counts as
    // chosen.
    return item && item->isSelected() ? item->data(ColName, IdRole).toInt() : -1;
}

void TRunningThreadsForm::RefreshThreads()
{
    // Read before the request, as FillRows clears the tree and the selection with it.
    const int selected = SelectedId();
    const QByteArray reply = PostServerCommand(m_port(), QByteArrayLiteral(R"({"cmd": "RunningThreads"})"));
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(reply, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw Exception(QStringLiteral("The server's reply is no JSON object: ") + QString::fromUtf8(reply.left(200)));
    const QJsonObject object = document.object();
    // A missing "error" reads as empty text and counts as success. With an error text the old rows
    // stay, whereas a reply without "Rows" gives an empty array and empties the list.
    if (!object.value(QStringLiteral("error")).toString().isEmpty())
        return;
    FillRows(object.value(QStringLiteral("Rows")).toArray(), selected);
}

void TRunningThreadsForm::FillRows(const QJsonArray &Rows, int Selected)
{
    m_tree->clear();
    const QIcon runIcon = style()->standardIcon(QStyle::SP_MediaPlay);
    const QIcon stopIcon = style()->standardIcon(QStyle::SP_BrowserStop);
    for (const QJsonValue &value : Rows) {
        const QJsonObject row = value.toObject();
        auto *item = new QTreeWidgetItem(m_tree);
        const int id = IdOf(row.value(QStringLiteral("id")));
        item->setData(ColName, IdRole, id);
        item->setText(ColName, row.value(QStringLiteral("name")).toString().left(255));
        item->setText(ColStarted, row.value(QStringLiteral("started")).toString().left(50));
        item->setIcon(ColName, runIcon);
        item->setIcon(ColStop, stopIcon);
        // -1 stands for no selection and must not match a row. When the selected run is no longer
        // in the reply, nothing is selected afterwards, so a later stop command cannot hit another
        // run by its position.
        if (id == Selected && Selected >= 0) {
            m_tree->setCurrentItem(item);
            item->setSelected(true);
        }
    }
}

void TRunningThreadsForm::StopSelected()
{
    const int id = SelectedId();
    if (id < 0)
        return;
    // The id travels as text: run 17 gives "threadid": "17".
    const QByteArray body = QStringLiteral(R"({"cmd": "KillThread", "threadid": "%1"})").arg(id).toUtf8();
    PostServerCommand(m_port(), body); // the reply says nothing the list does not show next
    RefreshThreads();
}

void TRunningThreadsForm::SetAutoRefresh(bool On)
{
    // Switching on waits a full interval before the first request; it does not refresh at once.
    if (On)
        m_timer->start();
    else
        m_timer->stop();
}

void TRunningThreadsForm::TimerTick()
{
    // Stopped during the request so that ticks cannot overlap a slow one. The interval counts from
    // the end of the request: one that takes 2 seconds puts 7 seconds between two starts.
    m_timer->stop();
    RunCommand([this] { RefreshThreads(); });
    if (m_autoRefresh->isChecked())
        m_timer->start();
}

void TRunningThreadsForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window gets a show event each time it is shown again; the stored placement and the first
    // refresh belong to the first one only, or a window the user has moved would jump back.
    if (m_placed)
        return;
    m_placed = true;
    ReadFormPlacement(this, IniFileName());
    RunCommand([this] { RefreshThreads(); });
}

void TRunningThreadsForm::closeEvent(QCloseEvent *event)
{
    // Deletion on close is carried out later by the event loop, so the timer is stopped here to
    // keep it from ticking in between.
    m_timer->stop();
    WriteFormPlacement(this, IniFileName());
    QWidget::closeEvent(event);
}
