/*
 * Shows a text in a read-only memo that fills the window; the memo is the only place the text is
 * held, so reading it back asks the memo.
 */
#include "designer/TWatchValueForm.h"

#include "designer/DesignerTexts.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TWatchValueForm::TWatchValueForm(QWidget *parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("WatchValueForm"));
    setWindowTitle(DesignerTexts::WatchValueCaption);
    setSizeGripEnabled(true);
    mValue = new QPlainTextEdit;
    mValue->setObjectName(QStringLiteral("mValue"));
    mValue->setReadOnly(true);
    // Long lines scroll sideways instead of wrapping, so the line breaks on screen are the text's
    // own.
    mValue->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mValue);
    resize(500, 300);
}

void TWatchValueForm::SetValueText(const QString &text)
{
    mValue->setPlainText(text);
}

QString TWatchValueForm::ValueText() const
{
    return mValue->toPlainText();
}
