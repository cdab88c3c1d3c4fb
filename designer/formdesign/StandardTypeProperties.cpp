/*
 * Shows numeric properties by name and lists the names and fonts that can be picked. GetValue
 * looks up the name of the stored number and SetValue matches typed text to a name in any letter
 * case; modal results and cursors leave other text to the integer editor, while shortcuts refuse
 * what they can't read. Shortcut texts rest on keyName: ShortCutToText calls it directly and
 * TextToShortCut searches it in reverse through keyOfName, so both directions follow one set of
 * names.
 */
#include "designer/formdesign/StandardTypeProperties.h"

#include "designer/formdesign/EPropertyError.h"
#include "designer/formdesign/FormDesignTexts.h"

#include <QFontDatabase>

namespace T = FormDesignTexts;

namespace {

// The modifiers are the top three bits and the key code is the low byte, so a shortcut is the two
// joined with OR: Ctrl+A is 0x4000 | 0x41 = 0x4041.
constexpr quint16 scShift = 0x2000;
constexpr quint16 scCtrl = 0x4000;
constexpr quint16 scAlt = 0x8000;
constexpr quint16 vkBack = 0x08;
constexpr quint16 vkInsert = 0x2D;
constexpr quint16 vkDelete = 0x2E;
constexpr quint16 vkF1 = 0x70;

struct NamedCursor
{
    int Value;
    const char *Name;
};

// The numbers have a gap: -5 has no row, so that value shows as "-5".
const NamedCursor cursors[] = {
    {0, "crDefault"},      {-1, "crNone"},     {-2, "crArrow"},     {-3, "crCross"},
    {-4, "crIBeam"},       {-6, "crSizeNESW"}, {-7, "crSizeNS"},    {-8, "crSizeNWSE"},
    {-9, "crSizeWE"},      {-10, "crUpArrow"}, {-11, "crHourGlass"}, {-12, "crDrag"},
    {-13, "crNoDrop"},     {-14, "crHSplit"},  {-15, "crVSplit"},   {-16, "crMultiDrag"},
    {-17, "crSQLWait"},    {-18, "crNo"},      {-19, "crAppStart"}, {-20, "crHelp"},
    {-21, "crHandPoint"},  {-22, "crSizeAll"},
};

// An empty result means that the key has no name, and both ShortCutToText and keyOfName rely on
// it. The codes of letters and digits equal their characters.
QString keyName(quint16 Key)
{
    if (Key >= 'A' && Key <= 'Z')
        return QString(QChar(Key));
    if (Key >= '0' && Key <= '9')
        return QString(QChar(Key));
    // The twelve codes run from 0x70 to 0x7B; 0x74 gives 0x74 - 0x70 + 1, "F5".
    if (Key >= vkF1 && Key < vkF1 + 12)
        return QStringLiteral("F%1").arg(Key - vkF1 + 1);
    switch (Key) {
    case vkBack:
        return QStringLiteral("Backspace");
    case vkInsert:
        return QStringLiteral("Ins");
    case vkDelete:
        return QStringLiteral("Del");
    default:
        return {};
    }
}

// Tries the codes of the low byte against keyName, so a key that gains a name there can be read
// back as well. The search starts at 1, which leaves 0 free to mean "no such key".
quint16 keyOfName(const QString &Name)
{
    for (quint16 key = 1; key < 0x100; ++key)
        if (!keyName(key).isEmpty() && keyName(key).compare(Name, Qt::CaseInsensitive) == 0)
            return key;
    return 0;
}

} // namespace

QString ShortCutToText(quint16 ShortCut)
{
    const QString key = keyName(ShortCut & 0xFF);
    // A key without a name gives an empty text even when modifier bits are set.
    if (key.isEmpty())
        return {};
    QString text;
    if (ShortCut & scShift)
        text += QStringLiteral("Shift+");
    if (ShortCut & scCtrl)
        text += QStringLiteral("Ctrl+");
    if (ShortCut & scAlt)
        text += QStringLiteral("Alt+");
    return text + key;
}

