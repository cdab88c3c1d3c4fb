#pragma once

#include "report/TqzrPrintable.h"

#include <QPointer>
#include <QStringList>
#include <QTextDocument>

#include <memory>

class TCanvas;
class TqzrDataset;

// An element that prints rich text (RTF; other text prints as plain text).
// The text is laid out at the element's width on the page printer's
// device; what fits the box prints. With AutoSizeBand the box reaches down
// to the usable end of the page, the band grows to the printed text, and
// text that does not fit continues on the next page (HasMore) from the
// first character that did not fit, so no line is lost or printed twice.
// Without it the text that does not fit the box is left out. Nothing prints
// in the direct PDF.
class TqzrCustomRich : public TqzrPrintable
{
    Q_OBJECT
    Q_PROPERTY(bool AutoSizeBand READ AutoSizeBand WRITE SetAutoSizeBand)

public:
    explicit TqzrCustomRich(QObject *owner = nullptr);
    ~TqzrCustomRich() override;

    bool AutoSizeBand() const { return FAutoSizeBand; }
    void SetAutoSizeBand(bool Value) { FAutoSizeBand = Value; }
    const QStringList &Lines() const { return FLines; }
    void SetLines(const QStringList &Value);
    // Lines := the file's text: RTF as its bytes, other text decoded by
    // the program's rule for files. Raises when the file cannot be read.
    Q_INVOKABLE void LoadFromFile(const QString &s);

    // The design view on a canvas at screen resolution.
    virtual void Paint(TCanvas &Canvas);

    void PrepareForPrint() override;
    bool HasMore() const override;
    void Print(int OfsX, int OfsY) override;

    // The document Lines stand for, in the element's font where the text
    // sets none.
    void LoadDocument(QTextDocument &Document) const;

protected:
    // Lines hold a message to print as it is, not rich text.
    void SetPlainLines(const QStringList &Value);

private:
    void ResizeBand(int BottomMM);

    bool FAutoSizeBand = false;
    QStringList FLines;
    bool FPlainText = false;
    // The text of the current print and the first character of it that is
    // not printed yet; no document once everything is printed.
    std::unique_ptr<QTextDocument> FLeftText;
    int FLeftFrom = 0;
    // The factor the text's indents were scaled by for the printer.
    qreal FLeftScale = 1;
    // Set once the current print has made a pass.
    bool FPrintedOnce = false;
};

// A rich-text element whose text the layout holds.
class TqzrRich : public TqzrCustomRich
{
    Q_OBJECT
    Q_PROPERTY(QStringList Lines READ Lines WRITE SetLines)

public:
    Q_INVOKABLE explicit TqzrRich(QObject *owner = nullptr) : TqzrCustomRich(owner) {}
};

// A rich-text element whose text is a field of a report dataset, read
// before every print; a field that cannot be read prints its message as
// plain text. Without its dataset it prints its own Lines.
class TqzrDBRich : public TqzrRich
{
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(QString Dataset READ Dataset WRITE SetDataset)

public:
    Q_INVOKABLE explicit TqzrDBRich(QObject *owner = nullptr) : TqzrRich(owner) {}

    QString DataField() const { return FDataField; }
    void SetDataField(const QString &Value) { FDataField = Value; }
    QString Dataset() const { return FDataset; }
    void SetDataset(const QString &Value) { FDataset = Value; }

    void Prepare() override;
    void PrepareForPrint() override;

private:
    QString FDataField;
    QString FDataset;
    QPointer<TqzrDataset> FTable;
};
