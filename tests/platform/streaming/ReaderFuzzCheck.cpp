/*
 * Runs arbitrary bytes through the parser and the component reader, once to check that what was
 * accepted survives a round trip and once to name how reading ends. Both functions register the
 * test classes first and ignore property errors, so a read ends early only by an exception.
 */
#include "ReaderFuzzCheck.h"

#include "TestClasses.h"

#include "platform/streaming/ComponentReader.h"
#include "platform/streaming/ComponentText.h"
#include "platform/streaming/StreamError.h"
#include "platform/streaming/TextFormFormatter.h"
#include "platform/streaming/TextFormParser.h"

QString checkReaderOn(const QByteArray &data)
{
    registerTestClasses();
    StreamObject tree;
    try {
        tree = TextFormParser::parse(QString::fromUtf8(data));
    } catch (const EParserError &) {
        return {};
    }
    const QString written = TextFormFormatter::format(tree);
    // This second parse stands outside the try, so a refusal of the formatter's own text reaches
    // the caller as an exception.
    if (!(TextFormParser::parse(written) == tree))
        return QStringLiteral("the written text parses to another tree:\n") + written;

    TTestScript root;
    try {
        ComponentReader([](const StreamReadError &) {}).readRoot(&root, tree);
    } catch (const EStreamError &) {
        return {};
    }
    // Compares two writings and not the input, which may hold skipped properties or other
    // spellings.
    QStringList first;
    WriteComponentToText(&root, first);
    TTestScript again;
    ReadRootFromText(&again, first, false);
    QStringList second;
    WriteComponentToText(&again, second);
    if (first != second)
        return QStringLiteral("reading the written text back writes another text:\n") + first.join(u'\n')
               + QStringLiteral("\n---\n") + second.join(u'\n');
    return {};
}

QString readerOutcome(const QByteArray &data)
{
    registerTestClasses();
    try {
        TTestScript root;
        ComponentReader([](const StreamReadError &) {}).readRoot(&root, TextFormParser::parse(QString::fromUtf8(data)));
    } catch (const EParserError &) {
        return QStringLiteral("parser");
    } catch (const EClassNotFound &) {
        return QStringLiteral("classnotfound");
    } catch (const EReadError &) {
        return QStringLiteral("readerror");
    }
    return QStringLiteral("read");
}
