#pragma once

#include "core/script/ScriptVariables.h"
#include "core/values/Variant.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

// Expands the templates of text settings: each reference written between
// two percent signs is replaced by the text of its value. Two adjacent
// percent signs hold no reference and stay as they are; so does a percent
// sign without a partner.
//
// Text gives one pass from left to right: text inserted for a reference is
// never looked at again. Value gives a lone reference's value itself, and
// otherwise expands the references inside inserted values as well, raising
// when a value leads back to a reference that is being expanded.
//
// One expander serves one expansion: a reference that appears several times
// is resolved once.
class TemplateExpander
{
public:
    // Resolves one reference (the text between the percent signs). With
    // nfaIgnore a reference that cannot be found answers itself between
    // percent signs.
    using Resolver = std::function<Variant(const QString &reference, TNotFoundAction nfa)>;

    explicit TemplateExpander(Resolver resolver);

    QString Text(const QString &s, TNotFoundAction nfa);
    Variant Value(const QString &s, TNotFoundAction nfa);

    // The references of a template in order, paired as Text pairs them
    // when every reference is found.
    static QStringList References(const QString &s);
    // Whether s is exactly one reference between percent signs.
    static bool IsSingleReference(const QString &s);

private:
    QString expand(const QString &s, TNotFoundAction nfa, bool nested, QStringList &chain);
    QString textOf(const QString &reference, TNotFoundAction nfa);

    Resolver m_resolver;
    QHash<QString, QString> m_texts; // resolved references
    QHash<QString, QString> m_expanded; // their values with nested references expanded
};
