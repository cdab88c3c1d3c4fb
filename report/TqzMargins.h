#pragma once

#include "core/script/TMessageType.h"

#include <QObject>

// The margins of a page, in tenths of a millimetre: the distances of the
// printable area from the paper edges, and of the header and footer from
// the top and bottom edges. Owned by its page settings.
class TqzMargins : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Right READ Right WRITE SetRight)
    Q_PROPERTY(int Bottom READ Bottom WRITE SetBottom)
    Q_PROPERTY(int HeaderFromEdge READ HeaderFromEdge WRITE SetHeaderFromEdge)
    Q_PROPERTY(int FooterFromEdge READ FooterFromEdge WRITE SetFooterFromEdge)

public:
    Q_INVOKABLE explicit TqzMargins(QObject *parent = nullptr);

    int Left() const { return FValues[0]; }
    int Top() const { return FValues[1]; }
    int Right() const { return FValues[2]; }
    int Bottom() const { return FValues[3]; }
    int HeaderFromEdge() const { return FValues[4]; }
    int FooterFromEdge() const { return FValues[5]; }

    void SetLeft(int Value) { SetValue(0, Value); }
    void SetTop(int Value) { SetValue(1, Value); }
    void SetRight(int Value) { SetValue(2, Value); }
    void SetBottom(int Value) { SetValue(3, Value); }
    void SetHeaderFromEdge(int Value) { SetValue(4, Value); }
    void SetFooterFromEdge(int Value) { SetValue(5, Value); }

    // Copies the six values of other margins without change notification.
    virtual void Assign(const TqzMargins &Source);
    // Fires OnChange.
    virtual void Changed();

    TNotifyEvent OnChange;

private:
    // The one setter of the six values, by index in the order above: a
    // value that differs is stored and Changed is called.
    void SetValue(int Index, int Value);

    int FValues[6] = {0, 0, 0, 0, 0, 0};
};
