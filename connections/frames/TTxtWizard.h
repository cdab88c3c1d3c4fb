#pragma once

#include "connections/TxtWizardLayout.h"

#include <QWidget>

class QScrollBar;

// The text import wizard's preview: draws the file's lines in a fixed-pitch
// font, with a ruler and break lines for a fixed-width file, columns side
// by side for a delimited one, and a header box per column on the columns
// page. A click toggles a break (fixed width) or picks the active column
// (columns page). The layout itself lives in TxtWizardLayout.
class TTxtWizard : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int HeaderHeight READ HeaderHeight WRITE SetHeaderHeight)
    Q_PROPERTY(bool CsvFormat READ CsvFormat WRITE SetCsvFormat)

public:
    using TTxtDataType = TxtWizardLayout::TTxtDataType;
    using TTxtMemoState = TxtWizardLayout::TTxtMemoState;
    using TTxtAutoDetect = TxtWizardLayout::TTxtAutoDetect;
    using TTxtColumn = TxtWizardLayout::TTxtColumn;

    explicit TTxtWizard(QWidget *parent = nullptr);

    TxtWizardLayout &Layout() { return m_layout; }
    const TxtWizardLayout &Layout() const { return m_layout; }

    void LoadFromFile(const QString &FileName);
    TTxtAutoDetect AutoDetect() { return m_layout.AutoDetect(); }
    void AutoFixedCols();
    void CalcFixedColumns();
    void CalcDelimiterColumns();
    void CalcMaxWidth();
    // Sets both bars' ranges from the window's size and the text's.
    void CalcScrollBars(QScrollBar *AHorzBar, QScrollBar *AVertBar) const;

    TTxtMemoState State() const { return m_layout.State(); }
    void SetState(TTxtMemoState Value);
    int OffsetX() const { return FOffsetX; }
    void SetOffsetX(int Value);
    int OffsetY() const { return FOffsetY; }
    void SetOffsetY(int Value);
    int HeaderHeight() const { return FHeaderHeight; }
    void SetHeaderHeight(int Value);
    bool CsvFormat() const { return m_layout.CsvFormat(); }
    void SetCsvFormat(bool Value) { m_layout.SetCsvFormat(Value); }
    bool Header() const { return m_layout.Header(); }
    void SetHeader(bool Value);
    int ActiveColumn() const { return m_layout.ActiveColumn(); }
    void SetActiveColumn(int Value);

    int CharWidth() const { return FCharWidth; }
    int CharHeight() const { return FCharHeight; }
    // The band above the lines: the ruler or the column headers.
    int TopHeight() const;

signals:
    void OnActiveColumnChange();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void MeasureCharacter();
    void PaintRuler(QPainter &Painter) const;
    void PaintBreaks(QPainter &Painter) const;
    void PaintColumnHeaders(QPainter &Painter) const;
    void PaintLines(QPainter &Painter) const;
    int PixelX(int Position) const { return (Position - FOffsetX) * FCharWidth; }

    TxtWizardLayout m_layout;
    int FOffsetX = 0;
    int FOffsetY = 0;
    int FCharWidth = 8;
    int FCharHeight = 16;
    int FHeaderHeight = 30;
};
