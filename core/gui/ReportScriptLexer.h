#pragma once

#include <Qsci/qscilexerpascal.h>

// The code box's highlighting of the report script: the component's Pascal
// lexer with the language's own reserved words as its keywords, comments
// green, keywords navy, numbers blue, strings and character codes red, and
// everything else in the text colour.
class ReportScriptLexer : public QsciLexerPascal
{
    Q_OBJECT

public:
    explicit ReportScriptLexer(QObject *parent = nullptr);

    const char *keywords(int set) const override;
    QColor defaultColor(int style) const override;
};
