#pragma once

#include <Qsci/qscilexercustom.h>

// The code box's highlighting of expressions: the expression highlighter's
// scanner styles each line from its start, one style per token kind.
class ExprLexer : public QsciLexerCustom
{
    Q_OBJECT

public:
    explicit ExprLexer(QObject *parent = nullptr);

    const char *language() const override;
    QString description(int style) const override;
    QColor defaultColor(int style) const override;
    QFont defaultFont(int style) const override;
    void styleText(int start, int end) override;
};
