/*
 * Checks the base property editor, a small editor with a value list, and the class property editor
 * against throwaway objects. Each test puts a Shape on the stack, binds an editor to it through
 * SetPropEntry with a property looked up by name, then compares what the editor reports or what
 * the shape holds afterwards. The editors get a null designer and a count of 1, so slot 0 is the
 * one to fill before anything is read.
 */
#include "designer/formdesign/TClassProperty.h"
#include "designer/formdesign/TPropertyEditor.h"

#include <QtTest>

namespace {

// Kind is writable and Child is not: Child has no WRITE and returns null, so the text "(QObject)"
// expected for it has to come from the declared type, not from an object.
class Shape : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Kind READ kind WRITE setKind)
    Q_PROPERTY(QObject *Child READ child)

public:
    QString kind() const { return m_kind; }
    void setKind(const QString &kind) { m_kind = kind; }
    QObject *child() const { return nullptr; }

private:
    QString m_kind;
};

// An editor with a value list, as the enumeration editor has.
class KindProperty : public TPropertyEditor
{
public:
    KindProperty(QStringList values, TPropertyAttributes attributes)
        : TPropertyEditor(nullptr, 1)
        , m_values(std::move(values))
        , m_attributes(attributes)
    {
    }
    TPropertyAttributes GetAttributes() const override { return m_attributes; }
    QString GetValue() const override { return GetVarValue().toString(); }
    QStringList GetValues() const override { return m_values; }
    void SetValue(const QString &Value) override { SetVarValue(Value); }

private:
    QStringList m_values;
    TPropertyAttributes m_attributes;
};

// An unknown name gives index -1 and so an invalid QMetaProperty, not an error here.
QMetaProperty propertyOf(const QObject &object, const char *name)
{
    return object.metaObject()->property(object.metaObject()->indexOfProperty(name));
}

} // namespace

class PropertyEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void theBaseEditorKnowsNoValue()
    {
        Shape shape;
        TPropertyEditor editor(nullptr, 1);
        editor.SetPropEntry(0, &shape, propertyOf(shape, "Kind"));
        QCOMPARE(editor.GetValue(), QStringLiteral("(Unknown)"));
        QCOMPARE(editor.GetAttributes(), paMultiSelect | paRevertable);
        QCOMPARE(editor.GetName(), QStringLiteral("Kind"));
        QCOMPARE(editor.GetComponent(0), &shape);
    }

    // A value missing from the list leads to its first entry in the order in force: x with sorting
    // gives a, although c comes first in the unsorted list.
    void doubleClickTakesTheNextValue_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("sorted");
        QTest::addColumn<QString>("expected");
        // The list is c, a, b; sorted it is a, b, c.
        QTest::newRow("middle") << QStringLiteral("a") << false << QStringLiteral("b");
        QTest::newRow("last wraps") << QStringLiteral("b") << false << QStringLiteral("c");
        QTest::newRow("sorted last wraps") << QStringLiteral("c") << true << QStringLiteral("a");
        QTest::newRow("sorted middle") << QStringLiteral("a") << true << QStringLiteral("b");
        QTest::newRow("not in list") << QStringLiteral("x") << true << QStringLiteral("a");
    }
    void doubleClickTakesTheNextValue()
    {
        QFETCH(QString, current);
        QFETCH(bool, sorted);
        QFETCH(QString, expected);
        Shape shape;
        shape.setKind(current);
        KindProperty editor({QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")},
                            sorted ? TPropertyAttributes(paValueList | paSortList) : TPropertyAttributes(paValueList));
        editor.SetPropEntry(0, &shape, propertyOf(shape, "Kind"));
        editor.Edit();
        // Read from the shape, not the editor, so a row passes only if Edit also stored its choice
        // in the object.
        QCOMPARE(shape.kind(), expected);
    }

    void classPropertiesShowTheirTypeInBrackets()
    {
        Shape shape;
        TClassProperty editor(nullptr, 1);
        editor.SetPropEntry(0, &shape, propertyOf(shape, "Child"));
        QCOMPARE(editor.GetValue(), QStringLiteral("(QObject)"));
        QCOMPARE(editor.GetAttributes(), paSubProperties | paMultiSelect | paReadOnly);
    }
};

QTEST_MAIN(PropertyEditorTest)
#include "test_PropertyEditorBase.moc"
