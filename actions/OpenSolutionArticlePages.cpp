/*
 * Keeps the joined text in m_text without its closing tag: the constructor cuts the first page
 * before the tag, Append adds a slice of each later page, and Text puts the tag on a copy, so more
 * pages can follow a call of Text.
 */
#include "actions/OpenSolutionArticlePages.h"

#include "actions/ActionTexts.h"
#include "core/support/Exception.h"

#include <QRegularExpression>

OpenSolutionArticlePages::OpenSolutionArticlePages(const QString &rootName, const QString &firstPage)
    : m_rootName(rootName)
{
    const qsizetype end = ClosingTagAt(firstPage);
    if (end < 0)
        throw Exception(ActionTexts::OpenSolutionPageNotList.arg(1).arg(rootName));
    m_text = firstPage.left(end).trimmed();
}

qsizetype OpenSolutionArticlePages::ClosingTagAt(const QString &page) const
{
    const QRegularExpression closing(QStringLiteral("</") + QRegularExpression::escape(m_rootName)
                                     + QStringLiteral("\\s*>"));
    qsizetype at = -1;
    for (auto match = closing.globalMatch(page); match.hasNext();)
        at = match.next().capturedStart();
    return at;
}

void OpenSolutionArticlePages::Append(const QString &page, int pageNumber)
{
    // The character after the name keeps longer names out: "<Article>" and "<Article/>" match,
    // "<Articles>" does not.
    static const QRegularExpression firstArticle(QStringLiteral("<Article[\\s/>]"));
    const qsizetype start = page.indexOf(firstArticle);
    if (start < 0)
        return;
    const qsizetype end = ClosingTagAt(page);
    // A missing tag gives -1, which is below any start found, so it raises here too.
    if (end < start)
        throw Exception(ActionTexts::OpenSolutionPageNotList.arg(pageNumber).arg(m_rootName));
    m_text += page.mid(start, end - start).trimmed();
}

QString OpenSolutionArticlePages::Text() const
{
    return m_text + QStringLiteral("</") + m_rootName + u'>';
}
