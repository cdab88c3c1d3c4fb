#pragma once

#include "core/support/Exception.h"
#include "report/ReportTexts.h"
#include "report/ReportTypes.h"

#include <QByteArray>
#include <QList>
#include <QObject>

// The order in which a band's bands and elements print. The child controls
// of a control are its QObject children in their order; a band is a child of
// the Band class, an element a child of the Printable class. The keys are
// the stored properties "Top", "Left", "TabOrder" and "BandType" (whose
// value names "btHeader" and "btFooter" mark a container's header and
// footer), read through the meta-object system.
namespace BandOrder {

// An integer property of a control (0 when it has none).
int IntegerProperty(const QObject *Control, const char *Name);
// The value name of an enumeration property; empty when it has none.
QByteArray EnumerationName(const QObject *Control, const char *Name);

// Appends Item behind the items it does not precede: it moves forward only
// while Less(Item, the item before it) holds, so equal keys keep the order
// they came in.
template<class T, class Less>
void InsertStable(QList<T *> &List, T *Item, Less less)
{
    qsizetype at = List.size();
    while (at > 0 && less(Item, List[at - 1]))
        --at;
    List.insert(at, Item);
}

} // namespace BandOrder

// True when one of Control's child controls is a band.
template<class Band>
bool HasBands(const QObject *Control)
{
    for (const QObject *child : Control->children()) {
        if (qobject_cast<const Band *>(child))
            return true;
    }
    return false;
}

// Clears List, then collects Control's bands ordered by Top; bands with
// equal Top keep their control order.
template<class Band>
void CollectBands(const QObject *Control, QList<Band *> &List)
{
    List.clear();
    for (QObject *child : Control->children()) {
        if (Band *band = qobject_cast<Band *>(child)) {
            BandOrder::InsertStable(List, band, [](const Band *a, const Band *b) {
                return BandOrder::IntegerProperty(a, "Top") < BandOrder::IntegerProperty(b, "Top");
            });
        }
    }
}

// Clears List, then collects Control's elements in Sort order: soTopLeft by
// Top, then Left; soLeftTop by Left, then Top; soTabOrder by TabOrder. Full
// ties keep control order.
template<class Printable>
void CollectPrintables(const QObject *Control, QList<Printable *> &List, ReportTypes::TSortOrder Sort)
{
    using namespace BandOrder;
    List.clear();
    auto less = [Sort](const Printable *a, const Printable *b) {
        switch (Sort) {
        case ReportTypes::soTopLeft: {
            const int ta = IntegerProperty(a, "Top"), tb = IntegerProperty(b, "Top");
            return ta < tb || (ta == tb && IntegerProperty(a, "Left") < IntegerProperty(b, "Left"));
        }
        case ReportTypes::soLeftTop: {
            const int la = IntegerProperty(a, "Left"), lb = IntegerProperty(b, "Left");
            return la < lb || (la == lb && IntegerProperty(a, "Top") < IntegerProperty(b, "Top"));
        }
        case ReportTypes::soTabOrder:
            return IntegerProperty(a, "TabOrder") < IntegerProperty(b, "TabOrder");
        }
        return false;
    };
    for (QObject *child : Control->children()) {
        if (Printable *element = qobject_cast<Printable *>(child))
            InsertStable(List, element, less);
    }
}

// Takes the header band and the footer band out of List (nullptr when
// there is none); a second one raises.
template<class Band>
void ExtractHeaderFooter(QList<Band *> &List, Band *&Header, Band *&Footer)
{
    Header = nullptr;
    Footer = nullptr;
    for (qsizetype i = 0; i < List.size();) {
        const QByteArray type = BandOrder::EnumerationName(List[i], "BandType");
        if (type == "btHeader") {
            if (Header)
                throw Exception(ReportTexts::MoreThanOneHeader);
            Header = List.takeAt(i);
        } else if (type == "btFooter") {
            if (Footer)
                throw Exception(ReportTexts::MoreThanOneFooter);
            Footer = List.takeAt(i);
        } else {
            ++i;
        }
    }
}
