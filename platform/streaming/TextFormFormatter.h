#pragma once

#include "platform/streaming/StreamObject.h"

#include <QStringList>

// Writes the tree of the component text form as text: two blanks of
// indentation per nesting level, lines ended by CR LF, plain 7-bit ASCII.
// Characters outside printable ASCII (and the quote) are written as #nnn
// codes of their UTF-16 units; a string longer than 64 characters starts on
// a line of its own and is cut into pieces of 64 joined by " +".
class TextFormFormatter
{
public:
    // The whole text, with CR LF after every line, the last included.
    static QString format(const StreamObject &root);
    // The same text as lines, without line ends.
    static QStringList lines(const StreamObject &root);

    // A floating-point value in the invariant form the parser reads back to
    // the same double: the shortest digits that do, with a decimal point.
    // A value that is not finite cannot be stored and raises.
    static QString floatText(double value);
};
