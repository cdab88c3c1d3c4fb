#pragma once

#include "report/ReportTypes.h"
#include "report/TqzrPrintable.h"

#include <QPointer>
#include <QString>

class TCanvas;

// An element that prints one text in a box of its band: its Caption, or
// in the descendants a text computed before every print. With AutoSize the
// box follows the text; otherwise the text is aligned, laid out
// vertically and, with WordWrap, wrapped and clipped inside the box. A
// label's link label stays to its right, LinkDistanceMM away, so a chain of
// linked labels moves as one line.
class TqzrLabel : public TqzrPrintable
{
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(ReportTypes::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(TTextLayout Layout READ Layout WRITE SetLayout)
    Q_PROPERTY(TqzrLabel *LinkLabel READ LinkLabel WRITE SetLinkLabel)
    Q_PROPERTY(int LinkDistanceMM READ LinkDistanceMM WRITE SetLinkDistanceMM)
    Q_PROPERTY(int MMOffsetV READ MMOffsetV WRITE SetMMOffsetV)
    Q_PROPERTY(int MMOffsetH READ MMOffsetH WRITE SetMMOffsetH)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)

public:
    enum TTextLayout : quint8 { tlTop, tlCenter, tlBottom };
    Q_ENUM(TTextLayout)

    Q_INVOKABLE explicit TqzrLabel(QObject *owner = nullptr);

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    ReportTypes::TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(ReportTypes::TAlignment Value);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString &Value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout Value);
    TqzrLabel *LinkLabel() const { return FLinkLabel; }
    // Refuses (with a message to the user, keeping the old link) a link
    // that would close a circle or a label another label already links.
    void SetLinkLabel(TqzrLabel *Value);
    TqzrLabel *LinkParent() const { return FLinkParent; }
    int LinkDistanceMM() const { return FLinkDistance; }
    void SetLinkDistanceMM(int Value);
    int MMOffsetV() const { return FMMOffsetV; }
    void SetMMOffsetV(int Value) { FMMOffsetV = Value; }
    int MMOffsetH() const { return FMMOffsetH; }
    void SetMMOffsetH(int Value) { FMMOffsetH = Value; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);

    // A label with a link parent moves only when that parent moves it;
    // otherwise it moves and takes its link label along.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    // Puts the link label next to this label.
    void PlaceLinkLabel();
    // The auto-size step of the design view.
    void AdjustBounds();
    // Repaint after a property change; sizes the box again.
    virtual void Changed();
    // The design view on a canvas at screen resolution.
    virtual void Paint(TCanvas &Canvas);

    void Print(int OfsX, int OfsY) override;
    void Pdf(int OfsX, int OfsY) override;

protected:
    // The text computed for one print: a run never resizes the design box.
    void SetPrintedCaption(const QString &Value) { FCaption = Value; }

private:
    void PrintWrapped(TCanvas &Canvas, TRect Box);

    bool FAutoSize = true;
    ReportTypes::TAlignment FAlignment = ReportTypes::taLeftJustify;
    QString FCaption;
    int FMMOffsetV = 0;
    int FMMOffsetH = 0;
    TTextLayout FLayout = tlTop;
    QPointer<TqzrLabel> FLinkLabel;
    QPointer<TqzrLabel> FLinkParent;
    int FLinkDistance = 0;
    bool FMovingLinkLabel = false;
    bool FWordWrap = false;
};
