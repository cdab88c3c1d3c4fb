/*
 * Turns a value of the run into the label's printed caption each time the label is prepared for
 * print. Date, time, page number and record number are final at that moment, while the page count
 * is only a mark that the report's ParseText replaces later.
 */
#include "report/TqzrSysLabel.h"

#include "core/values/DateTimeCodec.h"
#include "core/values/DateTimeFormat.h"
#include "report/ReportTexts.h"
#include "report/TqzPrinter.h"
#include "report/TqzrCustomBand.h"
#include "report/TqzrPage.h"

TqzrSysLabel::TqzrSysLabel(QObject *owner)
    : TqzrLabel(owner)
{
}

void TqzrSysLabel::PrepareForPrint()
{
    switch (FSysData) {
    case sdDate: {
        const double today = DateTimeCodec::today();
        SetPrintedCaption(FMask.isEmpty() ? DateTimeFormat::dateToText(today) : DateTimeFormat::format(today, FMask));
        break;
    }
    case sdTime: {
        const double now = DateTimeCodec::now();
        SetPrintedCaption(FMask.isEmpty() ? DateTimeFormat::timeToText(now) : DateTimeFormat::format(now, FMask));
        break;
    }
    case sdPageNumber:
        SetPrintedCaption(QString::number(Page()->PageNumber()));
        break;
    case sdPageCount:
        SetPrintedCaption(ReportTexts::PageCountTag);
        break;
    case qzDetailNumber:
        SetPrintedCaption(DetailNumber());
        break;
    }
}

// Climbs from the label's band through the enclosing bands and returns the number of the nearest
// loop or group. If there is none, the outermost band's number is used. The label must sit in a
// band, since the first one is used without a test.
QString TqzrSysLabel::DetailNumber() const
{
    TqzrCustomBand *band = GetBand();
    while (true) {
        const QString number = QString::number(band->DetailNum());
        if (band->BandType() == TqzrCustomBand::btLoop || band->BandType() == TqzrCustomBand::btGroup)
            return number;
        auto *holder = qobject_cast<TqzrCustomBand *>(band->ParentControl());
        if (!holder)
            return number;
        band = holder;
    }
}
