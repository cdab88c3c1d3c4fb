#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

// A font of the font table.
struct RtfFont
{
    QString name;
    int codePage = 0;
};

// What the font and colour tables declared, and the document's code page.
struct RtfTables
{
    QHash<int, RtfFont> fonts;
    QList<QColor> colours;   // an invalid colour stands for "auto"
    int codePage = 1252;     // \ansicpg, \ansi, \mac, \pc, \pca
    int defaultFont = 0;     // \deff
};

// Character formatting as the group stack carries it (\plain resets it).
struct RtfCharacterState
{
    int font = 0;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool hidden = false;
    int colour = 0;
    int highlight = 0;

    bool operator==(const RtfCharacterState &) const = default;
    QTextCharFormat format(const RtfTables &tables) const;
};

// Paragraph formatting (\pard resets it); lengths in twips.
struct RtfParagraphState
{
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstLineIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0;     // \sl: 0 single, > 0 at least, < 0 exactly
    bool lineMultiple = false; // \slmult1: \sl in 240ths of single spacing
    bool inTable = false;

    QTextBlockFormat format() const;
};

// Twips (1/1440 inch) in document pixels of 1/96 inch.
qreal RtfTwipsToPixels(int twips);
