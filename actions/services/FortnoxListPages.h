#pragma once

#include <QString>

// Joins the pages of an accounting service list into one document text:
// the first page up to its root element's closing tag, the root's content
// of every later page, and the closing tag. The service writes each page as
// one root element (its name given by the list type) with the page's items.
//
// Each page is cut at its root element as the markup says rather than by
// counting characters: a later page's declaration, comments and processing
// instructions before the root are left out, an attribute value holding ">"
// stays inside the opening tag, and an empty page written as a
// self-closing root ("<Articles .../>") adds nothing. A page whose first
// element is not the root, or whose text does not end with the root's
// closing tag, raises instead of giving a document with parts of the markup
// cut away. Root names are compared without regard to letter case, like
// the path walk that finds the first page's root.
class FortnoxListPages
{
public:
    FortnoxListPages(const QString &rootName, const QString &firstPage);

    // Adds the items of page number (counted from 1, for the error text).
    void Append(const QString &page, int number);
    // The joined document text.
    QString Text() const;

private:
    QString m_rootName;
    // The first page up to the end of its root's content (an empty root's
    // opening tag turned into a start tag), then every later page's items.
    QString m_text;
};
