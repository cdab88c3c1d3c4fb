#pragma once

#include "platform/streaming/StreamObject.h"

#include <QMetaObject>

#include <map>
#include <memory>

class QObject;
class TComponent;

// Builds the text-form tree of a component: its block with the published
// properties whose values differ from those of a freshly made object of the
// same class (or are always stored), and one nested block per child that it
// lists in streamedChildren(). Every component class written must be
// registered (so that the text can be read back); a component name that is
// not an identifier raises, as does any value the form cannot hold, so a
// text is never written that cannot be read again.
class ComponentWriter
{
public:
    ComponentWriter();
    ~ComponentWriter();

    StreamObject write(const TComponent *root);

private:
    struct Target;

    std::map<const QMetaObject *, std::unique_ptr<QObject>> m_fresh;

    StreamObject writeComponent(const TComponent *component, int depth);
    void writeProperties(const Target &holder, const Target *fresh, const QString &prefix,
                         std::vector<StreamProperty> &out, int depth);
    StreamValue collectionValue(const QObject *collection, int depth);
    const QObject *freshInstance(const QMetaObject *metaObject);
};
