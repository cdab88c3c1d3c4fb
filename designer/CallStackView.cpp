/*
 * Collects formatted run messages in a read-only text box and offers a popup to clear or save
 * them. The text box itself is the only store: Lines() splits its current text, and saving writes
 * those lines, so clearing the view also removes them from a later save.
 */
#include "designer/CallStackView.h"

#include "core/gui/CommandGuard.h"
#include "core/gui/FileDialogs.h"
#include "core/script/TriggerLogLine.h"
#include "core/support/Exception.h"
#include "designer/DesignerTexts.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QMenu>
#include <QSaveFile>

CallStackView::CallStackView(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("mCallStack"));
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // The status words are padded to one width: a fixed pitch lines them up.
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &CallStackView::showPopup);
}

void CallStackView::AddMessage(TMessageType type, const QString &text, bool logTimes, quint32 profileTime)
{
    // A message text that contains line breaks shows as several lines, and Lines() then returns
    // each of them separately.
    appendPlainText(TriggerLogLine(type, text, logTimes, profileTime));
}

QStringList CallStackView::Lines() const
{
    const QString text = toPlainText();
    // Splitting an empty text would give one empty line, which would be saved as a lone line
    // break.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

void CallStackView::SaveToFile()
{
    QString fileName = CurrentFileDialogs().SaveFileName(
        this, QString(), QString(), DesignerTexts::CallStackFilter + QStringLiteral(";;"));
    // An empty name means that no file was chosen, so nothing is written.
    if (fileName.isEmpty())
        return;
    // Only a name without a suffix gets the default extension; one typed by the user is kept.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += u'.' + DesignerTexts::CallStackExtension;
    QSaveFile file(fileName);
    QByteArray bytes;
    for (const QString &line : Lines())
        bytes += line.toUtf8() + "\r\n";
    // QSaveFile writes to a temporary file and replaces the target only in commit(), which is
    // reached only after a complete write. On a failure before that, an existing file keeps its
    // old content.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Exception(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
}

void CallStackView::showPopup(const QPoint &position)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("pmCallStack"));
    connect(menu.addAction(DesignerTexts::MenuClearCallStack), &QAction::triggered, this,
            [this] { clear(); });
    // SaveToFile raises when it cannot write, so it runs through RunCommand rather than directly
    // in the slot.
    connect(menu.addAction(DesignerTexts::MenuSaveCallStack), &QAction::triggered, this,
            [this] { RunCommand([this] { SaveToFile(); }); });
    menu.exec(mapToGlobal(position));
}
