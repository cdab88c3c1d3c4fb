#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

// A small flat button of drop-down popups (a colour of the colour grid):
// shows its glyph, its caption or a swatch of Color, and an edge only
// while the mouse is over it. It never takes the focus.
class TqzDropDownButton : public QWidget
{
    Q_OBJECT

public:
    explicit TqzDropDownButton(QWidget *Parent = nullptr);

    int Border() const { return FBorder; }
    void SetBorder(int Value);
    QPixmap Glyph() const { return FGlyph; }
    void SetGlyph(const QPixmap &Value);
    // An invalid colour is no colour: the swatch is not filled.
    QColor Color() const { return FColor; }
    void SetColor(const QColor &Value);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString &Value);
    bool Down() const { return FDown; }
    bool MouseInControl() const { return FMouseInControl; }

signals:
    void OnClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setHover(bool Value);

    QPixmap FGlyph;
    QColor FColor;
    QString FCaption;
    bool FDown = false;
    bool FMouseInControl = false;
    int FBorder = 2;
};
