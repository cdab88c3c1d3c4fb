/*
 * Lets the user browse folders and files on an FTP server and gives the choice back relative to
 * the folder where browsing began. Connect comes first, then Execute, whose Prepare step sets
 * RootFolder and m_current and fills the lists. Double-clicking a folder goes through OpenFolder,
 * which moves m_current and lists again. FileName and Folder build their result from m_current,
 * RootFolder and the selected row.
 */
#include "designer/editors/TBrowseFtpForm.h"

#include "core/support/Exception.h"
#include "core/support/Notifier.h"
#include "designer/WaitCursor.h"
#include "designer/editors/EditorTexts.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

TBrowseFtpForm::TBrowseFtpForm(const FtpOptions &Options, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowTitleHint)
    , eFolders(new QListWidget(this))
    , eFiles(new QListWidget(this))
    , m_ftp(std::make_unique<FtpClient>(Options))
{
    setWindowTitle(EditorTexts::BrowseFtpCaption);
    eFolders->setObjectName(QStringLiteral("eFolders"));
    eFiles->setObjectName(QStringLiteral("eFiles"));
    auto *splitter = new QSplitter(this);
    splitter->addWidget(eFolders);
    splitter->addWidget(eFiles);
    splitter->setStretchFactor(1, 1);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(EditorTexts::CaptionOK, QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    buttons->addButton(EditorTexts::CaptionCancel, QDialogButtonBox::RejectRole);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(eFolders, &QListWidget::itemDoubleClicked, this, &TBrowseFtpForm::FolderDoubleClicked);
    resize(520, 360);
}

TBrowseFtpForm::~TBrowseFtpForm() = default;

void TBrowseFtpForm::Connect()
{
    const WaitCursor wait;
    m_ftp->Connect();
}

void TBrowseFtpForm::Prepare()
{
    m_current = m_ftp->EntryPath();
    if (m_current.isEmpty())
        m_current = QStringLiteral("/");
    RootFolder = m_current.endsWith(u'/') ? m_current : m_current + u'/';
    RefreshListing();
}

int TBrowseFtpForm::Execute()
{
    Prepare();
    return exec();
}

// With root /home/user/ and current /home/user/pub the rest is pub, returned as pub/. At the start
// current is /home/user, shorter than the root, and mid gives an empty text.
QString TBrowseFtpForm::RelativeFolder(const QString &Current, const QString &Root)
{
    const QString rest = Current.mid(Root.size());
    return rest.isEmpty() ? rest : rest + u'/';
}

// A slash at position 0, or none, gives the root, so /pub goes up to / and not to an empty path.
QString TBrowseFtpForm::ParentFolder(const QString &Folder)
{
    const qsizetype slash = Folder.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : Folder.left(slash);
}

QString TBrowseFtpForm::ChildFolder(const QString &Folder, const QString &Name)
{
    return Folder.endsWith(u'/') ? Folder + Name : Folder + u'/' + Name;
}

QString TBrowseFtpForm::FileName() const
{
    const QListWidgetItem *selected = eFiles->currentItem();
    const QString folder = RelativeFolder(m_current, RootFolder);
    // An item can be current without being selected, so both are tested; with no file selected the
    // result is the folder alone.
    return selected && selected->isSelected() ? folder + selected->text() : folder;
}

QString TBrowseFtpForm::Folder() const
{
    const QListWidgetItem *selected = eFolders->currentItem();
    const QString folder = RelativeFolder(m_current, RootFolder);
    return selected && selected->isSelected() ? folder + selected->text() : folder;
}

void TBrowseFtpForm::RefreshListing()
{
    const WaitCursor wait;
    eFolders->clear();
    eFiles->clear();
    const QStringList names = m_ftp->ListNames(m_current);
    // The names that WithSize returns count as files; the rest are shown as folders.
    const QStringList files = m_ftp->WithSize(m_current, names);
    QStringList folders;
    // Offers the way up only below the entry folder: with root /home/user/ of 11 characters,
    // /home/user has 10 and gets no entry, while /home/user/a has 12 and does.
    if (m_current.size() > RootFolder.size())
        folders.append(QStringLiteral(".."));
    for (const QString &name : names)
        if (!files.contains(name))
            folders.append(name);
    eFolders->addItems(folders);
    eFiles->addItems(files);
}

void TBrowseFtpForm::OpenFolder(const QString &Entry)
{
    const QString previous = m_current;
    m_current = Entry == u".." ? ParentFolder(m_current) : ChildFolder(m_current, Entry);
    // When listing fails, the former folder is put back, so later paths are still built from it,
    // and the error goes on to the caller.
    try {
        RefreshListing();
    } catch (...) {
        m_current = previous;
        throw;
    }
}

void TBrowseFtpForm::FolderDoubleClicked()
{
    const QListWidgetItem *item = eFolders->currentItem();
    if (!item)
        return;
    try {
        // text() returns a copy, so the name outlives the item, which RefreshListing deletes by
        // clearing the list.
        OpenFolder(item->text());
    } catch (const Exception &e) {
        ErrorMsg(e.message());
    }
}
