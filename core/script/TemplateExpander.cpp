#include "core/script/TemplateExpander.h"

namespace {

const QChar Percent = u'%';

// Whether text is the reference between percent signs, which is what a
// reference that cannot be found answers under nfaIgnore.
bool isMarked(const QString &text, const QString &reference)
{
    return text.size() == reference.size() + 2 && text.startsWith(Percent) && text.endsWith(Percent)
        && QStringView(text).mid(1, reference.size()) == reference;
}

} // namespace

TemplateExpander::TemplateExpander(Resolver resolver)
    : m_resolver(std::move(resolver))
{}

QString TemplateExpander::Text(const QString &s, TNotFoundAction nfa)
{
    QString result;
    qsizetype copied = 0; // s before this position is in result
    qsizetype p = s.indexOf(Percent);
    while (p >= 0) {
        const qsizetype q = s.indexOf(Percent, p + 1);
        if (q < 0)
            break;
        if (q == p + 1) {
            // "%%": the second sign may open a reference.
            p = q;
            continue;
        }
        const QString reference = s.mid(p + 1, q - p - 1);
        if (p == 0 && q == s.size() - 1) {
            // The whole text is one reference: its text, found or not
            // (then it answers the text itself), with nothing to remember.
            return VariantToText(m_resolver(reference, nfa));
        }
        const QString text = textOf(reference, nfa);
        if (nfa == nfaIgnore && isMarked(text, reference)) {
            // Not found: left as written; its closing sign may open the next.
            p = q;
            continue;
        }
        // The value's text goes in as it is: the scan goes on in s, after
        // the reference, never inside what was inserted.
        result += QStringView(s).mid(copied, p - copied);
        result += text;
        copied = q + 1;
        p = s.indexOf(Percent, copied);
    }
    result += QStringView(s).mid(copied);
    return result;
}

Variant TemplateExpander::Value(const QString &s, TNotFoundAction nfa)
{
    // A lone reference keeps its kind (number, date, Boolean, Null); it has
    // to be found, whatever nfa says.
    if (IsSingleReference(s))
        return m_resolver(s.mid(1, s.size() - 2), nfaException);
    return Text(s, nfa);
}

bool TemplateExpander::IsSingleReference(const QString &s)
{
    if (s.size() < 4 || !s.startsWith(Percent) || !s.endsWith(Percent))
        return false;
    const QStringView inner = QStringView(s).mid(1, s.size() - 2);
    // "%A.Value% and %B.Value%" is a template with two references.
    return inner.contains(u'.') && !inner.contains(Percent);
}

QStringList TemplateExpander::References(const QString &s)
{
    QStringList references;
    qsizetype p = s.indexOf(Percent);
    while (p >= 0) {
        const qsizetype q = s.indexOf(Percent, p + 1);
        if (q < 0)
            break;
        if (q == p + 1) {
            p = q;
            continue;
        }
        references.append(s.mid(p + 1, q - p - 1));
        p = s.indexOf(Percent, q + 1);
    }
    return references;
}

QString TemplateExpander::textOf(const QString &reference, TNotFoundAction nfa)
{
    for (const auto &[known, text] : std::as_const(m_texts)) {
        if (known == reference)
            return text;
    }
    const QString text = VariantToText(m_resolver(reference, nfa));
    m_texts.append({reference, text});
    return text;
}
