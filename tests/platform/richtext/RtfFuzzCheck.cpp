/*
 * Reads the bytes into a fresh document and reports a thrown exception or a negative size as
 * false.
 */
#include "tests/platform/richtext/RtfFuzzCheck.h"

#include "platform/richtext/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

bool CheckRtfInput(const QByteArray &bytes)
{
    try {
        QTextDocument document;
        ReadRtf(bytes, document);
        document.setTextWidth(400);
        // Asking for the size forces the layout to finish.
        const QSizeF size = document.documentLayout()->documentSize();
        document.toPlainText();
        return size.width() >= 0 && size.height() >= 0;
    } catch (...) {
        return false;
    }
}
