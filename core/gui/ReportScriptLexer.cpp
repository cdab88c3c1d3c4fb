#include "core/gui/ReportScriptLexer.h"

#include "platform/reportscript/ScriptLexer.h"

#include <QColor>

ReportScriptLexer::ReportScriptLexer(QObject *parent)
    : QsciLexerPascal(parent)
{
    // Every style takes its colour from defaultColor, including the ones the
    // Pascal lexer sets in its constructor.
    for (int style = Default; style <= Asm; ++style)
        setColor(defaultColor(style), style);
}

const char *ReportScriptLexer::keywords(int set) const
{
    if (set != 1)
        return nullptr;
    // The lexer compares lower-cased words; the language ignores letter case.
    static const QByteArray words = ScriptLexer::reservedWords().join(u' ').toLower().toLatin1();
    return words.constData();
}

QColor ReportScriptLexer::defaultColor(int style) const
{
    switch (style) {
    case Comment:
    case CommentParenthesis:
    case CommentLine:
    // A compiler directive is a comment to the report script.
    case PreProcessor:
    case PreProcessorParenthesis:
        return QColor(0x00, 0x80, 0x00);
    case Keyword:
        return QColor(0x00, 0x00, 0x80);
    case Number:
    case HexNumber:
        return QColor(0x00, 0x00, 0xFF);
    case SingleQuotedString:
    case UnclosedString:
    case Character:
        return QColor(0xFF, 0x00, 0x00);
    default:
        return QColor(0x00, 0x00, 0x00);
    }
}
