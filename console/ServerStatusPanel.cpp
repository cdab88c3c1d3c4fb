/*
 * Shows the server's state as a text with at most one link, and runs the action behind that link.
 * ShowServerStatus asks the service controller for the state and chooses the text, link and
 * action; ShowStatus stores the action in m_action, where a click finds it through RunAction.
 * Installing, starting and restarting call ShowServerStatus again once their work is done, so the
 * panel follows the result. While the server runs, the panel also holds a pipe, whose renewal
 * depends on the time kept in FLastServerPing.
 */
#include "console/ServerStatusPanel.h"

#include "console/ConsoleTexts.h"
#include "console/TErrorsForm.h"
#include "console/TPipeServer.h"
#include "core/files/FileUtils.h"
#include "core/gui/CommandGuard.h"
#include "core/support/Exception.h"
#include "platform/service/ProcessServiceController.h"
#include "platform/service/SystemdServiceController.h"
#include "server/ServerTexts.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>

#include <unistd.h>

namespace {

// The age in seconds, 300, that FLastServerPing may reach before RenewPipe builds the pipe anew.
constexpr qint64 PipeRenewSeconds = 5 * 60;

// Shows the wait cursor for the length of a scope. The destructor restores it even when an
// exception leaves the scope. Override cursors form a stack, so each set needs exactly one
// restore; a copy would restore once too often, hence no copying.
class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

QString ServerExecutable()
{
    return AppPath() + ConsoleTexts::ServerProgram;
}

} // namespace

ServerStatusPanel::ServerStatusPanel(QWidget *parent)
    : QWidget(parent)
    , FServiceManager(SystemController())
{
    setObjectName(QStringLiteral("pInfo"));
    lblInfo = new QLabel;
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblAction = new QLabel;
    lblAction->setObjectName(QStringLiteral("lblAction"));
    lblAction->setCursor(Qt::PointingHandCursor);
    lblAction->setToolTip(ConsoleTexts::ActionHint);
    lblAction->setTextFormat(Qt::RichText);
    connect(lblAction, &QLabel::linkActivated, this, [this] { RunCommand([this] { RunAction(); }); });
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(lblInfo);
    layout->addWidget(lblAction);
    layout->addStretch(1);
    // The panel stays hidden until the first ShowStatus, which has something to show.
    hide();
}

ServerStatusPanel::~ServerStatusPanel() = default;

std::unique_ptr<ServiceController> ServerStatusPanel::SystemController()
{
    // Where systemd is available it manages the server as a service; otherwise the server is
    // handled as a plain process, found through its PID file.
    if (SystemdServiceController::Available())
        return std::make_unique<SystemdServiceController>(ServerTexts::ServiceName);
    return std::make_unique<ProcessServiceController>(ServerExecutable(),
                                                      ProductDataPath() + ServerTexts::PidFileName);
}

// Replaces the controller and destroys the former one. The display is not refreshed until
// ShowServerStatus runs, which uses the controller without a null test, so Controller must not be
// null.
void ServerStatusPanel::SetController(std::unique_ptr<ServiceController> Controller)
{
    FServiceManager = std::move(Controller);
}

QString ServerStatusPanel::InfoText() const
{
    return lblInfo->text();
}

QString ServerStatusPanel::ActionText() const
{
    // The label's own text is an HTML anchor with escaped characters, so the plain wording is read
    // from the property that ShowStatus sets beside it.
    return lblAction->property("linkText").toString();
}

void ServerStatusPanel::ShowStatus(const QString &Info, const QString &Link, std::function<void()> Action)
{
    lblInfo->setText(Info);
    lblAction->setProperty("linkText", Link);
    // The label is rich text, so a "<" or "&" in the wording has to be escaped. The "#" target
    // leads nowhere and is there only to make the label emit linkActivated. An empty Link leaves
    // nothing to click.
    lblAction->setText(Link.isEmpty() ? QString() : QStringLiteral("<a href=\"#\">%1</a>").arg(Link.toHtmlEscaped()));
    m_action = std::move(Action);
    show();
}

void ServerStatusPanel::RunAction()
{
    if (m_action) {
        // The action may show another status, which replaces m_action.
        const std::function<void()> action = m_action;
        action();
    }
}

void ServerStatusPanel::ShowServerStatus()
{
    {
        // The inner block ends the wait cursor as soon as the controller has answered, before the
        // panel is changed.
        WaitCursor wait;
        if (!FServiceManager->Find())
            FServiceStatus = ssNotInstalled;
        else if (FServiceManager->State() == TServiceState::ssRunning)
            FServiceStatus = ssRunning;
        else
            FServiceStatus = ssNotRunning;
    }
    switch (FServiceStatus) {
    case ssNotInstalled:
        ShowStatus(ConsoleTexts::ServerNotFound, ConsoleTexts::InstallAndRun, [this] { InstallServer(); });
        break;
    case ssNotRunning:
        ShowStatus(ConsoleTexts::ServerNotRunning, ConsoleTexts::RunServer, [this] { StartServer(); });
        break;
    case ssRunning:
        ShowRunning();
        break;
    }
}

