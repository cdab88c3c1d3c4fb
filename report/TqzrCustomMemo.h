#pragma once

#include "report/ReportTypes.h"
#include "report/TqzrPrintable.h"

#include <QPointer>
#include <QStringList>

class TCanvas;
class TqzrDataset;

// An element that prints lines of plain text, re-wrapped to its width.
// With AutoSizeBand the band grows to the text, and text that does not fit
// on the page continues on the next (HasMore); without it the lines that
// do not fit the box are left out. Lines take prefix marks ("&" underlines
// the next character, "&&" is one "&"). Nothing prints in the direct PDF.
class TqzrCustomMemo : public TqzrPrintable
{
    Q_OBJECT
    Q_PROPERTY(ReportTypes::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool AutoSizeBand READ AutoSizeBand WRITE SetAutoSizeBand)
    Q_PROPERTY(int AutoSizeBandOffset READ AutoSizeBandOffset WRITE SetAutoSizeBandOffset)
    Q_PROPERTY(quint16 LineSpacing READ LineSpacing WRITE SetLineSpacing)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)

public:
    explicit TqzrCustomMemo(QObject *owner = nullptr);

    ReportTypes::TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(ReportTypes::TAlignment Value) { FAlignment = Value; }
    bool AutoSizeBand() const { return FAutoSizeBand; }
    void SetAutoSizeBand(bool Value) { FAutoSizeBand = Value; }
    int AutoSizeBandOffset() const { return FAutoSizeBandOffset; }
    void SetAutoSizeBandOffset(int Value) { FAutoSizeBandOffset = Value; }
    quint16 LineSpacing() const { return FLineSpacing; }
    void SetLineSpacing(quint16 Value) { FLineSpacing = Value; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value) { FWordWrap = Value; }
    const QStringList &Lines() const { return FLines; }
    void SetLines(const QStringList &Value) { FLines = Value; }

    // One printed line, in printer pixels and in tenths of a millimetre.
    int LineHeight() const;
    int MMLineHeight() const;

    // The design view on a canvas at screen resolution.
    virtual void Paint(TCanvas &Canvas);

    void PrepareForPrint() override;
    bool HasMore() const override;
    void Print(int OfsX, int OfsY) override;

private:
    unsigned LineFlags() const;
    void DrawLine(TCanvas &Canvas, const QString &Line, const TRect &Rect) const;
    void PrintAutoSize(TCanvas &Canvas, TRect Box, int LineHeight);
    void ResizeBand(int Height, int Limit);

    ReportTypes::TAlignment FAlignment = ReportTypes::taLeftJustify;
    bool FAutoSizeBand = false;
    QStringList FLines;
    QStringList FLeftLines;
    quint16 FLineSpacing = 1;
    bool FWordWrap = false;
    int FAutoSizeBandOffset = 0;
};

// A memo whose text the layout holds.
class TqzrMemo : public TqzrCustomMemo
{
    Q_OBJECT
    Q_PROPERTY(QStringList Lines READ Lines WRITE SetLines)

public:
    Q_INVOKABLE explicit TqzrMemo(QObject *owner = nullptr) : TqzrCustomMemo(owner) {}
};

// A memo whose text is a field of a report dataset, read before every
// print; a failure prints its message. With enUTF8 the field's text is
// repaired like a data-field label's.
class TqzrDBMemo : public TqzrCustomMemo
{
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(QString Dataset READ Dataset WRITE SetDataset)
    Q_PROPERTY(ReportTypes::TqzrEncoding Encoding READ Encoding WRITE SetEncoding)

public:
    Q_INVOKABLE explicit TqzrDBMemo(QObject *owner = nullptr) : TqzrCustomMemo(owner) {}

    QString DataField() const { return FDataField; }
    void SetDataField(const QString &Value) { FDataField = Value; }
    QString Dataset() const { return FDataset; }
    void SetDataset(const QString &Value) { FDataset = Value; }
    ReportTypes::TqzrEncoding Encoding() const { return FEncoding; }
    void SetEncoding(ReportTypes::TqzrEncoding Value) { FEncoding = Value; }

    void Prepare() override;
    void PrepareForPrint() override;

private:
    QString FDataField;
    QString FDataset;
    QPointer<TqzrDataset> FTable;
    ReportTypes::TqzrEncoding FEncoding = ReportTypes::enDefault;
};
