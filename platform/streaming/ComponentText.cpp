/*
 * Joins parser, formatter, reader and writer into two whole-text conversions, and sends reading
 * errors to one replaceable handler shared by the program, with ErrorMsg as the fallback.
 */
#include "platform/streaming/ComponentText.h"

#include "platform/streaming/ComponentReader.h"
#include "platform/streaming/ComponentWriter.h"
#include "platform/streaming/TextFormFormatter.h"
#include "platform/streaming/TextFormParser.h"

#include "core/support/Notifier.h"

namespace {

std::function<void(const QString &)> &readErrorHandler()
{
    // Made on first use, so a handler can be installed even during static initialization.
    static std::function<void(const QString &)> handler;
    return handler;
}

void showReadError(const StreamReadError &error)
{
    ShowReadError(error.text());
}

} // namespace

void ShowReadError(const QString &message)
{
    if (readErrorHandler())
        readErrorHandler()(message);
    else
        ErrorMsg(message);
}

void WriteComponentToText(const TComponent *Instance, QStringList &Strings)
{
    Strings = TextFormFormatter::lines(ComponentWriter().write(Instance));
}

void ReadRootFromText(TComponent *Root, const QStringList &Strings, bool ShowErrors)
{
    // The whole text is parsed before Root is touched, so a text that is not well-formed raises
    // with Root unchanged.
    const StreamObject tree = TextFormParser::parse(Strings);
    ComponentReader reader(ShowErrors ? ComponentReader::ErrorHook(showReadError) : ComponentReader::ErrorHook());
    reader.readRoot(Root, tree);
}

void setReadErrorHandler(std::function<void(const QString &message)> handler)
{
    readErrorHandler() = std::move(handler);
}
