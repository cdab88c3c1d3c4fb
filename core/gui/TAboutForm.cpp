/*
 * Runs the About box and its two background transfers. The constructor reads the addresses and
 * builds the widgets; the caller then fills in the product fields, and the first show copies them
 * to the labels and starts the version check. Its result either hides the status line or turns it
 * into a link that starts the download. The worker threads report through queued calls on the
 * box's own thread, where m_closed turns late reports into no-ops.
 */
#include "core/gui/TAboutForm.h"

#include "core/files/FileUtils.h"
#include "core/files/IniFile.h"
#include "core/gui/FileDialogs.h"
#include "core/gui/GuiTexts.h"
#include "core/gui/ShellOpen.h"
#include "core/gui/TCheckNewVersionThread.h"
#include "core/gui/TDownloadThread.h"
#include "core/gui/VersionCheck.h"
#include "core/script/SharedSettings.h"
#include "core/support/FileVersionInfo.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The box's dark background.
const QColor Background(0x23, 0x23, 0x23);

// Made without a parent; the box takes it over when the constructor adds it to the layout.
QLabel *label(const char *name)
{
    auto *result = new QLabel;
    result->setObjectName(QLatin1String(name));
    return result;
}

} // namespace

TAboutForm::TAboutForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TAboutForm"));
    setWindowTitle(GuiTexts::AboutCaption + GuiTexts::AboutMaker);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Background);
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);

    const IniFile shared(SharedSettings::FileName());
    VersionUrl = shared.readString(GuiTexts::AboutSection, GuiTexts::VersionUrlKey);
    DownloadUrl = shared.readString(GuiTexts::AboutSection, GuiTexts::DownloadUrlKey);
    WebAddress = shared.readString(GuiTexts::AboutSection, GuiTexts::WebAddressKey);

    m_product = label("lblProduct");
    QFont big = m_product->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    m_product->setFont(big);
    m_version = label("lblVersion");
    m_web = label("lblWeb");
    m_web->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so the web and status labels pass their mouse events through
    // eventFilter.
    m_web->installEventFilter(this);
    m_status = label("lblStatus");
    m_status->setText(GuiTexts::CheckingForNewVersion);
    m_status->installEventFilter(this);
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("pbDownload"));
    m_progress->hide();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &TAboutForm::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->addWidget(m_product);
    layout->addWidget(m_version);
    layout->addWidget(m_web);
    layout->addSpacing(12);
    layout->addWidget(m_status);
    layout->addWidget(m_progress);
    layout->addStretch();
    layout->addWidget(buttons);
    resize(420, 220);
}

TAboutForm::~TAboutForm()
{
    StopTransfers();
}

// The labels are filled here and not in the constructor because callers set the fields after
// construction. Qt sends this event again when a hidden box is shown, so m_started keeps the check
// from starting twice.
void TAboutForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    m_product->setText(ProductLine);
    m_version->setText(Version);
    m_web->setText(WebAddress);
    m_web->setVisible(!WebAddress.isEmpty());
    StartCheck();
}

// Acts on a left-button release over one of the two labels and still passes the event on. A click
// on the status line before an offer exists does nothing, since StartDownload tests for that
// itself.
bool TAboutForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_web && !WebAddress.isEmpty())
            CurrentShellOpen().OpenUrl(QUrl(WebAddress));
        else if (watched == m_status)
            StartDownload();
    }
    return QDialog::eventFilter(watched, event);
}

// With an empty VersionUrl no thread is made and checkFinished is not emitted.
void TAboutForm::StartCheck()
{
    if (VersionUrl.isEmpty()) {
        m_status->hide();
        return;
    }
    m_check = std::make_unique<TCheckNewVersionThread>(VersionUrl);
    // Runs on the worker thread: reads only the page and these copies.
    const QString prefix = VersionPrefix;
    const QString own = Version;
    // Must be set before start(), because run() reads it on the worker thread without a lock.
    m_check->OnCheck = [prefix, own](TCheckNewVersionThread *sender, bool &newVersion) {
        newVersion = CheckVersionPage(sender->UrlData(), prefix, own);
    };
    connect(m_check.get(), &QThread::finished, this, &TAboutForm::CheckFinished, Qt::QueuedConnection);
    m_check->start();
}

