/*
 * Supplies a sample component and the steps that turn its properties into ready editors. EditorFor
 * makes one editor for one named property, while CollectEditors lets the registry gather those of
 * a whole selection; NamesOf and Named then look through that result. The caller owns the editors,
 * and they refer to the objects passed in, so the objects should outlive them.
 */
#pragma once

// Objects with one published property of every kind the property editors
// tell apart, and helpers to make editors for them.

#include "designer/formdesign/PropertyEditorRegistry.h"
#include "designer/formdesign/TPropertyEditor.h"
#include "platform/streaming/Component.h"
#include "report/GraphicsTypes.h"
#include "report/TColor.h"
#include "report/TFont.h"

#include <QObject>
#include <QStringList>

#include <memory>

using TModalResult = int;
using TShortCut = quint16;
// An event of the sample: its handler's name is kept apart from the object.
using TSampleEvent = QString;

// The class info pairs six property names with type names that the C++ type alone cannot tell
// apart: Day, Moment and Clock are all plain doubles, and TModalResult is just an int. When one of
// these properties is renamed, its entry in the string has to change too.
class Sample : public TComponent
{
    Q_OBJECT
    Q_CLASSINFO("PropertyTypes", "Result: TModalResult, Key: TShortCut, OnChange: TSampleEvent, Day: TDate, "
                                 "Moment: TDateTime, Clock: TTime")

public:
    enum Kind { a, b, c };
    Q_ENUM(Kind)
    enum Option { x = 1, y = 2, z = 4 };
    // The options are single bits, 1, 2 and 4, so any combination keeps its members distinct.
    Q_DECLARE_FLAGS(Options, Option)
    Q_FLAG(Options)

private:
    // MEMBER lets Qt read and write the field directly, without accessors. Set goes through its
    // functions instead, and Font has no way to be written, so its pointer stays the same for the
    // object's life.
    Q_PROPERTY(int Count MEMBER Count)
    Q_PROPERTY(quint8 Small MEMBER Small)
    Q_PROPERTY(uint Big MEMBER Big)
    Q_PROPERTY(char Letter MEMBER Letter)
    Q_PROPERTY(Kind Choice MEMBER Choice)
    Q_PROPERTY(Options Set READ set WRITE setSet)
    Q_PROPERTY(float Ratio MEMBER Ratio)
    Q_PROPERTY(double Amount MEMBER Amount)
    Q_PROPERTY(QString Text MEMBER Text)
    Q_PROPERTY(qint64 Huge MEMBER Huge)
    Q_PROPERTY(bool Flag MEMBER Flag)
    Q_PROPERTY(TColor Color MEMBER Color)
    Q_PROPERTY(TFontCharset Charset MEMBER Charset)
    Q_PROPERTY(TFont *Font READ font CONSTANT)
    Q_PROPERTY(Sample *Buddy MEMBER Buddy)
    Q_PROPERTY(Graphics::TBrushStyle Brush MEMBER Brush)
    Q_PROPERTY(TModalResult Result MEMBER Result)
    Q_PROPERTY(TShortCut Key MEMBER Key)
    Q_PROPERTY(TSampleEvent OnChange MEMBER OnChange)
    Q_PROPERTY(double Day MEMBER Day)
    Q_PROPERTY(double Moment MEMBER Moment)
    Q_PROPERTY(double Clock MEMBER Clock)

public:
    explicit Sample(QObject *owner = nullptr)
        : TComponent(owner)
        , FFont(new TFont(this))
    {
    }

    TFont *font() const { return FFont; }
    Options set() const { return Set; }
    void setSet(Options Value) { Set = Value; }

    int Count = 0;
    quint8 Small = 0;
    uint Big = 0;
    char Letter = 'A';
    Kind Choice = a;
    // Starts as x and z without y, that is 1 + 4 = 5, so both set and unset members are there from
    // the start.
    Options Set = Options(x) | z;
    float Ratio = 0;
    double Amount = 0;
    QString Text;
    qint64 Huge = 0;
    bool Flag = false;
    TColor Color = clBlack;
    TFontCharset Charset = DEFAULT_CHARSET;
    Sample *Buddy = nullptr;
    Graphics::TBrushStyle Brush = Graphics::bsSolid;
    TModalResult Result = 0;
    TShortCut Key = 0;
    TSampleEvent OnChange;
    double Day = 0;
    double Moment = 0;
    double Clock = 0;

private:
    TFont *FFont;
};

// A misspelled name yields an invalid property and not a failure at this point.
inline QMetaProperty SampleProperty(const char *Name)
{
    return Sample::staticMetaObject.property(Sample::staticMetaObject.indexOfProperty(Name));
}

// The editor the registry picks for the property of these objects.
inline std::unique_ptr<TPropertyEditor> EditorFor(const QList<QObject *> &Objects, const char *Name,
                                                  IPropEditorDesigner *Designer = nullptr)
{
    // The list must not be empty. The property is taken from the first object and reused for all
    // of them, so the others have to be of the class that declares it.
    const QMetaProperty property =
        Objects.first()->metaObject()->property(Objects.first()->metaObject()->indexOfProperty(Name));
    const TPropertyEditorClass *editorClass = FindPropertyEditorClass(property, Objects.first());
    if (!editorClass)
        return nullptr;
    // The order matters: the editor is created for a fixed number of objects, each slot from 0 up
    // is filled, and Initialize runs last, when all entries are in place.
    std::unique_ptr<TPropertyEditor> editor = editorClass->Create(Designer, int(Objects.size()));
    for (int i = 0; i < Objects.size(); ++i)
        editor->SetPropEntry(i, Objects.at(i), property);
    editor->Initialize();
    return editor;
}

// The editors of a selection by their names, in order.
inline std::vector<std::unique_ptr<TPropertyEditor>> CollectEditors(const QList<QObject *> &Objects,
                                                                    IPropEditorDesigner *Designer = nullptr,
                                                                    TTypeKinds Filter = tkProperties)
{
    std::vector<std::unique_ptr<TPropertyEditor>> editors;
    // The callback receives ownership of each editor and moves it into the vector, which keeps the
    // order in which they arrive.
    CollectPropertyEditors(TDesignerSelectionList(Objects), Filter, Designer,
                           [&editors](std::unique_ptr<TPropertyEditor> Editor) { editors.push_back(std::move(Editor)); });
    return editors;
}

inline QStringList NamesOf(const std::vector<std::unique_ptr<TPropertyEditor>> &Editors)
{
    QStringList names;
    for (const auto &editor : Editors)
        names.append(editor->GetName());
    return names;
}

// The pointer is borrowed from the vector and is valid only as long as the vector keeps that
// editor. The first match wins, and an unknown name gives null.
inline TPropertyEditor *Named(const std::vector<std::unique_ptr<TPropertyEditor>> &Editors, const QString &Name)
{
    for (const auto &editor : Editors)
        if (editor->GetName() == Name)
            return editor.get();
    return nullptr;
}
