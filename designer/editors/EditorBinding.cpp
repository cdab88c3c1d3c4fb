/*
 * Carries values between an action's properties and the controls of an editor, as a table of rows
 * directs. For each row the control is found by object name and the property through the action's
 * meta-object, and the row's kind picks the conversion. Loading and saving mirror each other, so a
 * new kind needs a case in both switches. A name that matches nothing raises, which makes a
 * mistyped row show up at the first load.
 */
#include "designer/editors/EditorBinding.h"

#include "core/gui/CodeEditor.h"
#include "core/support/Exception.h"
#include "designer/TDataModuleDesigner.h"
#include "designer/TqzValueListEditor.h"
#include "designer/editors/EditorTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QWidget>

namespace {

// Looks in the action's actual class, inherited properties included, so one row can serve
// different action classes that have the property.
QMetaProperty propertyOf(const QObject *action, const QString &name)
{
    const QMetaObject *meta = action->metaObject();
    const int index = meta->indexOfProperty(name.toLatin1().constData());
    if (index < 0)
        throw Exception(QStringLiteral("%1 has no property %2").arg(QString::fromLatin1(meta->className()), name));
    return meta->property(index);
}

// findChild searches the whole tree below the frame, so a control on a tab page is found too;
// object names must therefore be unique within an editor.
QWidget *controlOf(const QWidget *frame, const QString &name)
{
    auto *control = frame->findChild<QWidget *>(name);
    if (!control)
        throw Exception(QStringLiteral("The editor has no control %1").arg(name));
    return control;
}

QString textOf(const QWidget *control)
{
    if (auto *line = qobject_cast<const QLineEdit *>(control))
        return line->text();
    if (auto *combo = qobject_cast<const QComboBox *>(control))
        return combo->currentText();
    if (auto *memo = qobject_cast<const QPlainTextEdit *>(control))
        return memo->toPlainText();
    if (auto *code = qobject_cast<const CodeEditor *>(control))
        return code->Text();
    throw Exception(QStringLiteral("The control %1 holds no text").arg(control->objectName()));
}

// Accepts the same control types as textOf, and the two must stay in step. On a combo box that is
// not editable, setCurrentText selects a matching entry and changes nothing when there is none.
void setTextOf(QWidget *control, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(control))
        line->setText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(control))
        combo->setCurrentText(text);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(control))
        memo->setPlainText(text);
    else if (auto *code = qobject_cast<CodeEditor *>(control))
        code->SetText(text);
    else
        throw Exception(QStringLiteral("The control %1 holds no text").arg(control->objectName()));
}

QStringList linesOf(const QWidget *control)
{
    const QString text = textOf(control);
    // Splitting an empty text would give one empty entry, so an empty box is turned into an empty
    // list here. "a" and "b" on two lines give two entries; a line break at the end adds an empty
    // one.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

// Spaces around the number are allowed: " 42 " gives 42. An empty box, "0x10" or a number beyond
// the range of int raises, and the message quotes the text as typed.
int integerOf(const QWidget *control)
{
    const QString text = textOf(control).trimmed();
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        throw EConvertError(EditorTexts::NotValidInteger.arg(textOf(control)));
    return value;
}

} // namespace

void AttachBindingPopups(const EditorBindings &bindings, QWidget *frame)
{
    for (const EditorBinding &row : bindings) {
        if (row.Popup)
            GetEditorsPopup().Attach(controlOf(frame, row.Control));
    }
}

void LoadBindings(const EditorBindings &bindings, QWidget *frame, const QObject *action)
{
    for (const EditorBinding &row : bindings) {
        QWidget *control = controlOf(frame, row.Control);
        const QVariant value = propertyOf(action, row.Property).read(action);
        // The kind must fit the control's class: the Ordinal, Check and NameValues cases use the
        // result of the cast without testing it.
        switch (row.Binding) {
        case EditorBinding::Text:
            setTextOf(control, value.toString());
            break;
        case EditorBinding::Secret:
            // Masking is switched on before the text is set, so the value does not appear in plain
            // form.
            if (auto *line = qobject_cast<QLineEdit *>(control))
                line->setEchoMode(QLineEdit::Password);
            setTextOf(control, value.toString());
            break;
        case EditorBinding::Integer:
            setTextOf(control, QString::number(value.toLongLong()));
            break;
        case EditorBinding::Ordinal:
            qobject_cast<QComboBox *>(control)->setCurrentIndex(value.toInt());
            break;
        case EditorBinding::Check:
            qobject_cast<QCheckBox *>(control)->setChecked(value.toBool());
            break;
        case EditorBinding::Lines:
            // Joined with the same line break at which linesOf splits, so entries must not contain
            // one themselves, or they would come back as several.
            setTextOf(control, value.toStringList().join(u'\n'));
            break;
        case EditorBinding::NameValues:
            qobject_cast<TqzValueListEditor *>(control)->SetStrings(value.toStringList());
            break;
        }
    }
}

void SaveBindings(const EditorBindings &bindings, const QWidget *frame, QObject *action)
{
    // Each row is written before the next is converted, so when a row raises, the properties of
    // the rows before it already hold their new values.
    for (const EditorBinding &row : bindings) {
        const QWidget *control = controlOf(frame, row.Control);
        QVariant value;
        switch (row.Binding) {
        case EditorBinding::Text:
        case EditorBinding::Secret:
            value = textOf(control);
            break;
        case EditorBinding::Integer:
            value = integerOf(control);
            break;
        case EditorBinding::Ordinal:
            value = qobject_cast<const QComboBox *>(control)->currentIndex();
            // A list showing no entry (a stored value past its end) leaves
            // the value as it was.
            if (value.toInt() < 0)
                continue;
            break;
        case EditorBinding::Check:
            value = qobject_cast<const QCheckBox *>(control)->isChecked();
            break;
        case EditorBinding::Lines:
            value = linesOf(control);
            break;
        case EditorBinding::NameValues:
            value = qobject_cast<const TqzValueListEditor *>(control)->Strings();
            break;
        }
        propertyOf(action, row.Property).write(action, value);
    }
}