// The worker has left run() by now, so its results can be read without a lock. A failed fetch
// leaves NewVersion false and therefore looks the same as having no newer version.
void TAboutForm::CheckFinished()
{
    if (m_closed || !m_check)
        return;
    // A newer version counts as offered only when there is also an address and an archive name to
    // fetch it with.
    m_offered = m_check->NewVersion() && !DownloadUrl.isEmpty() && !ZipName.isEmpty();
    if (m_offered) {
        m_status->setText(GuiTexts::NewVersionAvailable);
        m_status->setCursor(Qt::PointingHandCursor);
    } else {
        m_status->hide();
    }
    emit checkFinished();
}

// m_download stays set after the transfer ends, so one box starts at most one download. Leaving
// the save dialog without a name returns before that point, and the user can click again.
void TAboutForm::StartDownload()
{
    if (!m_offered || m_closed || m_download)
        return;
    QString fileName = CurrentFileDialogs().SaveFileName(this, QString(), ZipName, GuiTexts::ZipFilter);
    if (fileName.isEmpty())
        return;
    // A suffix the user typed is kept; only a bare name gets the archive's extension.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += u'.' + GuiTexts::ZipExtension;
    m_progress->setRange(0, 0); // busy until the size is known
    m_progress->show();
    m_status->setText(GuiTexts::Downloading);
    m_status->unsetCursor();
    // The two parts are joined as they stand, so DownloadUrl must bring its own closing slash.
    m_download = std::make_unique<TDownloadThread>(DownloadUrl + ZipName, fileName);
    connect(m_download.get(), &TDownloadThread::progressed, this, &TAboutForm::DownloadProgress,
            Qt::QueuedConnection);
    connect(m_download.get(), &QThread::finished, this, &TAboutForm::DownloadFinished, Qt::QueuedConnection);
    m_download->start();
}

void TAboutForm::DownloadProgress()
{
    if (m_closed || !m_download)
        return;
    // The bar counts KiB, so any archive size fits its range.
    m_progress->setRange(0, int(m_download->ProgressMax() / 1024) + 1);
    // The added 1 keeps the range from becoming 0 to 0, which Qt draws as a busy bar: 10240 bytes
    // of 10240 give 11 of 11, and an empty archive gives 1 of 1.
    m_progress->setValue(int(m_download->Progress() / 1024) + 1);
}

void TAboutForm::DownloadFinished()
{
    if (m_closed || !m_download)
        return;
    // The kind of failure is recognised by its text, so the comparison below must use the same
    // constant that TDownloadThread throws.
    const QString error = m_download->ErrorMsg();
    if (error.isEmpty()) {
        m_progress->hide();
        m_status->hide();
        // Nothing downloaded is run: the archive's folder opens.
        ShowFileInFolder(m_download->FileName());
    } else if (error == GuiTexts::ArchiveFailedCheck) {
        m_progress->hide();
        m_status->setText(error);
    }
    emit downloadFinished();
}

// OK, Escape and the window's close button all end up here. Cancel only sets a flag, so the box
// closes without waiting; the threads are joined in the destructor.
void TAboutForm::done(int result)
{
    m_closed = true;
    if (m_check)
        m_check->Cancel();
    if (m_download)
        m_download->Cancel();
    QDialog::done(result);
}

// Deleting a thread object waits for its run() to return, so this can block until the transfer
// next polls its cancel flag. When done() ran before, both flags are already set and the two
// threads wind down at the same time.
void TAboutForm::StopTransfers()
{
    m_closed = true;
    // Each thread is cancelled and joined as it goes.
    m_check.reset();
    m_download.reset();
}

void ShowAboutBox(QWidget *Owner, const QString &ProductLine)
{
    TAboutForm box(Owner);
    // The fields must be set before exec(), because the first show copies them into the labels and
    // the version check.
    box.ProductLine = ProductLine;
    box.Version = FileVersionStr(ExeName(), 3);
    box.VersionPrefix = GuiTexts::VersionPrefix;
    box.ZipName = GuiTexts::ZipName;
    box.exec();
}