quint16 TextToShortCut(const QString &Text)
{
    quint16 modifiers = 0;
    QString rest = Text.trimmed();
    const struct {
        const char *Prefix;
        quint16 Bit;
    } prefixes[] = {{"Shift+", scShift}, {"Ctrl+", scCtrl}, {"Alt+", scAlt}};
    // Passes repeat until one strips nothing, so the modifiers may be typed in any order.
    // "ctrl+shift+f5" loses "ctrl+" in the first pass and "shift+" in the second, which leaves
    // "f5", 0x74, and gives 0x6074.
    for (bool found = true; found;) {
        found = false;
        for (const auto &prefix : prefixes) {
            if (rest.startsWith(QLatin1String(prefix.Prefix), Qt::CaseInsensitive) && rest.size() > 1) {
                modifiers |= prefix.Bit;
                rest = rest.mid(int(qstrlen(prefix.Prefix)));
                found = true;
            }
        }
    }
    // Modifiers alone, such as "Ctrl+", leave an empty rest that matches no key, so the result is
    // 0 and the modifiers are dropped.
    const quint16 key = keyOfName(rest);
    return key == 0 ? 0 : quint16(modifiers | key);
}

// Builds 108 texts: 52 for the letters, 48 for the function keys, 6 for Ins and Del and 2 for
// Backspace.
QStringList StandardShortCuts()
{
    QStringList list;
    for (quint16 modifiers : {scCtrl, quint16(scCtrl | scAlt)})
        for (quint16 key = 'A'; key <= 'Z'; ++key)
            list.append(ShortCutToText(modifiers | key));
    for (quint16 modifiers : {quint16(0), scCtrl, scShift, quint16(scShift | scCtrl)})
        for (quint16 key = vkF1; key < vkF1 + 12; ++key)
            list.append(ShortCutToText(modifiers | key));
    for (quint16 key : {vkInsert, vkDelete})
        for (quint16 modifiers : {quint16(0), scShift, scCtrl})
            list.append(ShortCutToText(modifiers | key));
    list.append(ShortCutToText(scAlt | vkBack));
    list.append(ShortCutToText(scShift | scAlt | vkBack));
    return list;
}

TPropertyAttributes TModalResultProperty::GetAttributes() const
{
    return paMultiSelect | paValueList | paRevertable;
}

QString TModalResultProperty::GetValue() const
{
    const qint64 value = GetOrdValue();
    // The position in the list is the value, so the range check also keeps at() within bounds.
    return value >= 0 && value < T::ModalResults.size() ? T::ModalResults.at(int(value)) : QString::number(value);
}

QStringList TModalResultProperty::GetValues() const
{
    return T::ModalResults;
}

void TModalResultProperty::SetValue(const QString &Value)
{
    for (int i = 0; i < T::ModalResults.size(); ++i) {
        if (T::ModalResults.at(i).compare(Value, Qt::CaseInsensitive) == 0) {
            SetOrdValue(i);
            return;
        }
    }
    TIntegerProperty::SetValue(Value);
}

TPropertyAttributes TCursorProperty::GetAttributes() const
{
    return paMultiSelect | paValueList | paSortList | paRevertable;
}

QString TCursorProperty::GetValue() const
{
    const qint64 value = GetOrdValue();
    for (const NamedCursor &cursor : cursors)
        if (cursor.Value == value)
            return QString::fromLatin1(cursor.Name);
    return QString::number(value);
}

QStringList TCursorProperty::GetValues() const
{
    QStringList names;
    for (const NamedCursor &cursor : cursors)
        names.append(QString::fromLatin1(cursor.Name));
    return names;
}

void TCursorProperty::SetValue(const QString &Value)
{
    for (const NamedCursor &cursor : cursors) {
        if (QString::fromLatin1(cursor.Name).compare(Value, Qt::CaseInsensitive) == 0) {
            SetOrdValue(cursor.Value);
            return;
        }
    }
    TIntegerProperty::SetValue(Value);
}

TPropertyAttributes TShortCutProperty::GetAttributes() const
{
    return paMultiSelect | paValueList | paRevertable;
}

QString TShortCutProperty::GetValue() const
{
    const quint16 value = quint16(GetOrdValue());
    return value == 0 ? T::NoShortCut : ShortCutToText(value);
}

QStringList TShortCutProperty::GetValues() const
{
    return QStringList{T::NoShortCut} + StandardShortCuts();
}

void TShortCutProperty::SetValue(const QString &Value)
{
    if (Value.isEmpty() || Value.compare(T::NoShortCut, Qt::CaseInsensitive) == 0) {
        SetOrdValue(0);
        return;
    }
    // 0 is the stored form of "(None)", so it can't also stand for unreadable text: that throws
    // before the property is touched.
    const quint16 shortCut = TextToShortCut(Value);
    if (shortCut == 0)
        throw EPropertyError(T::InvalidPropertyValue);
    SetOrdValue(shortCut);
}

TPropertyAttributes TFontNameProperty::GetAttributes() const
{
    return paMultiSelect | paValueList | paSortList | paRevertable;
}

QStringList TFontNameProperty::GetValues() const
{
    return QFontDatabase::families();
}
