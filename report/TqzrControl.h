#pragma once

#include "platform/streaming/Component.h"

#include <QList>

class TqzrForm;

// Base of the visual components of a report layout: the page, its bands and
// their elements. They are models without widgets: a control's child
// controls are its QObject children that are controls, in their order, and
// its pixel geometry derives from its lengths in tenths of a millimetre.
//
// Stored layouts also carry what the writer of forms and controls added
// (Left, Top, Caption, Color, Font, ParentFont, TabOrder, ...). A class reads
// such a property when it publishes one of that name; the layout reader
// passes over the others that the class info "LayoutIgnored" lists (names
// separated by commas or blanks, base classes' lists counting too).
class TqzrControl : public TComponent
{
    Q_OBJECT
    Q_CLASSINFO("LayoutIgnored",
                "Left Top Width Height Align AlignWithMargins Anchors BevelEdges BevelInner BevelKind "
                "BevelOuter BevelWidth BiDiMode BorderStyle BorderWidth Caption Color Constraints Ctl3D "
                "Cursor DesignSize DockSite DoubleBuffered DragCursor DragKind DragMode Enabled "
                "ExplicitLeft ExplicitTop ExplicitWidth ExplicitHeight Font FullRepaint HelpContext "
                "HelpKeyword HelpType Hint Locked Margins Padding ParentBackground ParentBiDiMode "
                "ParentColor ParentCtl3D ParentDoubleBuffered ParentFont ParentShowHint PopupMenu "
                "ShowCaption ShowHint StyleElements TabOrder TabStop UseDockManager VerticalAlignment "
                "Visible")

public:
    explicit TqzrControl(QObject *owner = nullptr);

    // The control that holds this one; nullptr at the top of a tree.
    TqzrControl *ParentControl() const;
    // The child controls in their order.
    QList<TqzrControl *> Controls() const;
    // The form whose layout holds the control; nullptr outside one.
    TqzrForm *Form() const;
    // True while the layout that holds the control is being read: setters
    // that derive one stored value from another leave it alone then.
    bool IsLoading() const;

    // The child controls are written as nested blocks.
    QList<TComponent *> streamedChildren() const override;
    // A nested control becomes a child control; anything else is refused.
    void readChild(TComponent *child) override;
};
