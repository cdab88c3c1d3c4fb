#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"
#include "actions/TXMLValues.h"
#include "actions/TXmlObjectAction.h"
#include "actions/XmlObjectLink.h"

// Adds elements and sets node values and attributes in the document of an
// XML object action, one item after the other. A path step takes the last
// node of its name, so an item with an empty value that appends a new
// element makes the items after it fill that element.
class TXmlWriteAction : public TJuxActionBase
{
    Q_OBJECT
    Q_PROPERTY(TXmlObjectAction *XmlObject READ XmlObject WRITE SetXmlObject)
    Q_PROPERTY(TXMLValues *Values READ Values CONSTANT)

public:
    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpXmlWrite; }
    static int GetImageIndex() { return 56; }

    TXmlObjectAction *XmlObject() const { return m_link.Get(); }
    void SetXmlObject(TXmlObjectAction *Value) { m_link.Set(Value); }
    TXMLValues *Values() const { return m_values; }

    void Execute() override;
    void RenameAction(const QString &oldName, const QString &newName) override;
    void RenameParameter(const QString &oldName, const QString &newName) override;
    bool References(const QString &name) override;

private:
    // One item, its texts expanded.
    struct Write
    {
        bool Empty = false;
        QString Text;
        QString Attribute;
    };
    void WriteItem(XmlDocument &doc, const TXMLValue &item);
    void WriteBelow(XmlNode node, QString rest, const Write &write);
    void SetOnLast(XmlNode node, const QString &name, const Write &write);
    void SetNodeValue(XmlNode node, const QString &text);

    XmlObjectLink m_link;
    TXMLValues *m_values = new TXMLValues(this);
};
