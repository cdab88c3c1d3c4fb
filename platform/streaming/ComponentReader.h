#pragma once

#include "platform/streaming/StreamObject.h"

#include <QMetaProperty>
#include <QPointer>
#include <QString>
#include <QVarLengthArray>

#include <functional>
#include <vector>

class QObject;
class TComponent;

// A property that could not be read: the reader reports it and goes on.
struct StreamReadError
{
    int line = 0;
    QString property; // the component's name (or class) and the dotted path
    QString message;

    // "Line 12: Error reading Action1.Foo: Property Foo does not exist"
    QString text() const;
};

// Reads a text-form tree into an existing root component. Nested blocks
// create components of registered classes (owned by the root, handed to
// their parent's readChild()); properties are set through the meta-object
// system; references are resolved by component name, without regard to
// case, after the whole tree is read.
//
// A property that cannot be read (unknown, read-only, a value that does not
// fit, a value its setter refuses with ERefusedValue, a reference to no
// component) is reported to the error hook and skipped, and reading goes on. A class that is not registered raises
// EClassNotFound; a child its parent refuses or an inherited block without
// its component raises EReadError. Components read before such an error stay
// in the root.
class ComponentReader
{
public:
    using ErrorHook = std::function<void(const StreamReadError &error)>;

    explicit ComponentReader(ErrorHook hook = {});

    void readRoot(TComponent *root, const StreamObject &tree);

    // Where a reference goes that names no component of the tree read
    // (e.g. a component pasted into a document that holds the one named);
    // nullptr leaves the property as it is.
    using ReferenceResolver = std::function<TComponent *(const QString &name)>;
    void setReferenceResolver(ReferenceResolver resolver) { m_resolver = std::move(resolver); }

private:
    struct Target;
    struct Fixup
    {
        QPointer<QObject> object;
        QMetaProperty property;
        QString name;
        int line = 0;
        QString path;
    };

    ErrorHook m_hook;
    ReferenceResolver m_resolver;
    std::vector<Fixup> m_fixups;

    void readChildren(TComponent *parent, TComponent *root, const std::vector<StreamObject> &children);
    void readProperties(QObject *object, const std::vector<StreamProperty> &properties, const QString &path);
    // The parts of a dotted property name, as views of the stored name.
    using NameParts = QVarLengthArray<QStringView, 4>;
    void assign(const Target &target, const NameParts &parts, int index, const StreamProperty &property,
                const QString &path);
    void assignValue(const Target &target, const QMetaProperty &meta, const StreamProperty &property,
                     const QString &path);
    void readCollection(QObject *object, const StreamValue &value, const QString &path);
    void resolveReferences(TComponent *root);
    void report(int line, const QString &path, const QString &message);
};
