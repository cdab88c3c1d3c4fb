/*
 * Edits a file name, a text and the write options. The text passes through ShownText on loading
 * and MemoText on saving; both split it with linesOf, so they agree on what a line is.
 */
#include "designer/editors/TEditorFormWriteToFile.h"

#include "core/script/TJuxScriptAction.h"
#include "designer/editors/EditorTexts.h"

#include <QPlainTextEdit>
#include <QRegularExpression>

using namespace EditorTexts::Transfer;

namespace {

const char *const TextProperty = "Text";

// The lines of a text as a list of lines holds them: a break at the very
// end closes the last line.
QStringList linesOf(const QString &text)
{
    // The pair comes first in the pattern so that it counts as one break; otherwise "a\r\nb" would
    // gain an empty line.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineBreak);
    // "a\nb\n" splits into "a", "b" and an empty part, which is dropped. An empty text splits into
    // one empty part and so gives no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

TEditorFormWriteToFile::TEditorFormWriteToFile(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(SectionParameters);
    AddFileBox(QStringLiteral("eFileName"), LabelFileName, QStringLiteral("FileName"), QString());
    eText = new QPlainTextEdit(Page());
    eText->setObjectName(QStringLiteral("eText"));
    eText->setLineWrapMode(QPlainTextEdit::NoWrap);
    eText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    eText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The memo's text is no plain row: its own hooks below carry it.
    AddRow(LabelText, eText);
    AddCheck(QStringLiteral("cbRewrite"), CaptionRewrite, QStringLiteral("Rewrite"));
    AddCheck(QStringLiteral("cbLock"), CaptionLock, QStringLiteral("Lock"));
    AddList(QStringLiteral("eEncoding"), LabelEncoding, QStringLiteral("Encoding"), Encodings);
    EndPage();
}

QString TEditorFormWriteToFile::MemoText(const QString &shown)
{
    QString text;
    // Both "a\nb" and "a\nb\n" become "a\nb\n", so one trailing empty line in the box adds nothing
    // to the stored text.
    for (const QString &line : linesOf(shown))
        text += line + u'\n';
    return text;
}

QString TEditorFormWriteToFile::ShownText(const QString &stored)
{
    return linesOf(stored).join(u'\n');
}

void TEditorFormWriteToFile::LoadFromAction()
{
    TDetailsEditFrame::LoadFromAction();
    eText->setPlainText(ShownText(Action->property(TextProperty).toString()));
}

void TEditorFormWriteToFile::SaveToAction()
{
    TDetailsEditFrame::SaveToAction();
    Action->setProperty(TextProperty, MemoText(eText->toPlainText()));
}
