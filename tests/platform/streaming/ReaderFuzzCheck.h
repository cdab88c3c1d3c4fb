#pragma once

#include <QByteArray>
#include <QString>

// Runs one text through the component text reader the way its fuzz target
// does, and checks what must hold for any input: the parser either refuses
// the text with EParserError or gives a tree that its formatter writes and
// parses back to the same tree; reading the tree into the test classes
// either stops with an EStreamError or leaves objects that write a text
// which reads and writes again to the same text. Answers what failed, or an
// empty text.
QString checkReaderOn(const QByteArray &data);

// How reading the text ends: "parser" (EParserError), "classnotfound"
// (EClassNotFound), "readerror" (EReadError) or "read" (read through).
QString readerOutcome(const QByteArray &data);
