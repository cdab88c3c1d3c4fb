/*
 * Colours expressions in the Scintilla box by running the TSynExprSyn scanner over whole lines.
 * Token kinds serve directly as style numbers, so the kind given to a token also selects its
 * description, colour and font here.
 */
#include "core/gui/ExprLexer.h"

#include "core/gui/GuiTexts.h"
#include "core/gui/TSynExprSyn.h"

#include <Qsci/qsciscintilla.h>

ExprLexer::ExprLexer(QObject *parent)
    : QsciLexerCustom(parent)
{
}

const char *ExprLexer::language() const
{
    return "qzExpr";
}

QString ExprLexer::description(int style) const
{
    switch (style) {
    case TSynExprSyn::tkIdentifier:
        return GuiTexts::ExprAttrIdentifier;
    case TSynExprSyn::tkKey:
        return GuiTexts::ExprAttrReservedWord;
    case TSynExprSyn::tkSpace:
        return GuiTexts::ExprAttrSpace;
    case TSynExprSyn::tkString:
        return GuiTexts::ExprAttrString;
    case TSynExprSyn::tkUnknown:
        // Unknown tokens look like identifiers.
        return GuiTexts::ExprAttrIdentifier;
    default:
        return {};
    }
}

QColor ExprLexer::defaultColor(int style) const
{
    if (style == TSynExprSyn::tkKey)
        return QColor(0x00, 0x00, 0x80); // navy
    if (style == TSynExprSyn::tkString)
        return QColor(0xFF, 0x00, 0x00);
    return QsciLexerCustom::defaultColor(style);
}

QFont ExprLexer::defaultFont(int style) const
{
    QFont font = QsciLexerCustom::defaultFont(style);
    font.setBold(style == TSynExprSyn::tkKey);
    return font;
}

void ExprLexer::styleText(int start, int end)
{
    QsciScintilla *box = editor();
    if (!box)
        return;
    // Every line starts in the default state, so styling starts at a line.
    int firstLine = 0;
    int index = 0;
    // The requested range may begin or end inside a line; only the line numbers are kept, and
    // index is discarded.
    box->lineIndexFromPosition(start, &firstLine, &index);
    int lastLine = 0;
    box->lineIndexFromPosition(end, &lastLine, &index);
    startStyling(box->positionFromLineIndex(firstLine, 0));
    // Each setStyling call continues where the last one stopped, so the tokens must cover a line
    // without gaps, its line break included, or later styles shift.
    for (int line = firstLine; line <= lastLine && line < box->lines(); ++line) {
        const QString text = box->text(line);
        for (const TSynExprSyn::Token &token : TSynExprSyn::Tokens(text)) {
            // Token lengths count QString characters but styling advances by bytes: "é1" is 2
            // characters and 3 UTF-8 bytes.
            const int bytes = int(text.mid(token.Pos, token.Length).toUtf8().size());
            setStyling(bytes, token.Kind);
        }
    }
}
