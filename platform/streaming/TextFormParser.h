#pragma once

#include "platform/streaming/StreamObject.h"

#include <QStringList>

// Parses the component text form into its tree: one root block
// "object [Name: ]TClass ... end" (or "inherited", "inline") with its
// properties and nested blocks. Any fault of the text (a bad token, a
// truncated text, an unbalanced "end", nesting deeper than maxDepth) raises
// EParserError naming the line.
class TextFormParser
{
public:
    // Blocks, lists and collections nest at most this deep; deeper texts are
    // refused rather than allowed to exhaust the stack.
    static constexpr int maxDepth = 200;

    static StreamObject parse(const QString &text);
    static StreamObject parse(const QStringList &lines);
};
