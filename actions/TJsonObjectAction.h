#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"
#include "core/json/TqzJSONDocument.h"

#include <QStringList>

#include <atomic>
#include <memory>

// Holds one JSON document for a run, built afresh each time the action runs
// from its template, a file or a template text. The JSON read, iterator and
// write actions, and the connector object actions derived from this class,
// work on that document; its text is the value "JSON".
class TJsonObjectAction : public TJuxActionBase
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "Source")
    Q_PROPERTY(TJsonObjectSource Source MEMBER Source)
    Q_PROPERTY(QStringList Template MEMBER Template)
    Q_PROPERTY(QString FileName MEMBER FileName)
    Q_PROPERTY(QString Variable MEMBER Variable)

public:
    enum TJsonObjectSource { josAuto, josDoc, josFile, josVariable };
    Q_ENUM(TJsonObjectSource)

    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpJsonObject; }
    static int GetImageIndex() { return 121; }

    // josAuto is resolved on the first run and stored in the property.
    TJsonObjectSource Source = josAuto;
    // Literal JSON text of josDoc (never expanded).
    QStringList Template;
    // Templates: the file of josFile (a stored name), the text of
    // josVariable.
    QString FileName;
    QString Variable;

    void Execute() override;
    // "JSON" (any letter case): the document as text.
    Variant GetValue(const QString &s, bool canReturnNull) override;
    void GetVariables(QStringList &sl) override;
    bool HasVariables() override { return true; }
    void PrepareDesignTimeValue() override;
    const NameRules &GetNameRules() const override;

    // The source text without building the document, for the designer's
    // path pickers: the template, the file's text, the expanded Variable, or
    // nothing for josAuto.
    virtual QString GetJson();

    // The document of the last run; nullptr before the first run and after a
    // run that failed to build one.
    TqzJSONDocument *Document() const { return FDoc.get(); }
    // Goes up each time the document is freed, so that whoever holds an item
    // of it can tell that the item is gone.
    quint64 DocumentGeneration() const { return m_generation.load(); }

protected:
    // Frees the document of the previous run.
    void FreeDocument();
    // Makes doc the action's document. A tree is only ever replaced this way
    // (never parsed again in place), so that holders of its items see the
    // new generation.
    void SetDocument(std::unique_ptr<TqzJSONDocument> doc);
    // A new document parsed from text becomes the action's document; when
    // the text does not parse, the document stays as it was.
    void SetDocumentFromText(const QString &text);
    // The text of the file FileName names, read by its byte order mark, as
    // UTF-8 or in the legacy code page; path receives the path opened.
    QString ReadSourceFile(QString &path);

private:
    void ResolveSource();
    QString TemplateText() const;

    std::unique_ptr<TqzJSONDocument> FDoc;
    std::atomic<quint64> m_generation{0};
};
