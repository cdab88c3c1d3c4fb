#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>

class QPainter;
class QPoint;

// The pictures of action kinds, 20 by 20 pixels, one per image index that
// an action kind or a designer list uses. Each is drawn here: a coloured
// tile with a short mark of the kind, in the colour of its family.
class ActionImageList
{
public:
    static constexpr int ImageSize = 20;
    // Pictures the lists use besides the kinds' own.
    static constexpr int GroupImage = 90;    // a group of the new-action tree
    static constexpr int NoActionImage = 3;  // a row without an action
    static constexpr int VariableImage = 128; // a variable name

    ActionImageList();

    int Count() const { return int(m_pictures.size()); }
    // An empty picture for an index outside the list.
    QPixmap Picture(int index) const;
    QIcon Icon(int index) const;
    // Draws the picture with its top-left corner at the point.
    void Draw(QPainter &painter, const QPoint &topLeft, int index) const;

private:
    QList<QPixmap> m_pictures;
};
