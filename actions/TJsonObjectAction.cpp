/*
 * Builds a JSON tree from a file, an expanded text or the literal template, and owns it for other
 * actions to use. Execute drops the old tree, settles the source, parses into a separate document
 * and installs it through SetDocument once parsing has succeeded. Outside holders of items compare
 * m_generation to notice a replaced tree, so each change of FDoc has to go through FreeDocument or
 * SetDocument.
 */
#include "actions/TJsonObjectAction.h"

#include "core/files/StoredPath.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/CodePage.h"
#include "core/support/Exception.h"

#include <QFile>

void TJsonObjectAction::ResolveSource()
{
    // The choice is made once and written back to Source, so filling in FileName later does not
    // change it. FileName takes precedence over Variable, and the template is used when both are
    // empty.
    if (Source != josAuto)
        return;
    if (!FileName.isEmpty())
        Source = josFile;
    else if (!Variable.isEmpty())
        Source = josVariable;
    else
        Source = josDoc;
}

QString TJsonObjectAction::TemplateText() const
{
    return Template.join(QStringLiteral("\r\n"));
}

void TJsonObjectAction::FreeDocument()
{
    // The generation goes up before the items go, so no holder of an item
    // can find the old generation still standing while it is freed.
    ++m_generation;
    FDoc.reset();
}

void TJsonObjectAction::SetDocument(std::unique_ptr<TqzJSONDocument> doc)
{
    // Raised first because the assignment below frees the old tree. In a successful run this is
    // the second step after FreeDocument: from generation 4, the run ends at 6, while a failed
    // parse stops at 5 with no document.
    ++m_generation;
    FDoc = std::move(doc);
}

void TJsonObjectAction::SetDocumentFromText(const QString &text)
{
    auto doc = std::make_unique<TqzJSONDocument>();
    // Parsing fills a local document, so an exception leaves FDoc and the generation untouched.
    doc->Parse(text);
    SetDocument(std::move(doc));
}

QString TJsonObjectAction::ReadSourceFile(QString &path)
{
    // Set before the file is opened, so the error message can name the expanded path.
    path = StoredPath(GetProject()->GetVarText(FileName, nfaException));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(ActionTexts::CannotOpenFile.arg(path, file.errorString()));
    return CodePage::decode(file.readAll());
}

void TJsonObjectAction::Execute()
{
    // Freed before anything can fail, so a failed run leaves no document rather than the previous
    // one.
    FreeDocument();
    ResolveSource();
    auto doc = std::make_unique<TqzJSONDocument>();
    switch (Source) {
    case josFile: {
        QString path;
        doc->Parse(ReadSourceFile(path));
        SetDocument(std::move(doc));
        LogExecuted(ActionTexts::JsonLoadFrom.arg(path));
        return;
    }
    case josVariable:
        doc->Parse(GetProject()->GetVarText(Variable, nfaException));
        SetDocument(std::move(doc));
        LogExecuted(ActionTexts::JsonLoadFrom.arg(Variable));
        return;
    // ResolveSource has already replaced josAuto; the label is here to cover the enumeration.
    case josAuto:
    case josDoc:
        break;
    }
    // A template of blank lines holds no JSON text either.
    const QString text = TemplateText();
    if (text.trimmed().isEmpty()) {
        // The unparsed document is still installed, so actions linked to this one find a document
        // to work on.
        SetDocument(std::move(doc));
        LogExecuted(ActionTexts::JsonEmpty);
        return;
    }
    doc->Parse(text);
    SetDocument(std::move(doc));
    LogExecuted(ActionTexts::JsonLoadFromTemplate);
}

Variant TJsonObjectAction::GetValue(const QString &s, bool canReturnNull)
{
    if (s.compare(QLatin1String("JSON"), Qt::CaseInsensitive) != 0)
        return TJuxActionBase::GetValue(s, canReturnNull);
    if (!FDoc)
        throw Exception(ActionTexts::JsonNoDocument.arg(objectName()));
    // Written from the tree at the time of the call, so it reflects changes made since the run.
    return Variant(FDoc->ToString());
}

void TJsonObjectAction::GetVariables(QStringList &sl)
{
    sl.append(objectName() + QStringLiteral(".JSON"));
}

void TJsonObjectAction::PrepareDesignTimeValue()
{
    // The value comes from a full run, which also resolves josAuto and replaces an existing
    // document.
    Execute();
}

QString TJsonObjectAction::GetJson()
{
    // Reads Source without resolving it and leaves both the property and the document unchanged.
    switch (Source) {
    case josDoc:
        return TemplateText();
    case josFile: {
        QString path;
        return ReadSourceFile(path);
    }
    case josVariable:
        return GetProject()->GetVarText(Variable, nfaException);
    case josAuto:
        break;
    }
    return QString();
}

const NameRules &TJsonObjectAction::GetNameRules() const
{
    static const NameRules rules{
        {"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"Variable", NameRule::PercentDot, NameRule::PercentName, NameRule::NotReferenced},
    };
    return rules;
}
