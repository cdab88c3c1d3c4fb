#pragma once

// Stand-ins for the report's bands and elements in the ordering tests: plain
// objects with the stored properties the ordering reads.

#include <QObject>

class TestBand : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Top MEMBER Top)
    Q_PROPERTY(TBandType BandType MEMBER BandType)

public:
    // The values run from 0 for btOnce to 6 for btConditionalLoop, so inserting or moving a name
    // renumbers those after it.
    enum TBandType : quint8 { btOnce, btLoop, btHeader, btFooter, btGroup, btGroupBase, btConditionalLoop };
    Q_ENUM(TBandType)

    TestBand(QObject *parent, const char *name, int top, TBandType type = btOnce)
        : QObject(parent), Top(top), BandType(type)
    {
        setObjectName(QString::fromLatin1(name));
    }

    int Top = 0;
    TBandType BandType = btOnce;
};

class TestElement : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Top MEMBER Top)
    Q_PROPERTY(int Left MEMBER Left)
    Q_PROPERTY(int TabOrder MEMBER TabOrder)

public:
    TestElement(QObject *parent, const char *name, int top, int left, int tabOrder)
        : QObject(parent), Top(top), Left(left), TabOrder(tabOrder)
    {
        setObjectName(QString::fromLatin1(name));
    }

    int Top = 0;
    int Left = 0;
    int TabOrder = 0;
};

#include "platform/streaming/Component.h"
#include "report/TBrush.h"
#include "report/TFont.h"
#include "report/TPen.h"
#include "report/TqzPageSettings.h"

// A stored component holding a font, pen, brush, colour and page settings,
// for the text-form tests.
class TestHolder : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(TColor Color MEMBER Color)
    Q_PROPERTY(TFont *Font READ font CONSTANT)
    Q_PROPERTY(TPen *Pen READ pen CONSTANT)
    Q_PROPERTY(TBrush *Brush READ brush CONSTANT)
    Q_PROPERTY(TqzPageSettings *PageSettings READ pageSettings CONSTANT)

public:
    // Invokable, so a holder can be created through the meta-object alone.
    Q_INVOKABLE explicit TestHolder(QObject *parent = nullptr) : TComponent(parent) {}

    TFont *font() const { return m_font; }
    TPen *pen() const { return m_pen; }
    TBrush *brush() const { return m_brush; }
    TqzPageSettings *pageSettings() const { return m_pageSettings; }

    TColor Color = clWhite;

private:
    // Each of the four objects is a child of the holder and is deleted with it. The pointers are
    // never reassigned, which the CONSTANT properties promise.
    TFont *m_font = new TFont(this);
    TPen *m_pen = new TPen(this);
    TBrush *m_brush = new TBrush(this);
    TqzPageSettings *m_pageSettings = new TqzPageSettings(this);
};
