/*
 * Cuts the input to the size limit, then either parses it as RTF or loads it as decoded plain
 * text.
 */
#include "platform/richtext/RtfReader.h"

#include "core/support/CodePage.h"
#include "platform/richtext/RtfParser.h"

#include <QTextDocument>

bool LooksLikeRtf(const QByteArray &Text)
{
    return Text.startsWith("{\\rtf");
}

void ReadRtf(const QByteArray &Rtf, QTextDocument &Document)
{
    Document.clear();
    // This is a view, not a copy, so Rtf has to outlive the parser.
    const QByteArrayView input = QByteArrayView(Rtf).first(std::min(Rtf.size(), RtfMaxBytes));
    if (!LooksLikeRtf(Rtf)) {
        Document.setPlainText(CodePage::decode(input.toByteArray()));
        return;
    }
    RtfParser parser(input, Document);
    parser.read();
}
