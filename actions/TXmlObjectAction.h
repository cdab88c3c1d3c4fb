#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"
#include "platform/xml/XmlDocument.h"

#include <QHash>
#include <QMutex>
#include <QStringList>

#include <atomic>
#include <memory>

// Holds one XML document for a run, built afresh each time the action runs
// from its template, a file or a template text. The XML read, iterator and
// write actions, and the connector object actions derived from this class,
// work on that document; its text is the value "XML".
class TXmlObjectAction : public TJuxActionBase
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "Source")
    Q_PROPERTY(TXmlObjectSource Source MEMBER Source)
    Q_PROPERTY(QStringList Template MEMBER Template)
    Q_PROPERTY(QString FileName MEMBER FileName)
    Q_PROPERTY(QString Variable MEMBER Variable)
    Q_PROPERTY(QString Encoding MEMBER Encoding)
    Q_PROPERTY(bool AutoIndent MEMBER AutoIndent)

public:
    enum TXmlObjectSource { xosAuto, xosDoc, xosFile, xosVariable };
    Q_ENUM(TXmlObjectSource)

    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpXmlObject; }
    static int GetImageIndex() { return 56; }

    // xosAuto is resolved on the first run and stored in the property.
    TXmlObjectSource Source = xosAuto;
    // Literal XML text of xosDoc (never expanded).
    QStringList Template;
    // Templates: the file of xosFile (a stored name), the text of
    // xosVariable, and the encoding set on the new document.
    QString FileName;
    QString Variable;
    QString Encoding;
    bool AutoIndent = true;

    void Execute() override;
    // "XML" (any letter case): the document saved in its encoding and read
    // back in that same encoding.
    Variant GetValue(const QString &s, bool canReturnNull) override;
    void GetVariables(QStringList &sl) override;
    bool HasVariables() override { return true; }
    void PrepareDesignTimeValue() override;
    const NameRules &GetNameRules() const override;

    // The source text without building the document, for the designer's
    // path pickers: the template, the file's text, the expanded Variable, or
    // nothing for xosAuto.
    virtual QString GetXml();

    // The document of the last run; nullptr before the first run and after a
    // run that failed to build one.
    XmlDocument *Document() const { return FDoc.get(); }
    // Goes up each time the document is freed, so that whoever holds a node
    // of it can tell that the node is gone.
    quint64 DocumentGeneration() const { return m_generation.load(); }

    // The XML iterators walking this document tell it the node of their
    // pass. Before a write frees nodes it asks whether a held node is among
    // them; if one is, the generation goes up, so its holder raises instead
    // of reading freed memory.
    void HoldNode(const QObject *holder, const XmlNode &node);
    void ReleaseNode(const QObject *holder);
    void FreeingChildrenOf(const XmlNode &node);

protected:
    void FreeDocument();
    void SetDocument(std::unique_ptr<XmlDocument> doc);
    // The stored name FileName gives, expanded.
    QString SourcePath();
    // Template's lines joined by CR LF.
    QString TemplateText() const { return TemplateTextOf(Template); }
    static QString TemplateTextOf(const QStringList &lines);
    // A new document with AutoIndent, loaded from text, becomes the action's
    // document; when the text does not load, the document stays as it was.
    void SetDocumentFromText(const QString &text);
    // The connector actions load a template of theirs instead of calling
    // their service: when templateText is not blank it becomes the document
    // as SetDocumentFromText makes it, and the answer is true.
    bool LoadServiceTemplate(const QString &templateText);

private:
    void ResolveSource();
    void ForgetHeldNodes();
    std::unique_ptr<XmlDocument> NewDocument();
    void Load(XmlDocument &doc);

    std::unique_ptr<XmlDocument> FDoc;
    std::atomic<quint64> m_generation{0};
    QMutex m_holdsMutex;
    QHash<const QObject *, XmlNode> m_holds;
};
