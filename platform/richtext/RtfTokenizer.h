#pragma once

#include <QByteArrayView>

// One piece of RTF input.
struct RtfToken
{
    enum Kind { End, GroupStart, GroupEnd, ControlWord, ControlSymbol, HexByte, Text };
    Kind kind = End;
    QByteArrayView word;      // ControlWord: the letters; Text: the plain bytes
    bool hasParameter = false;
    int parameter = 0;        // ControlWord, clamped to the 32-bit range
    char symbol = 0;          // ControlSymbol: the character after the backslash
    unsigned char byte = 0;   // HexByte: the value of \'hh
};

// Splits RTF into groups, control words, control symbols, \'hh bytes and
// runs of plain text. Line breaks in the input are not text and are dropped;
// a backslash before a line break is the control word par, as RTF says.
class RtfTokenizer
{
public:
    explicit RtfTokenizer(QByteArrayView input);

    RtfToken next();
    // The count raw bytes after a \binN word (fewer at the end of input).
    QByteArrayView takeBinary(qsizetype count);

private:
    RtfToken readControl();

    QByteArrayView m_input;
    qsizetype m_position = 0;
};
