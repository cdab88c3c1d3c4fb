/*
 * Takes the calculation chain out of a workbook by editing the XML parts that mention it, while
 * the package itself stays unchanged and the results gather in Replaced and Removed. The first
 * pass goes through the ".rels" parts, removes the relationships to a chain and notes their
 * targets in Removed. The second pass removes the content types of the noted parts, so it has to
 * come after the first. Both read a part from Replaced when it is there, which keeps edits made
 * earlier.
 */
#include "platform/spreadsheet/CalculationChain.h"

#include "core/support/Exception.h"
#include "platform/spreadsheet/SpreadsheetTexts.h"

#include <QDir>

#include <pugixml.hpp>

#include <cstring>

namespace {

// Whitespace text, comments and processing instructions are kept in the tree; pugixml would
// otherwise leave them out, and they would be lost when the part is saved.
constexpr unsigned ParseOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_declaration
                                | pugi::parse_ws_pcdata | pugi::parse_comments | pugi::parse_pi;

struct ByteWriter : pugi::xml_writer
{
    QByteArray bytes;
    void write(const void *data, size_t size) override
    {
        bytes.append(static_cast<const char *>(data), static_cast<qsizetype>(size));
    }
};

bool endsWith(const char *text, const char *end)
{
    const size_t length = std::strlen(text);
    const size_t endLength = std::strlen(end);
    // The length is compared first, so the pointer cannot land before the start of a shorter text.
    return length >= endLength && std::strcmp(text + length - endLength, end) == 0;
}

// The name without its namespace prefix: "x:Override" and "Override" both give "Override".
const char *localName(const char *name)
{
    const char *colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}

// The package part a relationship of a ".rels" part points to.
QString targetPart(const QString &relsName, const QString &target)
{
    // A target with a leading slash counts from the package root, and entry names have no such
    // slash: "/xl/calcChain.xml" becomes "xl/calcChain.xml".
    if (target.startsWith(u'/'))
        return target.mid(1);
    // "xl/_rels/workbook.xml.rels" speaks for "xl/workbook.xml".
    QString folder = relsName.left(relsName.lastIndexOf(QStringLiteral("_rels/"), -1, Qt::CaseInsensitive));
    // Here the folder is "xl/", so "calcChain.xml" becomes "xl/calcChain.xml"; cleanPath also
    // resolves "../" steps. For "_rels/.rels" the folder is empty, which is the package root.
    return QDir::cleanPath(folder + target);
}

// Removes the children of the root that Drop picks; answers the part anew,
// or an empty array when nothing was removed.
template<typename Drop>
QByteArray withoutChildren(const QByteArray &part, const QString &name, Drop drop)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(part.constData(), part.size(), ParseOptions);
    if (!parsed)
        throw Exception(SpreadsheetTexts::BadXml.arg(name, QString::fromLatin1(parsed.description())));
    bool removed = false;
    pugi::xml_node root = document.document_element();
    for (pugi::xml_node node = root.first_child(); node;) {
        // Fetched before the removal, because a removed node no longer has a next sibling to ask
        // for.
        const pugi::xml_node next = node.next_sibling();
        if (node.type() == pugi::node_element && drop(node)) {
            root.remove_child(node);
            removed = true;
        }
        node = next;
    }
    if (!removed)
        return QByteArray();
    ByteWriter writer;
    // The flag stops pugixml from adding a declaration of its own; one that was read with the part
    // is still written.
    document.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return writer.bytes;
}

} // namespace

void DropCalculationChain(const ZipPackage &Package, QHash<QString, QByteArray> &Replaced, QStringList &Removed)
{
    const auto current = [&](const QString &name) {
        return Replaced.contains(name) ? Replaced.value(name) : Package.Entry(name);
    };
    for (const QString &name : Package.EntryNames()) {
        if (!name.endsWith(QStringLiteral(".rels"), Qt::CaseInsensitive))
            continue;
        const QByteArray part = current(name);
        // A quick look at the bytes spares parsing the relationship parts that do not mention a
        // chain.
        if (!part.contains("calcChain"))
            continue;
        const QByteArray edited = withoutChildren(part, name, [&](const pugi::xml_node &node) {
            // The type is compared by its ending, so the address in front of it does not matter.
            if (std::strcmp(localName(node.name()), "Relationship") != 0
                || !endsWith(node.attribute("Type").value(), "/calcChain"))
                return false;
            Removed.append(targetPart(name, QString::fromUtf8(node.attribute("Target").value())));
            return true;
        });
        if (!edited.isEmpty())
            Replaced.insert(name, edited);
    }
    // Removed may already hold parts when the call begins. The second pass then runs even without
    // a chain and drops their content types too.
    if (Removed.isEmpty())
        return;
    const QString types = QStringLiteral("[Content_Types].xml");
    const QByteArray edited = withoutChildren(current(types), types, [&](const pugi::xml_node &node) {
        const QString part = QString::fromUtf8(node.attribute("PartName").value());
        // "/xl/calcChain.xml" is compared without its slash and regardless of case, since the
        // spelling may differ from that in the relationship.
        return std::strcmp(localName(node.name()), "Override") == 0 && part.startsWith(u'/')
            && Removed.contains(part.mid(1), Qt::CaseInsensitive);
    });
    if (!edited.isEmpty())
        Replaced.insert(types, edited);
}
