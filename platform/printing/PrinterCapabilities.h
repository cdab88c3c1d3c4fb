#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One paper a printer offers. Lengths are tenths of a millimetre (portrait);
// margins are the unprintable strips at each edge.
struct PrinterPaper
{
    quint16 Code = 0; // the Windows paper code (256: user-defined)
    QString Name;
    int Width = 0;
    int Height = 0;
    QString Media; // the print system's name of the paper, sent with a job
    int MarginLeft = 0;
    int MarginTop = 0;
    int MarginRight = 0;
    int MarginBottom = 0;
};

// One paper source (tray) of a printer.
struct PrinterBin
{
    quint16 Code = 0; // the Windows bin code
    QString Name;
    QString Source; // the print system's name of the source
};

// What a printer can do, read when it is selected.
struct PrinterCapabilities
{
    int PixelsPerInchX = 300;
    int PixelsPerInchY = 300;
    QList<PrinterPaper> Papers;
    // Index into Papers of the printer's default paper; -1 when unknown.
    int DefaultPaper = -1;
    QList<PrinterBin> Bins;
    // "600x600" and the like, horizontal first.
    QStringList Resolutions;
    bool Duplex = false;
    int MaxCopies = 1;

    const PrinterPaper *PaperOfCode(quint16 Code) const;
};
