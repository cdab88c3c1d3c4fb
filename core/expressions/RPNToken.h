#pragma once

#include <QtGlobal>

// Token kinds of the expression compiler; operator nodes keep theirs.
namespace RPNToken {
enum Kind : quint16 {
    None = 0, // no token yet, or a character that starts no token
    Eof = 1,
    LeftParen = 4,
    RightParen = 5,
    Ident = 6,
    Text = 7,
    Number = 8,
    Date = 9,
    Boolean = 10,
    Semicolon = 11,
    Multiply = 12,
    Divide = 13,
    DivideAssign = 14, // "/=": read, never accepted
    ModuloAssign = 15, // "%=": read, never accepted
    Plus = 16,
    Minus = 17,
    Less = 18,
    Greater = 19,
    LessEqual = 20,
    GreaterEqual = 21,
    NotEqual = 22,
    Equal = 23,
    Or = 24,
    And = 25,
    Not = 26,
    UnaryPlus = 27,
    UnaryMinus = 28,
    DataField = 29,
};
} // namespace RPNToken
