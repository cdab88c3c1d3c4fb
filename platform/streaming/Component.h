#pragma once

#include <QList>
#include <QObject>

// Base of every object that the component text form writes as a block of its
// own ("object Name: TClass ... end"). The block's name is the QObject's
// objectName; the owner is the QObject parent and frees the component.
//
// A component that holds child components (a tree node with its child
// actions, a script with its top-level actions) lists them for the writer
// in streamedChildren() and takes each child the reader builds from a
// nested block in readChild(). Pointer properties whose value is a component
// are references: they are stored as the component's name and resolved after
// the whole text is read.
class TComponent : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Tag READ tag WRITE setTag)

public:
    explicit TComponent(QObject *owner = nullptr);

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // The children written as nested blocks, in their stored order. None by
    // default.
    virtual QList<TComponent *> streamedChildren() const;

    // Called by the reader for each nested block, in text order, as soon as
    // the child is created and named and before its properties are read. The
    // child arrives owned by the root being read; the receiver may take it
    // over. By default a component holds no children and raises.
    virtual void readChild(TComponent *child);

private:
    int m_tag = 0;
};
