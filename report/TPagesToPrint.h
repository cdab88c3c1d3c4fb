#pragma once

#include <QString>
#include <QStringList>

// One range of pages, first and last (1-based); a last page below the first
// selects no page.
struct TPrintRange
{
    quint32 FromPage = 0;
    quint32 ToPage = 0;

    bool operator==(const TPrintRange &) const = default;
};

// A page-range text such as "1-3,5" cut into its ranges. Blanks anywhere
// are ignored and a trailing comma is dropped; each range is kept as its
// two texts and converted only when read, so a malformed range fails at
// GetItem with "'x' is not a valid integer value".
class TPagesToPrint
{
public:
    explicit TPagesToPrint(const QString &ARange);

    int Count() const { return int(FItems.size()); }
    // Raises EConvertError when either half is not a number.
    TPrintRange GetItem(int Index) const;

    // The entries as kept: first page, ",", last page.
    const QStringList &Items() const { return FItems; }

private:
    QStringList FItems;
};
