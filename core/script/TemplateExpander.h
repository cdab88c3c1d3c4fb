#pragma once

#include "core/script/ScriptVariables.h"
#include "core/values/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

// Expands the templates of text settings: each reference written between
// two percent signs is replaced by the text of its value. Two adjacent
// percent signs hold no reference and stay as they are; so does a percent
// sign without a partner.
//
// Expansion is one pass from left to right, and the text of a value is data,
// never a template: a value that holds percent signs (a search phrase sent by
// an app, a request line, a field read from a table) is inserted as it is and
// never looked at again, so it cannot read the values of other actions.
// Value gives a lone reference's value itself, and otherwise the same text
// as Text.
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
    QString textOf(const QString &reference, TNotFoundAction nfa);

    Resolver m_resolver;
    // Resolved references and their texts. A template holds a few, so a
    // list searched in order costs less than a hash made for every
    // expansion.
    QList<std::pair<QString, QString>> m_texts;
};
