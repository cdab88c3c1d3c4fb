#pragma once

#include "core/gui/TqzLabel.h"

#include <QWidget>

// A panel that paints its own frame: the outer bevel, a border of
// BorderWidth pixels in the panel's colour, then the inner bevel; its
// caption is drawn on one line, centred vertically, aligned by Alignment.
class TqzCustomPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TqzCustomPanel(QWidget *parent = nullptr);

    TBevelCut BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(TBevelCut bevel);
    TBevelCut BevelInner() const { return m_bevelInner; }
    void SetBevelInner(TBevelCut bevel);
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int width);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    Qt::Alignment Alignment() const { return m_alignment; }
    void SetAlignment(Qt::Alignment alignment);

    // The area inside the frame.
    QRect FrameInterior() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TBevelCut m_bevelOuter = bvRaised;
    TBevelCut m_bevelInner = bvNone;
    int m_borderWidth = 0;
    QString m_caption;
    Qt::Alignment m_alignment = Qt::AlignHCenter;
};

class TqzPanel : public TqzCustomPanel
{
    Q_OBJECT

public:
    using TqzCustomPanel::TqzCustomPanel;
};
