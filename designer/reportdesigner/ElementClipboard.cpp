/*
 * Turns report elements into component text and back. Reading splits the text into top-level
 * blocks, then takes each through parsing, creation under the parent, renaming and shifting before
 * the next one starts. Because a finished block is already part of the form, the name checks for
 * later blocks see it. Errors travel as exceptions, and a control whose reading fails is
 * destroyed.
 */
#include "designer/reportdesigner/ElementClipboard.h"

#include "platform/streaming/ClassRegistry.h"
#include "platform/streaming/ComponentReader.h"
#include "platform/streaming/ComponentText.h"
#include "platform/streaming/StreamError.h"
#include "platform/streaming/TextFormParser.h"
#include "report/TqzrCustomBand.h"
#include "report/TqzrForm.h"
#include "report/TqzrPrintable.h"

#include <QRegularExpression>
#include <QScopeGuard>

#include <memory>

namespace {

// Except is the component being checked, so that it does not clash with itself; null leaves
// nothing out. Only what the form holds is searched, not the form's own name.
bool NameTaken(const TqzrForm *Form, const QString &Name, const QObject *Except)
{
    for (const TComponent *component : Form->findChildren<TComponent *>()) {
        if (component != Except && component->objectName().compare(Name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// How a line of component text changes the nesting of blocks: +1 where a
// block or collection item opens, -1 where one closes.
int NestingStep(const QString &Line)
{
    // The keyword must be followed by a space, a bracket or the line end, so a property line such
    // as "ItemIndex = 0" does not count as an opening.
    static const QRegularExpression opens(QStringLiteral("^(object|inherited|inline)\\s|^item(\\s|\\[|$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    // "end>" closes the last item of a collection. A property whose name merely begins with "End"
    // does not match.
    static const QRegularExpression closes(QStringLiteral("^end(>|\\s*$)"), QRegularExpression::CaseInsensitiveOption);
    const QString trimmed = Line.trimmed();
    if (opens.match(trimmed).hasMatch())
        return 1;
    if (closes.match(trimmed).hasMatch())
        return -1;
    return 0;
}

// The top-level blocks of Lines as (first line, line count). Any other
// text at the top level starts a block of its own, so that the parser
// names what is wrong with it.
QList<std::pair<int, int>> TopLevelBlocks(const QStringList &Lines)
{
    QList<std::pair<int, int>> blocks;
    int depth = 0;
    int start = -1;
    for (int i = 0; i < Lines.size(); ++i) {
        if (start < 0) {
            if (Lines[i].trimmed().isEmpty())
                continue;
            start = i;
            depth = 0;
        }
        depth += NestingStep(Lines[i]);
        // A label nested in a band gives the depths 1, 2, 1, 0 over its four lines, so the block
        // ends at the fourth. A stray line leaves the depth at 0 and ends its block at once.
        if (depth <= 0) {
            blocks.append({start, i - start + 1});
            start = -1;
        }
    }
    // A block that is never closed runs to the end of the text and still reaches the parser.
    if (start >= 0)
        blocks.append({start, int(Lines.size()) - start});
    return blocks;
}

// Marks the form as being read while a block goes in, so that pixel
// rounding does not write back into the stored tenths.
class ReadingScope
{
public:
    // The destructor clears the flag even when reading throws. The former value is not kept, so
    // scopes on the same form must not be nested.
    explicit ReadingScope(TqzrForm *form)
        : m_form(form)
    {
        m_form->SetLoading(true);
    }
    ~ReadingScope() { m_form->SetLoading(false); }
    ReadingScope(const ReadingScope &) = delete;
    ReadingScope &operator=(const ReadingScope &) = delete;

private:
    TqzrForm *m_form;
};

// The unique_ptr owns the control until reading has succeeded. If anything throws before that,
// deleting the control also detaches it from Parent, so no half-read control stays in the layout.
// After release() Parent is the owner.
TqzrControl *ReadBlock(const StreamObject &Tree, TqzrControl *Parent, TqzrForm *Form)
{
    const ClassRegistry::Entry *entry = ClassRegistry::getClass(Tree.className);
    if (!entry)
        throw EClassNotFound(Tree.line, Tree.className);
    std::unique_ptr<QObject> created(entry->create());
    auto *control = qobject_cast<TqzrControl *>(created.get());
    if (!control)
        throw EReadError(Tree.line, QStringLiteral("Class %1 is not a control").arg(Tree.className));
    // Parented before reading, so that the search through the form below also finds this control
    // and its children.
    control->setParent(Parent);
    // Throwing from the handler makes the first property error end the reading of the block.
    ComponentReader reader([](const StreamReadError &error) {
        throw EReadError(error.line, QStringLiteral("Error reading %1: %2").arg(error.property, error.message));
    });
    // The whole form is searched, so a block may refer to components outside itself.
    reader.setReferenceResolver([Form](const QString &name) -> TComponent * {
        for (TComponent *component : Form->findChildren<TComponent *>()) {
            if (component->objectName().compare(name, Qt::CaseInsensitive) == 0)
                return component;
        }
        return nullptr;
    });
    {
        ReadingScope reading(Form);
        reader.readRoot(control, Tree);
    }
    created.release();
    return control;
}

// Must run once the control is in the form. Components are renamed one after the other, so each
// new name is taken into account for the next. If the form holds qzrLabel1 and qzrLabel2, a pasted
// qzrLabel1 becomes qzrLabel3. Unnamed components stay unnamed and free names are kept.
void NameAfresh(TqzrControl *Control, TqzrForm *Form)
{
    QList<TComponent *> components{Control};
    components += Control->findChildren<TComponent *>();
    for (TComponent *component : components) {
        const QString name = component->objectName();
        if (!name.isEmpty() && NameTaken(Form, name, component))
            component->setObjectName(
                UniqueElementName(Form, QString::fromLatin1(component->metaObject()->className())));
    }
}

// Only the outermost control is shifted, since its children are placed relative to it. A band
// moves down but not sideways.
void MoveBy(TqzrControl *Control, int Offset)
{
    if (auto *element = qobject_cast<TqzrPrintable *>(Control))
        element->SetBounds(element->Left() + Offset, element->Top() + Offset, element->Width(), element->Height());
    else if (auto *band = qobject_cast<TqzrCustomBand *>(Control))
        band->SetTop(band->Top() + Offset);
}

} // namespace

QStringList ElementsText(const QList<TqzrControl *> &Elements)
{
    QStringList lines;
    for (const TqzrControl *element : Elements) {
        QStringList block;
        WriteComponentToText(element, block);
        lines += block;
    }
    return lines;
}

void ReadElements(const QString &Text, TqzrControl *Parent, TqzrForm *Form, int Offset, QList<TqzrControl *> &Read)
{
    QStringList lines = Text.split(u'\n');
    // Splitting at the line feed leaves the carriage return of Windows line ends behind.
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    for (const auto &[first, count] : TopLevelBlocks(lines)) {
        // Blank lines in front keep the parser's line numbers those of the
        // whole text.
        QStringList block(first, QString());
        block += lines.mid(first, count);
        TqzrControl *control = ReadBlock(TextFormParser::parse(block), Parent, Form);
        NameAfresh(control, Form);
        MoveBy(control, Offset);
        Read.append(control);
    }
}

QString UniqueElementName(const TqzrForm *Form, const QString &ClassName)
{
    const QString base = ClassName.mid(1);
    for (int n = 1;; ++n) {
        const QString name = base + QString::number(n);
        if (!NameTaken(Form, name, nullptr))
            return name;
    }
}
