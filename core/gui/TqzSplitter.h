#pragma once

#include <QSplitter>
#include <QSplitterHandle>

enum TGripType { gtRaised, gtSunken };

// A splitter whose handles carry a grip: a click on the grip closes the
// control before the handle (its size kept) or opens it again at the kept
// size; elsewhere the handle drags as usual. The handles show the ordinary
// arrow cursor.
class TqzSplitter : public QSplitter
{
    Q_OBJECT

public:
    explicit TqzSplitter(Qt::Orientation orientation, QWidget *parent = nullptr);

    bool ShowGrip() const { return m_showGrip; }
    void SetShowGrip(bool show);
    TGripType GripType() const { return m_gripType; }
    void SetGripType(TGripType type);

    // Whether the control before the first handle is closed.
    bool Closed() const { return Closed(1); }
    bool Closed(int handleIndex) const;
    // What a click on the grip of a handle does.
    void ToggleClosed(int handleIndex = 1);

protected:
    QSplitterHandle *createHandle() override;

private:
    bool m_showGrip = true;
    TGripType m_gripType = gtRaised;
    QHash<int, int> m_keptSizes; // handle index to the closed control's size
};

class TqzSplitterHandle : public QSplitterHandle
{
    Q_OBJECT

public:
    TqzSplitterHandle(Qt::Orientation orientation, TqzSplitter *parent);

    // The grip, 30 pixels long in the middle of the handle.
    QRect GripRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int index() const;
    TqzSplitter *owner() const;
    bool m_hovered = false;
};
