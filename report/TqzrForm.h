#pragma once

#include "report/TqzrControl.h"

#include <QString>

// The root of a report layout: it holds the page (and through it the bands
// and elements). The layout's components are owned by the form; each is the
// QObject child of the control that holds it.
class TqzrForm : public TqzrControl
{
    Q_OBJECT
    Q_CLASSINFO("LayoutIgnored",
                "ActiveControl AlphaBlend AlphaBlendValue AutoScroll AutoSize BorderIcons ClientHeight "
                "ClientWidth DefaultMonitor FormStyle GlassFrame HorzScrollBar Icon KeyPreview Menu "
                "OldCreateOrder PixelsPerInch Position PrintScale Scaled ScreenSnap SnapBuffer TextHeight "
                "TransparentColor TransparentColorValue VertScrollBar WindowState")

public:
    Q_INVOKABLE explicit TqzrForm(QObject *owner = nullptr);

    // Folder for relative file names of the elements; set by the report
    // before the layout is read.
    QString Path;

    // True while a layout text is being read into the form.
    bool Loading() const { return FLoading; }
    void SetLoading(bool Value) { FLoading = Value; }

private:
    bool FLoading = false;
};
