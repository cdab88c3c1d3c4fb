/*
 * Validates dialog input, with each check handing a failure to FailCheck, which never returns, so
 * the code after a check can rely on the value having passed.
 */
#include "console/InputChecks.h"

#include "console/ConsoleTexts.h"
#include "core/support/Notifier.h"

#include <QLineEdit>
#include <QRegularExpression>

void FailCheck(QWidget *Field, const QString &Message)
{
    // The focus must move before AbortMsg, which does not come back; a disabled field cannot take
    // it and is left alone.
    if (Field && Field->isEnabled())
        Field->setFocus();
    AbortMsg(Message);
}

void CheckRequiredEdit(QLineEdit *Edit, const QString &Message)
{
    if (Edit->text().isEmpty())
        FailCheck(Edit, Message);
}

bool ReadInteger(const QString &Text, int *Value)
{
    bool ok = false;
    const int number = Text.trimmed().toInt(&ok);
    // On failure *Value keeps what it held, so a caller's default survives. A null Value only asks
    // whether the text is an integer.
    if (ok && Value)
        *Value = number;
    return ok;
}

void CheckIntegerEdit(QLineEdit *Edit)
{
    if (!ReadInteger(Edit->text(), nullptr))
        FailCheck(Edit, ConsoleTexts::EnterNumber);
}

void CheckValidName(const QString &Name, QWidget *Field)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(Name).hasMatch())
        FailCheck(Field, ConsoleTexts::NotValidName);
    if (Name.compare(QLatin1String("script"), Qt::CaseInsensitive) == 0
        || Name.compare(QLatin1String("request"), Qt::CaseInsensitive) == 0)
        FailCheck(Field, ConsoleTexts::ReservedName);
}
