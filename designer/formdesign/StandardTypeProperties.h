#pragma once

#include "designer/formdesign/TOrdinalProperty.h"
#include "designer/formdesign/TStringProperty.h"

// Editors of the platform's standard integer types, each with its names.

// TModalResult: "mrNone" to "mrYesToAll" for 0 to 14, else the number.
class TModalResultProperty : public TIntegerProperty
{
public:
    using TIntegerProperty::TIntegerProperty;

    TPropertyAttributes GetAttributes() const override;
    QString GetValue() const override;
    QStringList GetValues() const override;
    void SetValue(const QString &Value) override;
};

// TTabOrder: not shown for several objects.
class TTabOrderProperty : public TIntegerProperty
{
public:
    using TIntegerProperty::TIntegerProperty;

    TPropertyAttributes GetAttributes() const override { return {}; }
};

// TCursor: the cursor's name ("crDefault", "crArrow", ...), else the number.
class TCursorProperty : public TIntegerProperty
{
public:
    using TIntegerProperty::TIntegerProperty;

    TPropertyAttributes GetAttributes() const override;
    QString GetValue() const override;
    QStringList GetValues() const override;
    void SetValue(const QString &Value) override;
};

// TShortCut: the key with its Shift, Ctrl and Alt bits ("Ctrl+A"); 0 is
// "(None)".
class TShortCutProperty : public TOrdinalProperty
{
public:
    using TOrdinalProperty::TOrdinalProperty;

    TPropertyAttributes GetAttributes() const override;
    QString GetValue() const override;
    QStringList GetValues() const override;
    void SetValue(const QString &Value) override;
};

// TFontName: chosen from the screen's font names.
class TFontNameProperty : public TStringProperty
{
public:
    using TStringProperty::TStringProperty;

    TPropertyAttributes GetAttributes() const override;
    QStringList GetValues() const override;
};

// The shortcut text of a key code with its modifier bits, and back (0 for
// a text that is no shortcut).
QString ShortCutToText(quint16 ShortCut);
quint16 TextToShortCut(const QString &Text);
// "(None)" is not in it.
QStringList StandardShortCuts();
