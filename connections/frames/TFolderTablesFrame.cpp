/*
 * Builds the folder box, the table list and the buttons for connection kinds whose tables are
 * files in one folder. The Add and Delete buttons reach the derived frame's AddTable and
 * DeleteTable through RunCommand. Those can draw on the helpers here: ChooseTableFile to get a
 * file, ConfirmedRow to pick a row, ShowTables and SelectLastTable to bring the list up to date.
 * The list holds names only, so a row number is what ties an entry to the derived frame's data.
 */
#include "connections/frames/TFolderTablesFrame.h"

#include "connections/ConnectionTexts.h"
#include "connections/TConnectionDBF.h"
#include "connections/frames/TConnectionMDBXLSFrame.h"
#include "core/gui/BrowseForFolder.h"
#include "core/gui/CommandGuard.h"
#include "core/gui/FileDialogs.h"
#include "core/support/Notifier.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPushButton *Button(QWidget *parent, const QString &text, const char *name)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

bool FileInFolder(const QString &FileName, const QString &Folder)
{
    // Only the directory part is resolved: a link that lies in the folder counts as inside it,
    // wherever its target is.
    const QString fileFolder = QFileInfo(FileName).absoluteDir().canonicalPath();
    const QString folder = QDir(Folder).canonicalPath();
    // canonicalPath is empty for a path that does not exist, so without the first test a missing
    // folder would match a file whose own folder is missing. Subfolders do not count: for the
    // folder /data, the file /data/sub/a.txt gives /data/sub.
    return !folder.isEmpty() && fileFolder == folder;
}

TFolderTablesFrame::TFolderTablesFrame(TConnection *Connection, const Captions &captions, QWidget *parent)
    : TConnectionFrame(Connection, parent)
    , m_selectFolder(captions.SelectFolder)
{
    // Parent of the controls and owner of the grid: the frame itself, or the group box when a
    // caption is given.
    QWidget *holder = this;
    QGroupBox *group = nullptr;
    if (!captions.Group.isEmpty()) {
        group = new QGroupBox(captions.Group, this);
        group->setObjectName(QStringLiteral("gbDefinition"));
        holder = group;
    }
    m_database = new QLineEdit(holder);
    m_database->setObjectName(QStringLiteral("eDatabase"));
    m_browse = new QToolButton(holder);
    m_browse->setObjectName(QStringLiteral("bBrowse"));
    m_browse->setText(captions.Browse);
    m_list = new QListWidget(holder);
    m_list->setObjectName(QStringLiteral("lbTables"));
    auto *databaseLabel = new QLabel(captions.DatabaseLabel, holder);
    databaseLabel->setBuddy(m_database);
    auto *tablesLabel = new QLabel(ConnectionTexts::LocalTablesLabel, holder);
    tablesLabel->setBuddy(m_list);
    auto *add = Button(holder, ConnectionTexts::ButtonAdd, "bAdd");
    auto *remove = Button(holder, ConnectionTexts::ButtonDelete, "bDelete");
    connect(m_browse, &QToolButton::clicked, this, &TFolderTablesFrame::BrowseFolder);
    // The virtual call is made at the click, when the derived object is complete, not while this
    // constructor runs.
    connect(add, &QPushButton::clicked, this, [this] { RunCommand([this] { AddTable(); }); });
    connect(remove, &QPushButton::clicked, this, [this] { RunCommand([this] { DeleteTable(); }); });

    auto *folderLine = new QHBoxLayout;
    folderLine->addWidget(m_database);
    folderLine->addWidget(m_browse);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    auto *grid = new QGridLayout(holder);
    int row = 0;
    // Without a group box a heading takes row 0 and moves the rest down: the list is then in row 4
    // instead of 3.
    if (!group)
        grid->addWidget(new QLabel(ConnectionTexts::FrameDatabase, holder), row++, 0, 1, 2);
    grid->addWidget(databaseLabel, row++, 0, 1, 2);
    grid->addLayout(folderLine, row++, 0, 1, 2);
    grid->addWidget(tablesLabel, row++, 0, 1, 2);
    grid->addWidget(m_list, row, 0);
    grid->addLayout(buttons, row, 1);
    // The grid belongs to the group box here, so the frame needs a layout of its own to size the
    // box.
    if (group)
        (new QVBoxLayout(this))->addWidget(group);
}

QVariant TFolderTablesFrame::ControlValue(const QString &Setting) const
{
    if (Setting == QLatin1String("Database"))
        return m_database->text();
    return QVariant();
}

void TFolderTablesFrame::SetControlValue(const QString &Setting, const QVariant &Value)
{
    if (Setting == QLatin1String("Database"))
        m_database->setText(Value.toString());
}

void TFolderTablesFrame::BrowseFolder()
{
    QString folder = m_database->text();
    if (BrowseForFolder(m_selectFolder, QString(), folder, false))
        m_database->setText(WithTrailingPathDelimiter(folder));
}

void TFolderTablesFrame::ShowTables(const QStringList &Names)
{
    // Read before clear, which drops the selection. After the last of three rows is gone, 2 is
    // bounded to 1; with nothing selected before, -1 becomes 0.
    const int selected = m_list->currentRow();
    m_list->clear();
    m_list->addItems(Names);
    if (m_list->count() > 0)
        m_list->setCurrentRow(qBound(0, selected, m_list->count() - 1));
}

QString TFolderTablesFrame::ChooseTableFile(const QString &Folder, const QString &Filter,
                                            const QString &OutsideMessage)
{
    const QString fileName =
        CurrentFileDialogs().OpenFileName(this, QString(), Folder, TConnectionMDBXLSFrame::NameFilter(Filter));
    if (fileName.isEmpty())
        return QString();
    // The user can leave the starting folder inside the file dialog, so the choice is checked
    // afterwards.
    if (!FileInFolder(fileName, Folder)) {
        ErrorMsg(OutsideMessage);
        return QString();
    }
    return fileName;
}

int TFolderTablesFrame::ConfirmedRow(int Count, const QString &Question) const
{
    const int row = m_list->currentRow();
    // The range is tested first, so no question appears without a valid row.
    if (row < 0 || row >= Count || !YesNoMsg(Question))
        return -1;
    return row;
}

void TFolderTablesFrame::SelectLastTable()
{
    // For an empty list this is row -1, which means no selection.
    m_list->setCurrentRow(m_list->count() - 1);
}
