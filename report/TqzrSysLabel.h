#pragma once

#include "report/TqzrLabel.h"

// A label that prints a value of the run: the date or time (through Mask
// when one is given), the page number, the page count (a mark the report
// replaces when its pages are replayed) or the running number of the
// record within its loop.
class TqzrSysLabel : public TqzrLabel
{
    Q_OBJECT
    Q_PROPERTY(TSysData SysData READ SysData WRITE SetSysData)
    Q_PROPERTY(QString Mask READ Mask WRITE SetMask)

public:
    enum TSysData : quint8 { sdDate, sdTime, sdPageNumber, sdPageCount, qzDetailNumber };
    Q_ENUM(TSysData)

    Q_INVOKABLE explicit TqzrSysLabel(QObject *owner = nullptr);

    TSysData SysData() const { return FSysData; }
    void SetSysData(TSysData Value) { FSysData = Value; }
    QString Mask() const { return FMask; }
    void SetMask(const QString &Value) { FMask = Value; }

    void PrepareForPrint() override;

private:
    QString DetailNumber() const;

    TSysData FSysData = sdDate;
    QString FMask;
};
