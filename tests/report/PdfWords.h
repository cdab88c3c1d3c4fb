#pragma once

// Reading printed text back: the words pdftotext (poppler-utils) finds on
// the pages of a PDF, with their boxes in points from the paper's top-left
// corner.

#include "ReportRunFixture.h"

#include <QRegularExpression>

#include <optional>

struct PdfWord
{
    double xMin, yMin, xMax, yMax;
    QString text;
};

// Text as pdftotext writes it into its HTML.
inline QString Unescaped(QString Text)
{
    Text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    Text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    Text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    Text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    return Text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// The words of page Page (1-based) of File, in reading order.
inline QList<PdfWord> PdfWordsOf(const QString &File, int Page)
{
    const QString html = RunTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(Page),
                                  QStringLiteral("-l"), QString::number(Page), File, QStringLiteral("-")});
    static const QRegularExpression word(QString::fromLatin1(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    for (auto match = word.globalMatch(html); match.hasNext();) {
        const auto m = match.next();
        words.append({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                      m.captured(4).toDouble(), Unescaped(m.captured(5))});
    }
    return words;
}

inline std::optional<PdfWord> FindWord(const QList<PdfWord> &Words, const QString &Text)
{
    for (const PdfWord &word : Words) {
        if (word.text == Text)
            return word;
    }
    return std::nullopt;
}

inline QStringList WordTexts(const QList<PdfWord> &Words)
{
    QStringList texts;
    for (const PdfWord &word : Words)
        texts.append(word.text);
    return texts;
}

// The number of pages of File, as pdfinfo tells it.
inline int PdfPageCount(const QString &File)
{
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(RunTool(QStringLiteral("pdfinfo"), {File})).captured(1).toInt();
}

// Tenths of a millimetre in points.
inline double PointsOf(int Tenths)
{
    return Tenths * 72.0 / 254.0;
}

// A block of layout text: class, name and one "Name = value" a line, then
// Inner.
inline QString ObjectBlock(const QString &Class, const QString &Name, const QStringList &Properties,
                           const QString &Inner = {})
{
    QString text = QStringLiteral("object %1: %2\n").arg(Name, Class);
    for (const QString &property : Properties)
        text += property + u'\n';
    return text + Inner + QStringLiteral("end\n");
}

// A "Lines.Strings" property holding Lines.
inline QString LinesProperty(const QStringList &Lines)
{
    QStringList quoted;
    for (const QString &line : Lines)
        quoted.append(u'\'' + QString(line).replace(u'\'', QStringLiteral("''")) + u'\'');
    return QStringLiteral("Lines.Strings = (\n%1)").arg(quoted.join(u'\n'));
}
