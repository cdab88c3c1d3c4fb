/*
 * Reads a report form from its layout text, writes it back and finds its page. Loading parses the
 * lines into a tree, lets LayoutFilter prune it, and then has ComponentReader fill the form from
 * what is left. The filter also records the lines of lenient subtrees, and the reader's error
 * handler uses them to decide whether an error is skipped or thrown. The filter must therefore run
 * before the reader and outlive it.
 */
#include "report/LayoutText.h"

#include "platform/streaming/ClassRegistry.h"
#include "platform/streaming/ComponentReader.h"
#include "platform/streaming/ComponentText.h"
#include "platform/streaming/PublishedProperties.h"
#include "platform/streaming/StreamError.h"
#include "platform/streaming/TextFormParser.h"
#include "report/ReportTexts.h"
#include "report/TqzrForm.h"
#include "report/TqzrPage.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// The names a class and its bases list under "LayoutIgnored".
bool IsIgnored(const QMetaObject *metaObject, QStringView name)
{
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    for (const QMetaObject *meta = metaObject; meta; meta = meta->superClass()) {
        // Starting at the class's own offset visits the entries class by class, so a derived list
        // adds to those of its bases instead of hiding them.
        for (int i = meta->classInfoOffset(); i < meta->classInfoCount(); ++i) {
            const QMetaClassInfo info = meta->classInfo(i);
            if (qstrcmp(info.name(), "LayoutIgnored") != 0)
                continue;
            const QStringList names = QString::fromLatin1(info.value()).split(separators, Qt::SkipEmptyParts);
            for (const QString &ignored : names) {
                if (ignored.compare(name, Qt::CaseInsensitive) == 0)
                    return true;
            }
        }
    }
    return false;
}

bool IsTolerant(const QMetaObject *metaObject)
{
    // Qt searches from the most derived class upward, so a class can override the setting of its
    // base.
    const int index = metaObject->indexOfClassInfo("LayoutReading");
    return index >= 0 && qstrcmp(metaObject->classInfo(index).value(), "Tolerant") == 0;
}

// Drops what the reader is to pass over and collects the lines of the
// subtrees read leniently, whose errors are skipped.
class LayoutFilter
{
public:
    QSet<int> lenientLines;

    void filter(StreamObject &object, bool tolerant)
    {
        const ClassRegistry::Entry *entry = ClassRegistry::getClass(object.className);
        if (!entry)
            return; // the reader stops at it
        // Leniency passes down to the children but, being a by-value parameter, not to siblings or
        // the parent.
        tolerant = tolerant || IsTolerant(entry->metaObject);
        std::vector<StreamProperty> kept;
        for (StreamProperty &property : object.properties) {
            // For a dotted name such as Font.Color only Font is looked up, as that is the property
            // the class itself publishes.
            const QString first = property.name.section(u'.', 0, 0);
            const bool known = PublishedProperties::find(entry->metaObject, first).has_value();
            // An unknown property that is neither ignored nor in a lenient subtree is kept on
            // purpose, so that the reader raises its error.
            if (!known && (tolerant || IsIgnored(entry->metaObject, first)))
                continue;
            // Lines are recorded before the property is moved from.
            if (tolerant)
                markLines(property.value, property.line);
            kept.push_back(std::move(property));
        }
        object.properties = std::move(kept);
        std::vector<StreamObject> children;
        for (StreamObject &child : object.children) {
            // Outside a lenient subtree an unregistered child stays in the tree for the reader to
            // reject.
            if (tolerant && !ClassRegistry::getClass(child.className))
                continue;
            filter(child, tolerant);
            children.push_back(std::move(child));
        }
        object.children = std::move(children);
    }

private:
    void markLines(const StreamValue &value, int line)
    {
        // A value may span several lines, and an error may name any of them, so nested items and
        // collections are marked too.
        lenientLines.insert(line);
        lenientLines.insert(value.line);
        for (const StreamValue &item : value.items)
            markLines(item, item.line);
        for (const StreamItem &item : value.collection) {
            lenientLines.insert(item.line);
            for (const StreamProperty &property : item.properties)
                markLines(property.value, property.line);
        }
    }
};

// Marks the form as being read for as long as the reading lasts.
class LoadingScope
{
public:
    explicit LoadingScope(TqzrForm *form)
        : m_form(form)
    {
        m_form->SetLoading(true);
    }
    // Runs also when the reading throws, so the form is not left marked as loading.
    ~LoadingScope() { m_form->SetLoading(false); }
    LoadingScope(const LoadingScope &) = delete;
    LoadingScope &operator=(const LoadingScope &) = delete;

private:
    TqzrForm *m_form;
};

} // namespace

void LoadLayoutText(TqzrForm *Root, const QStringList &Lines)
{
    // Parsing comes first: text that does not parse throws before Root is touched.
    StreamObject tree = TextFormParser::parse(Lines);
    LayoutFilter layoutFilter;
    layoutFilter.filter(tree, false);
    ComponentReader reader([&layoutFilter](const StreamReadError &error) {
        // Returning without a throw lets the reading go on past the error.
        if (!layoutFilter.lenientLines.contains(error.line))
            throw EReadError(error.line, QStringLiteral("Error reading %1: %2").arg(error.property, error.message));
    });
    LoadingScope loading(Root);
    reader.readRoot(Root, tree);
}

QStringList SaveLayoutText(const TqzrForm *Root)
{
    QStringList lines;
    WriteComponentToText(Root, lines);
    return lines;
}

TqzrPage *FindReportPage(const TqzrForm *Form)
{
    for (TqzrControl *control : Form->Controls()) {
        if (auto *page = qobject_cast<TqzrPage *>(control))
            return page;
    }
    // Throws instead of returning null, so callers can use the result without a check.
    throw Exception(ReportTexts::CantFindPage);
}
