/*
 * Builds the tree of layout controls on QObject parents alone: no list of children is stored, so
 * reparenting a control is enough to move it. Reading and writing a layout use that same tree, and
 * the loading state comes from the nearest form above.
 */
#include "report/TqzrControl.h"

#include "core/support/Exception.h"
#include "report/TqzrForm.h"

TqzrControl::TqzrControl(QObject *owner)
    : TComponent(owner)
{
}

TqzrControl *TqzrControl::ParentControl() const
{
    return qobject_cast<TqzrControl *>(parent());
}

QList<TqzrControl *> TqzrControl::Controls() const
{
    QList<TqzrControl *> controls;
    for (QObject *child : children()) {
        if (auto *control = qobject_cast<TqzrControl *>(child))
            controls.append(control);
    }
    return controls;
}

TqzrForm *TqzrControl::Form() const
{
    // The search starts at the parent, so a control never finds itself.
    for (QObject *holder = parent(); holder; holder = holder->parent()) {
        if (auto *form = qobject_cast<TqzrForm *>(holder))
            return form;
    }
    return nullptr;
}

bool TqzrControl::IsLoading() const
{
    // A control outside a form counts as not loading.
    const TqzrForm *form = Form();
    return form && form->Loading();
}

QList<TComponent *> TqzrControl::streamedChildren() const
{
    QList<TComponent *> children;
    for (TqzrControl *control : Controls())
        children.append(control);
    return children;
}

void TqzrControl::readChild(TComponent *child)
{
    auto *control = qobject_cast<TqzrControl *>(child);
    if (!control)
        throw Exception(QStringLiteral("%1 cannot hold %2")
                            .arg(QString::fromLatin1(metaObject()->className()),
                                 QString::fromLatin1(child->metaObject()->className())));
    // The new child goes to the end of the parent's children, so reading order becomes the order
    // of Controls.
    control->setParent(this);
}
