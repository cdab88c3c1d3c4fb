#pragma once

#include "core/gui/TqzSplitter.h"

#include <QHash>

// A splitter of the main window whose grips fold the pane after their
// handle, the one the splitter sizes (the editor panel at the right, the
// tabs at the bottom), while the pane before it takes the room: a click on
// the grip folds the pane (its size kept) or opens it again at the kept
// size; elsewhere the handle drags as usual.
class TrailingPaneSplitter : public TqzSplitter
{
    Q_OBJECT

public:
    explicit TrailingPaneSplitter(Qt::Orientation orientation, QWidget *parent = nullptr);

    // Whether the pane after the handle is folded.
    bool Folded(int handleIndex) const;
    // What a click on the grip of a handle does.
    void ToggleFolded(int handleIndex);
    // The pane's size; while it is folded, the size it opens at.
    int PaneSize(int index) const;

protected:
    QSplitterHandle *createHandle() override;

private:
    QHash<int, int> m_keptSizes; // handle index to the folded pane's size
};

class TrailingPaneHandle : public TqzSplitterHandle
{
    Q_OBJECT

public:
    TrailingPaneHandle(Qt::Orientation orientation, TrailingPaneSplitter *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    TrailingPaneSplitter *owner() const;
    int index() const;
    void paintGrip(QPainter &painter) const;
};
