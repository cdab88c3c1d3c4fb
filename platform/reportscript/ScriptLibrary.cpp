/*
 * Keeps the declarations a host offers to scripts in hashes keyed by upper-case name, which makes
 * the names independent of letter case. Declaring parses a text in the script language with
 * ScriptParser and stores the result, with completion lines for class members; binding later swaps
 * in the callables and leaves the parsed declaration alone. Parsing looks types up through
 * findType, so a type should be declared before the declarations that use it. Member look-ups
 * start at the class and climb by parent name, which is resolved at look-up time, so a parent may
 * be declared after its child.
 */
#include "ScriptLibrary.h"

#include "ReportScriptTexts.h"
#include "ScriptError.h"
#include "ScriptParser.h"

namespace T = ReportScriptTexts;

ScriptLibrary::ScriptLibrary() = default;

// Creates the class on first use, so members can be declared before declareClass runs. The
// reference points into m_classes and must not be kept across the adding of another class.
ScriptLibrary::Class &ScriptLibrary::classNamed(const QString &className)
{
    Class &entry = m_classes[className.toUpper()];
    if (entry.name.isEmpty())
        entry.name = className;
    return entry;
}

// Sets the name and parent and keeps members already there. An empty parentName makes the class a
// root.
void ScriptLibrary::declareClass(const QString &parentName, const QString &className)
{
    Class &entry = classNamed(className);
    entry.name = className;
    entry.parent = parentName.toUpper();
}

// Moves the leading keyword to the end: "function Value: Variant" becomes "Value:
// Variant|function". Text without either keyword is only trimmed.
static QString completionLine(const QString &declaration)
{
    const QString trimmed = declaration.trimmed();
    for (const QString &kind : {QStringLiteral("function"), QStringLiteral("procedure")})
        if (trimmed.startsWith(kind + u' ', Qt::CaseInsensitive))
            return trimmed.mid(kind.size() + 1) + u'|' + kind;
    return trimmed;
}

void ScriptLibrary::declareMethod(const QString &className, const QString &declaration,
                                  ScriptCallable callable)
{
    Class &entry = classNamed(className);
    ScriptSignature signature = ScriptParser::parseSignature(
        declaration, [this](const QString &name) { return findType(name); });
    // One entry per name and class, so there are no overloads: a later declaration of the same
    // name replaces the earlier one.
    entry.methods.insert(signature.name.toUpper(), Method{signature, std::move(callable)});
    entry.completionLines.prepend(completionLine(declaration));
}

void ScriptLibrary::declareProperty(const QString &className, const QString &name,
                                    const QString &typeName, bool readOnly, ScriptGetter getter,
                                    ScriptSetter setter)
{
    Class &entry = classNamed(className);
    Property property;
    property.typeName = typeName;
    property.readOnly = readOnly;
    property.getter = std::move(getter);
    property.setter = std::move(setter);
    const qsizetype bracket = name.indexOf(u'[');
    property.name = bracket < 0 ? name : name.left(bracket);
    // The index part is wrapped in a dummy procedure so that the parser can read it: "Items[Index:
    // Integer]" is stored under "Items", and "procedure P(Index: Integer)" supplies the
    // parameters.
    if (bracket >= 0) { // index parameters read as a routine's parameter list
        QString params = name.mid(bracket + 1);
        params.chop(params.endsWith(u']') ? 1 : 0);
        const ScriptSignature signature = ScriptParser::parseSignature(
            QStringLiteral("procedure P(%1)").arg(params),
            [this](const QString &type) { return findType(type); });
        property.index = signature.params;
    }
    entry.properties.insert(property.name.toUpper(), property);
    entry.completionLines.prepend(property.name + QStringLiteral(": ") + typeName
                                  + QStringLiteral("|property"));
}

void ScriptLibrary::declareFunction(const QString &declaration, ScriptCallable callable)
{
    ScriptSignature signature = ScriptParser::parseSignature(
        declaration, [this](const QString &name) { return findType(name); });
    m_functions.insert(signature.name.toUpper(), Function{signature, std::move(callable)});
}

void ScriptLibrary::declareType(const QString &name, const QString &declaration)
{
    QStringList values;
    ScriptTypeRef type = ScriptParser::parseTypeText(
        name, declaration, [this](const QString &other) { return findType(other); }, &values);
    m_types.insert(name.toUpper(), type);
    // Each name the parser returns in values becomes an integer constant equal to its position, so
    // "(ostRectangle, ostHorizLine)" gives 0 and 1. These share m_constants with declareConstant,
    // where a later entry of the same name wins.
    for (int i = 0; i < values.size(); ++i)
        m_constants.insert(values.at(i).toUpper(), Variant(i));
}

// Looks in the named class alone, not in its ancestors, so an inherited member has to be bound on
// the class that declared it. An unknown class and an unknown member raise the same error.
void ScriptLibrary::bindMethod(const QString &className, const QString &name,
                               ScriptCallable callable)
{
    const auto entry = m_classes.find(className.toUpper());
    if (entry == m_classes.end() || !entry->methods.contains(name.toUpper()))
        throw EScriptError(T::UnknownMember.arg(name.toUpper()));
    entry->methods[name.toUpper()].callable = std::move(callable);
}

