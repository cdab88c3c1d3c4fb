#pragma once

#include <QLabel>

enum TLabelBorderEdge {
    lbLeft = 0x1,
    lbTop = 0x2,
    lbRight = 0x4,
    lbBottom = 0x8,
};
Q_DECLARE_FLAGS(TLabelBorder, TLabelBorderEdge)
Q_DECLARE_OPERATORS_FOR_FLAGS(TLabelBorder)

enum TBevelCut { bvNone, bvLowered, bvRaised };

// A label with optional bevelled edges and selectable text. Bordered edges
// and the border width are content margins, so automatic sizing grows with
// them. A click gives
// the focus to its buddy; without a menu of its own it offers the shared
// label menu that copies its text.
class TqzLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TqzLabel(QWidget *parent = nullptr);
    explicit TqzLabel(const QString &text, QWidget *parent = nullptr);

    TLabelBorder Border() const { return m_border; }
    void SetBorder(TLabelBorder border);
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int width);
    TBevelCut BevelInner() const { return m_bevelInner; }
    void SetBevelInner(TBevelCut bevel);
    TBevelCut BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(TBevelCut bevel);
    bool CanSelectText() const { return m_canSelectText; }
    void SetCanSelectText(bool canSelect);
    QString SelectedText() const { return selectedText(); }

    // What the copy item of the label menu puts on the clipboard.
    QString CopyText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void updateMargins();

    TLabelBorder m_border;
    int m_borderWidth = 0;
    TBevelCut m_bevelInner = bvRaised;
    TBevelCut m_bevelOuter = bvLowered;
    bool m_canSelectText = false;
};