void ServerStatusPanel::ShowRunning()
{
    // The pipe comes first: without it the panel reports no connection, even if an error log
    // exists.
    if (!RenewPipe()) {
        ShowStatus(ConsoleTexts::NoConnection, QString(), nullptr);
        return;
    }
    if (QFileInfo::exists(ProductDataPath() + ServerTexts::ErrorLogFileName))
        ShowStatus(ConsoleTexts::ServerRunningWithErrors, ConsoleTexts::CheckErrors, [this] { CheckErrors(); });
    else
        ShowStatus(ConsoleTexts::ServerRunning, QString(), nullptr);
}

bool ServerStatusPanel::RenewPipe()
{
    const QDateTime now = QDateTime::currentDateTime();
    // Up to 300 seconds after the last ping the present result stands; at 301 the pipe is rebuilt.
    // A null FPipeServer within that time means the last attempt failed, and it is reported again
    // without a new try.
    if (FLastServerPing.isValid() && FLastServerPing.secsTo(now) <= PipeRenewSeconds)
        return FPipeServer != nullptr;
    // The old pipe is destroyed before another is created under the same name, which also drops
    // its signal connection.
    FPipeServer.reset();
    // Set before the attempt so that a failed one also starts the waiting period.
    FLastServerPing = now;
    try {
        FPipeServer = std::make_unique<TPipeServer>(ProductDataPath() + ServerTexts::PipeName, 1, 1);
    } catch (const Exception &) {
        return false;
    }
    // Each new pipe object needs its own connection; without it no heartbeat would move
    // FLastServerPing forward.
    connect(FPipeServer.get(), &TPipeServer::OnData, this, &ServerStatusPanel::Heartbeat);
    return true;
}

void ServerStatusPanel::Heartbeat(const QByteArray &InData)
{
    // Data that starts with the byte 2 puts off the next renewal; other data leaves the time as it
    // is.
    if (InData.at(0) == 2)
        FLastServerPing = QDateTime::currentDateTime();
}

void ServerStatusPanel::ShowConfigurationChanged()
{
    ShowStatus(ConsoleTexts::ConfigurationChanged, ConsoleTexts::RestartServer, [this] { RestartServer(); });
}

void ServerStatusPanel::InstallServer()
{
    {
        WaitCursor wait;
        // Writing the unit needs root: ask for it through polkit.
        QString program = ServerExecutable();
        QStringList arguments = ConsoleTexts::InstallArguments;
        // pkexec expects the program to run as its first argument, so the server's path goes to
        // the front of the list before program is overwritten.
        if (::geteuid() != 0) {
            arguments.prepend(program);
            program = QStringLiteral("pkexec");
        }
        QProcess process;
        // Error output is merged into standard output so that the message built from readAll()
        // below holds both.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        if (!process.waitForStarted(30000))
            throw Exception(QStringLiteral("%1 could not be started: %2").arg(program, process.errorString()));
        // Waits without a time limit, as the user may need a while to answer the password prompt.
        process.waitForFinished(-1);
        // The exit code means something only after a normal exit, so a crash is tested for first
        // and counts as a failure too.
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
            throw Exception(output.isEmpty() ? QStringLiteral("%1 failed.").arg(program) : output);
        }
    }
    ShowServerStatus();
}

void ServerStatusPanel::StartServer()
{
    {
        WaitCursor wait;
        FServiceManager->ServiceStart(true);
    }
    // Reached only when the start raised nothing; after an exception the former text and link
    // stay, and the user can click again.
    ShowServerStatus();
}

void ServerStatusPanel::RestartServer()
{
    // Only a service that is there can be restarted.
    if (!FServiceManager->Find())
        return;
    {
        WaitCursor wait;
        // If stopping raises an exception, the start is skipped and the status is not refreshed.
        FServiceManager->ServiceStop(true);
        FServiceManager->ServiceStart(true);
    }
    ShowServerStatus();
}

void ServerStatusPanel::CheckErrors()
{
    // The pointer owns the form while the errors load, so an exception from LoadErrors deletes it
    // unseen. Only then does release() hand the form over to itself. The callback lets the form
    // bring this panel up to date.
    auto form = std::make_unique<TErrorsForm>(window(), [this] { ShowServerStatus(); });
    form->LoadErrors();
    form.release()->show(); // frees itself when closed
}