// Replaces both accessors, so leaving out the setter also clears one bound earlier. The readOnly
// flag stays as declared.
void ScriptLibrary::bindProperty(const QString &className, const QString &name,
                                 ScriptGetter getter, ScriptSetter setter)
{
    const auto entry = m_classes.find(className.toUpper());
    if (entry == m_classes.end() || !entry->properties.contains(name.toUpper()))
        throw EScriptError(T::UnknownMember.arg(name.toUpper()));
    Property &property = entry->properties[name.toUpper()];
    property.getter = std::move(getter);
    property.setter = std::move(setter);
}

void ScriptLibrary::bindFunction(const QString &name, ScriptCallable callable)
{
    const auto function = m_functions.find(name.toUpper());
    if (function == m_functions.end())
        throw EScriptError(T::UnknownIdentifierNamed.arg(name.toUpper()));
    function->callable = std::move(callable);
}

void ScriptLibrary::declareConstant(const QString &name, const Variant &value)
{
    m_constants.insert(name.toUpper(), ScriptValue(value));
}

// The pointer leads into the hash; do not hold it across further declarations, which may move or
// replace the entry.
const ScriptLibrary::Class *ScriptLibrary::findClass(const QString &name) const
{
    const auto found = m_classes.constFind(name.toUpper());
    return found == m_classes.constEnd() ? nullptr : &found.value();
}

const ScriptLibrary::Function *ScriptLibrary::findFunction(const QString &name) const
{
    const auto found = m_functions.constFind(name.toUpper());
    return found == m_functions.constEnd() ? nullptr : &found.value();
}

// An unknown name gives a default-constructed ScriptTypeRef, not an error.
ScriptTypeRef ScriptLibrary::findType(const QString &name) const
{
    return m_types.value(name.toUpper());
}

// The name must already be in upper case: className is converted here but name is not, and the
// keys are upper case. The nearest class wins, so a member of a descendant hides one of the same
// name in an ancestor.
const ScriptLibrary::Method *ScriptLibrary::findMethod(const QString &className,
                                                       const QString &name) const
{
    QString current = className.toUpper();
    // The limit of 64 steps ends the climb even if parents form a loop, such as A under B and B
    // under A.
    for (int guard = 0; guard < 64 && !current.isEmpty(); ++guard) {
        const Class *entry = findClass(current);
        if (!entry)
            return nullptr;
        const auto found = entry->methods.constFind(name);
        if (found != entry->methods.constEnd())
            return &found.value();
        current = entry->parent;
    }
    return nullptr;
}

// Climbs as findMethod does, with the same need for an upper-case name. An ancestor that was never
// declared ends the search with nullptr.
const ScriptLibrary::Property *ScriptLibrary::findProperty(const QString &className,
                                                           const QString &name) const
{
    QString current = className.toUpper();
    for (int guard = 0; guard < 64 && !current.isEmpty(); ++guard) {
        const Class *entry = findClass(current);
        if (!entry)
            return nullptr;
        const auto found = entry->properties.constFind(name);
        if (found != entry->properties.constEnd())
            return &found.value();
        current = entry->parent;
    }
    return nullptr;
}

bool ScriptLibrary::inherits(const QString &className, const QString &ancestor) const
{
    QString current = className.toUpper();
    const QString wanted = ancestor.toUpper();
    for (int guard = 0; guard < 64 && !current.isEmpty(); ++guard) {
        // Compared before the class is looked up, so a class inherits from itself, and a parent
        // matches by name even if it was not declared.
        if (current == wanted)
            return true;
        const Class *entry = findClass(current);
        if (!entry)
            return false;
        current = entry->parent;
    }
    return false;
}

QStringList ScriptLibrary::completionLines(const QString &className) const
{
    QStringList lines;
    QString current = className.toUpper();
    for (int guard = 0; guard < 64 && !current.isEmpty(); ++guard) {
        const Class *entry = findClass(current);
        if (!entry)
            break;
        // A member redeclared in a descendant is listed again with its ancestor's lines, as
        // nothing is merged here.
        lines += entry->completionLines;
        current = entry->parent;
    }
    return lines;
}

// Takes completion lines as well as plain declarations that start with a lower-case keyword; at
// most one prefix is removed.
QString ScriptLibrary::declarationName(const QString &line)
{
    QString name = line;
    for (const QString &prefix : {QStringLiteral("function "), QStringLiteral("procedure "),
                                 QStringLiteral("property ")})
        if (name.startsWith(prefix)) {
            name = name.mid(prefix.size());
            break;
        }
    // Each pass may shorten the name further, so the earliest stop character decides: "Add(Series:
    // Integer)|procedure" gives "Add", and "Value: Variant|function" gives "Value".
    for (const QChar stop : {u'(', u':', u'|'}) {
        const qsizetype at = name.indexOf(stop);
        if (at >= 0)
            name = name.left(at);
    }
    return name;
}
