#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"
#include "actions/TXMLValues.h"
#include "actions/TXmlObjectAction.h"
#include "actions/XmlObjectLink.h"

// Offers the values found at the paths of its items in the document of an
// XML object action, looked up when they are asked for.
class TXmlReadAction : public TJuxActionBase
{
    Q_OBJECT
    Q_PROPERTY(TXmlObjectAction *XmlObject READ XmlObject WRITE SetXmlObject)
    Q_PROPERTY(TXMLValues *Values READ Values CONSTANT)

public:
    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpXmlRead; }
    static int GetImageIndex() { return 56; }

    TXmlObjectAction *XmlObject() const { return m_link.Get(); }
    void SetXmlObject(TXmlObjectAction *Value) { m_link.Set(Value); }
    TXMLValues *Values() const { return m_values; }

    // Values are read when asked for, in the document's state at that time.
    void Execute() override {}
    // The node value or attribute at the path of the item whose value name
    // is s.
    Variant GetValue(const QString &s, bool canReturnNull) override;
    void GetVariables(QStringList &sl) override;
    bool HasVariables() override { return true; }
    void RenameAction(const QString &oldName, const QString &newName) override;
    void RenameParameter(const QString &oldName, const QString &newName) override;
    bool References(const QString &name) override;

private:
    XmlObjectLink m_link;
    TXMLValues *m_values = new TXMLValues(this);
};
