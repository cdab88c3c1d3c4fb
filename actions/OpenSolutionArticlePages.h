#pragma once

#include <QString>

// Joins the pages of the point-of-sale service's article list into one
// document text: the first page up to its root's closing tag, then the
// Article elements of every later page, then the closing tag again.
//
// Each page is cut at its markup, not at a fixed count of characters from
// its end: an answer may end right after its closing tag, or with a line
// break of one or two characters or other white space, and the join stays
// well-formed and keeps every Article whole in each case. A later page
// without Article elements adds nothing.
class OpenSolutionArticlePages
{
public:
    // Raises when the first page has no closing tag of rootName.
    OpenSolutionArticlePages(const QString &rootName, const QString &firstPage);

    // Raises when a page with Article elements has no closing tag of the
    // root; pageNumber names the page in that error.
    void Append(const QString &page, int pageNumber);
    QString Text() const;

private:
    // Where the last closing tag of the root starts; -1 when there is none.
    qsizetype ClosingTagAt(const QString &page) const;

    QString m_rootName;
    QString m_text;
};
