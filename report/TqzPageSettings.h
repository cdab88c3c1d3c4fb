#pragma once

#include "core/script/TMessageType.h"
#include "report/TqzMargins.h"

#include <QObject>
#include <QString>

#include <optional>

// The paper of a report page: kind, portrait size, orientation and margins.
// All lengths are tenths of a millimetre.
class TqzPageSettings : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "PageSize, Orientation")
    Q_PROPERTY(TPaperSize PageSize READ PageSize WRITE SetPageSize)
    Q_PROPERTY(int PageWidth READ PageWidth WRITE SetPageWidth)
    Q_PROPERTY(int PageHeight READ PageHeight WRITE SetPageHeight)
    Q_PROPERTY(TPaperOrientation Orientation READ Orientation WRITE SetOrientation)
    Q_PROPERTY(TqzMargins *Margins READ Margins CONSTANT)

public:
    enum TPaperSize : quint8 { psA4, psA5, psA3, psFanfold210x12in, psLetter, psLegal, psCustom };
    Q_ENUM(TPaperSize)
    enum TPaperOrientation : quint8 { poPortrait, poLandscape };
    Q_ENUM(TPaperOrientation)

    // One row of the table of paper kinds: portrait width and height and
    // the display name.
    struct PaperKind
    {
        int Width;
        int Height;
        QString Name;
    };
    static const PaperKind &PaperKindOf(TPaperSize Size);

    // Whether two lengths are the same paper length: they differ by at most
    // 11 tenths of a millimetre.
    static bool LengthsMatch(int First, int Second);
    // The first kind of the table, psCustom included, whose width and
    // height both match; nullopt when none does.
    static std::optional<TPaperSize> FindPaperSize(int Width, int Height);

    // A4, 2100 × 2970, portrait, margins 0.
    Q_INVOKABLE explicit TqzPageSettings(QObject *parent = nullptr);

    TPaperSize PageSize() const { return FPageSize; }
    int PageWidth() const { return FPageWidth; }
    int PageHeight() const { return FPageHeight; }
    TPaperOrientation Orientation() const { return FOrientation; }
    TqzMargins *Margins() const { return FMargins; }

    // A kind that differs is stored and, unless it is psCustom, takes the
    // table's width and height; then Changed.
    void SetPageSize(TPaperSize Value);
    void SetPageWidth(int Value);
    void SetPageHeight(int Value);
    void SetOrientation(TPaperOrientation Value);

    // Width and height stored only for custom pages; a standard page reads
    // back with the table's size.
    Q_INVOKABLE bool PageWidthStored() const { return FPageSize == psCustom; }
    Q_INVOKABLE bool PageHeightStored() const { return FPageSize == psCustom; }

    // Paper size in the current orientation.
    int PaperWidth() const;
    int PaperHeight() const;
    int PrintableWidth() const;
    int PrintableHeight() const;

    // Copies kind, size, orientation and margins without change
    // notification.
    virtual void Assign(const TqzPageSettings &Source);
    // Fires OnChange.
    virtual void Changed();

    TNotifyEvent OnChange;

private:
    TPaperSize FPageSize = psA4;
    int FPageWidth = 0;
    int FPageHeight = 0;
    TPaperOrientation FOrientation = poPortrait;
    TqzMargins *FMargins = nullptr;
};
