#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/JsonObjectLink.h"
#include "actions/TJSONValues.h"
#include "actions/TJsonObjectAction.h"
#include "actions/TJuxActionBase.h"

#include <QMutex>
#include <QPointer>

// Runs its children once for every element of the array at its Path. The
// current element is an object or array (FCurrentNode) or a plain value
// (FCurrentValue); the items' paths below the iterator's own are read from
// it. A sub-iterator finds its array in the current element of the nearest
// enclosing JSON iterator whose path starts its own.
//
// Elements belong to the document of the object action they came from. Each
// element is held with that document's generation: once the object action
// has built its document again (or is gone), reading the element raises
// instead of touching freed memory.
class TJsonIteratorAction : public TJuxIteratorBase
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "SubIterator")
    Q_PROPERTY(TJsonObjectAction *JsonObject READ JsonObject WRITE SetJsonObject)
    Q_PROPERTY(QString Path MEMBER Path)
    Q_PROPERTY(TJSONValues *Values READ Values CONSTANT)
    Q_PROPERTY(bool SubIterator MEMBER SubIterator)

public:
    using TJuxIteratorBase::TJuxIteratorBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpJsonIterator; }
    static int GetImageIndex() { return 122; }

    TJsonObjectAction *JsonObject() const { return m_link.Get(); }
    void SetJsonObject(TJsonObjectAction *Value) { m_link.Set(Value); }
    TJSONValues *Values() const { return m_values; }
    // A template.
    QString Path;
    bool SubIterator = false;

    void Execute() override;
    Variant GetValue(const QString &s, bool canReturnNull) override;
    void GetVariables(QStringList &sl) override;
    bool HasVariables() override { return true; }
    const NameRules &GetNameRules() const override;
    void RenameAction(const QString &oldName, const QString &newName) override;
    void RenameParameter(const QString &oldName, const QString &newName) override;
    bool References(const QString &name) override;

private:
    // The element of the current (or last) pass and the object action whose
    // document holds it: FCurrentNode when it is an object or array,
    // FCurrentValue when it is a plain value.
    struct Element
    {
        TqzJSONObject *FCurrentNode = nullptr;
        TqzJSONPair *FCurrentValue = nullptr;
        QPointer<TJsonObjectAction> Owner;
        QString OwnerName;
        quint64 Generation = 0;
    };
    // Raises before the first pass and once the element's document is gone.
    Element CurrentElement() const;

    // The array a pass walks, with the document it belongs to.
    struct Source
    {
        TqzJSONArray *Array = nullptr;
        QPointer<TJsonObjectAction> Owner;
        QString OwnerName;
        quint64 Generation = 0;
    };
    Source FindArray(const QString &path) const;
    Source FindInDocument(const QString &path) const;
    Source FindInParent(const QString &path) const;
    void RunPasses(const Source &source, int &counter);
    void SetCurrent(const Source &source, TqzJSONItem *element);
    void RequireLive(const QPointer<TJsonObjectAction> &owner, const QString &ownerName,
                     quint64 generation) const;

    JsonObjectLink m_link;
    TJSONValues *m_values = new TJSONValues(this);
    mutable QMutex m_mutex;
    Element m_current;
};
