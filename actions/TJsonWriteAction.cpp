/*
 * Writes the items of its list into the document of the linked object action, in list order.
 * Execute expands and checks all paths first, then prepares and writes one item at a time. The
 * tree is changed in place, with no new generation set here.
 */
#include "actions/TJsonWriteAction.h"

#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"
#include "core/values/NumberFormat.h"

QStringList TJsonWriteAction::ExpandedPaths()
{
    TJuxtornScript *project = GetProject();
    QStringList paths;
    for (int i = 0; i < m_values->count(); ++i) {
        const QString path = project->GetVarText(m_values->GetItem(i)->Path, nfaException);
        // Checked on the expanded text, since the leading slash may come from a variable.
        if (!path.startsWith(u'/'))
            throw Exception(ActionTexts::JsonPathWithoutSlash.arg(path));
        paths.append(path);
    }
    return paths;
}

JsonWriteItem TJsonWriteAction::PrepareItem(const TJSONPath &source, const QString &path)
{
    JsonWriteItem item;
    item.Path = path;
    item.Type = source.ValueType;
    const bool objectOrArray = item.Type == TJSONPath::vtObject || item.Type == TJSONPath::vtArray;
    // Tests the value as written: an object item with no Value is a container, but one whose
    // template merely expands to an empty text is not.
    item.Container = objectOrArray && source.Value.isEmpty();
    item.Text = GetProject()->GetVarText(source.Value, nfaException);
    // Converted before the path is walked, so that a text that is no number
    // adds nothing on the way.
    if (item.Type == TJSONPath::vtNumber)
        item.Number = NumberFormat::textToFloat(item.Text);
    return item;
}

void TJsonWriteAction::Execute()
{
    TqzJSONDocument &doc = m_link.RequireDocument(*this);
    // Done for the whole list before the first write, so a bad path in the third item leaves the
    // document as it was.
    const QStringList paths = ExpandedPaths();
    const JsonWriteLog log = [this](const QString &message) { LogExecuted(message); };
    // Values are expanded in turn, just before their own write. If the second item's number fails
    // to convert, the first has already been written.
    for (int i = 0; i < m_values->count(); ++i)
        WriteJsonItem(doc, PrepareItem(*m_values->GetItem(i), paths.at(i)), log);
}

void TJsonWriteAction::RenameAction(const QString &oldName, const QString &newName)
{
    TJuxActionBase::RenameAction(oldName, newName);
    // Value is a template here as well, so both item properties follow the rename.
    m_values->RenameAction(TJSONValues::PathAndValueRules(), oldName, newName);
}

void TJsonWriteAction::RenameParameter(const QString &oldName, const QString &newName)
{
    TJuxActionBase::RenameParameter(oldName, newName);
    m_values->RenameParameter(TJSONValues::PathAndValueRules(), oldName, newName);
}

bool TJsonWriteAction::References(const QString &name)
{
    return m_link.IsNamed(name) || m_values->References(TJSONValues::PathAndValueRules(), name)
           || TJuxActionBase::References(name);
}
