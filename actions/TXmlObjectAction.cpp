/*
 * Builds an XML document from a file, an expanded variable or a literal template and owns it until
 * the next run. Execute settles the source, drops the old document, loads a new one and only then
 * installs it. Other actions reach the nodes directly, so each replacement raises a generation
 * number against which holders compare their own copy. A separate table, guarded by a mutex,
 * records the node each iterator stands on, so that a write about to free such a node can raise
 * the generation too.
 */
#include "actions/TXmlObjectAction.h"

#include "core/files/StoredPath.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/CodePage.h"
#include "core/support/Exception.h"

#include <QFile>

void TXmlObjectAction::ResolveSource()
{
    if (Source != xosAuto)
        return;
    // FileName takes precedence: with both FileName and Variable filled, the source becomes
    // xosFile. The choice is kept, so later runs do not look at these fields again to decide.
    if (!FileName.isEmpty())
        Source = xosFile;
    else if (!Variable.isEmpty())
        Source = xosVariable;
    else
        Source = xosDoc;
}

QString TXmlObjectAction::TemplateTextOf(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

void TXmlObjectAction::SetDocumentFromText(const QString &text)
{
    auto doc = std::make_unique<XmlDocument>();
    doc->SetAutoIndent(AutoIndent);
    // If loading raises, the new document is discarded and SetDocument is not reached.
    doc->LoadFromText(text);
    SetDocument(std::move(doc));
}

bool TXmlObjectAction::LoadServiceTemplate(const QString &templateText)
{
    // Text of nothing but white space counts as no template and leaves the current document alone.
    if (templateText.trimmed().isEmpty())
        return false;
    SetDocumentFromText(templateText);
    return true;
}

void TXmlObjectAction::FreeDocument()
{
    // The generation goes up before the nodes go, so no holder of a node
    // can find the old generation still standing while it is freed.
    ++m_generation;
    ForgetHeldNodes();
    FDoc.reset();
}

void TXmlObjectAction::SetDocument(std::unique_ptr<XmlDocument> doc)
{
    // A normal run passes here after FreeDocument and so raises the number twice. Holders test for
    // equality only, so the size of the step does not matter.
    ++m_generation;
    ForgetHeldNodes();
    FDoc = std::move(doc);
}

void TXmlObjectAction::ForgetHeldNodes()
{
    QMutexLocker lock(&m_holdsMutex);
    m_holds.clear();
}

void TXmlObjectAction::HoldNode(const QObject *holder, const XmlNode &node)
{
    QMutexLocker lock(&m_holdsMutex);
    m_holds.insert(holder, node);
}

void TXmlObjectAction::ReleaseNode(const QObject *holder)
{
    QMutexLocker lock(&m_holdsMutex);
    m_holds.remove(holder);
}

void TXmlObjectAction::FreeingChildrenOf(const XmlNode &node)
{
    QMutexLocker lock(&m_holdsMutex);
    for (const XmlNode &held : std::as_const(m_holds)) {
        if (held.IsBelow(node)) {
            // One hit is enough. The generation covers the whole document, so every iterator
            // holding a node of it will raise, including those whose nodes survive; the table is
            // emptied because its entries are now stale.
            ++m_generation;
            m_holds.clear();
            return;
        }
    }
}

QString TXmlObjectAction::SourcePath()
{
    return StoredPath(GetProject()->GetVarText(FileName, nfaException));
}

std::unique_ptr<XmlDocument> TXmlObjectAction::NewDocument()
{
    auto doc = std::make_unique<XmlDocument>();
    doc->SetAutoIndent(AutoIndent);
    // An empty Encoding leaves the document's own default in place.
    if (!Encoding.isEmpty())
        doc->SetEncoding(GetProject()->GetVarText(Encoding, nfaException).toLatin1());
    return doc;
}

void TXmlObjectAction::Load(XmlDocument &doc)
{
    switch (Source) {
    case xosFile: {
        const QString path = SourcePath();
        doc.LoadFromFile(path);
        LogExecuted(ActionTexts::XmlLoadFrom.arg(path));
        return;
    }
    case xosVariable:
        doc.LoadFromText(GetProject()->GetVarText(Variable, nfaException));
        LogExecuted(ActionTexts::XmlLoadFrom.arg(Variable));
        return;
    // Execute resolves xosAuto before loading, so in a run only xosDoc arrives here.
    case xosAuto:
    case xosDoc:
        break;
    }
    const QString text = TemplateText();
    if (text.trimmed().isEmpty()) {
        // A blank template is not an error: the document stays as NewDocument made it, and Execute
        // still installs it.
        LogExecuted(ActionTexts::XmlEmpty);
        return;
    }
    doc.LoadFromText(text);
    LogExecuted(ActionTexts::XmlLoadFromTemplate);
}

void TXmlObjectAction::Execute()
{
    ResolveSource();
    // Freed before loading, so a load that raises leaves no document rather than the previous
    // run's.
    FreeDocument();
    std::unique_ptr<XmlDocument> doc = NewDocument();
    Load(*doc);
    SetDocument(std::move(doc));
}

Variant TXmlObjectAction::GetValue(const QString &s, bool canReturnNull)
{
    if (s.compare(QLatin1String("XML"), Qt::CaseInsensitive) != 0)
        return TJuxActionBase::GetValue(s, canReturnNull);
    if (!FDoc)
        throw Exception(ActionTexts::XmlNoDocument.arg(objectName()));
    return Variant(FDoc->SaveToText());
}

void TXmlObjectAction::GetVariables(QStringList &sl)
{
    sl.append(objectName() + QStringLiteral(".XML"));
}

void TXmlObjectAction::PrepareDesignTimeValue()
{
    Execute();
}

QString TXmlObjectAction::GetXml()
{
    switch (Source) {
    case xosDoc:
        return TemplateText();
    case xosFile: {
        const QString path = SourcePath();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw Exception(ActionTexts::CannotOpenFile.arg(path, file.errorString()));
        return CodePage::decode(file.readAll());
    }
    case xosVariable:
        return GetProject()->GetVarText(Variable, nfaException);
    // Source is not resolved here, so asking for the text leaves the property unchanged.
    case xosAuto:
        break;
    }
    return QString();
}

const NameRules &TXmlObjectAction::GetNameRules() const
{
    static const NameRules rules{
        {"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"Variable", NameRule::PercentDot, NameRule::PercentName, NameRule::NotReferenced},
    };
    return rules;
}
