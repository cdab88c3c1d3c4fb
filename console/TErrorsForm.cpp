/*
 * Shows the error log as read-only text and can delete the log file. The constructor only builds
 * the widgets and fixes the path, so LoadErrors must be called to fill the memo. ClearErrors
 * deletes the file, runs the callback and closes the window, in that order.
 */
#include "console/TErrorsForm.h"

#include "console/ConsoleTexts.h"
#include "core/files/FileUtils.h"
#include "core/gui/CommandGuard.h"
#include "core/gui/FormPlacement.h"
#include "core/support/Exception.h"
#include "core/support/Notifier.h"
#include "server/ServerTexts.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

TErrorsForm::TErrorsForm(QWidget *parent, std::function<void()> StatusChanged)
    : QWidget(parent, Qt::Window)
    , m_errorLog(ProductDataPath() + ServerTexts::ErrorLogFileName)
    , m_statusChanged(std::move(StatusChanged))
{
    setObjectName(QStringLiteral("TErrorsForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(ConsoleTexts::ErrorsCaption);
    auto *toolbar = new QToolBar;
    auto *clear = toolbar->addAction(ConsoleTexts::ClearErrors);
    clear->setObjectName(QStringLiteral("acClearErrors"));
    clear->setToolTip(ConsoleTexts::ClearErrors);
    connect(clear, &QAction::triggered, this, [this] { RunCommand([this] { ClearErrors(); }); });
    m_memo = new QPlainTextEdit;
    m_memo->setObjectName(QStringLiteral("Memo"));
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolbar);
    layout->addWidget(m_memo);
    resize(700, 450);
}

void TErrorsForm::LoadErrors()
{
    QFile file(m_errorLog);
    // An existing but empty log opens normally and leaves the memo empty; only a failed open
    // raises.
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(m_errorLog, file.errorString()));
    m_memo->setPlainText(QString::fromUtf8(file.readAll()));
}

QString TErrorsForm::Text() const
{
    return m_memo->toPlainText();
}

bool TErrorsForm::ClearErrors()
{
    if (!YesNoMsg(ConsoleTexts::ClearErrorsQuestion))
        return false;
    QFile file(m_errorLog);
    // A log that is already gone counts as cleared: the callback still runs and the window still
    // closes.
    if (file.exists() && !file.remove())
        throw Exception(QStringLiteral("Cannot delete file \"%1\". %2").arg(m_errorLog, file.errorString()));
    if (m_statusChanged)
        m_statusChanged();
    // WA_DeleteOnClose defers the deletion to the event loop, so returning from this method is
    // still valid.
    close();
    return true;
}

void TErrorsForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The placement is read at the first show only; a later show keeps the position the user
    // chose.
    if (m_placed)
        return;
    m_placed = true;
    ReadFormPlacement(this, ProductDataPath() + ConsoleTexts::IniFileName);
}

void TErrorsForm::closeEvent(QCloseEvent *event)
{
    WriteFormPlacement(this, ProductDataPath() + ConsoleTexts::IniFileName);
    QWidget::closeEvent(event);
}
