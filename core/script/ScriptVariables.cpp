/*
 * Splits variable references and turns values into the text shown for them.
 */
#include "core/script/ScriptVariables.h"

#include "core/support/CoreTexts.h"

VariableReference VariableReference::split(QStringView reference)
{
    // The name keeps any later points: "A.B.C" gives the prefix "A" and the name "B.C".
    const qsizetype point = reference.indexOf(u'.');
    if (point < 0)
        return {reference, QString()};
    return {reference.left(point), reference.mid(point + 1).toString()};
}

QString VariantToText(const Variant &value)
{
    return IsEmptyValue(value) ? CoreTexts::NullText : value.toText();
}

bool IsEmptyValue(const Variant &value)
{
    return value.isNull() || value.isEmpty();
}
