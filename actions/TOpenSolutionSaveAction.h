#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/ServiceObjectLink.h"
#include "actions/TOpenSolutionObjectAction.h"
#include "actions/TXmlObjectAction.h"

// Sends the first article or article category of a point-of-sale object
// action's document to the data service, as a new one or as an update of
// the one its "id" names, with that action's API key. Its own document
// holds the id the service answered.
class TOpenSolutionSaveAction : public TXmlObjectAction
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "New")
    Q_PROPERTY(TOpenSolutionObjectAction *OpenSolutionObject READ OpenSolutionObject WRITE SetOpenSolutionObject)
    Q_PROPERTY(bool New MEMBER New)

public:
    using TXmlObjectAction::TXmlObjectAction;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpOpenSolutionSave; }
    static int GetImageIndex() { return 119; }

    // Empties itself when the object action is freed.
    TOpenSolutionObjectAction *OpenSolutionObject() const { return m_object.Get(); }
    void SetOpenSolutionObject(TOpenSolutionObjectAction *Value) { m_object.Set(Value); }
    bool New = false;

    void Execute() override;
    // The result document of a save, with Id 0.
    QString GetXml() override;
    // Sample values load the sample result: a save changes the service's
    // data, so the designer's preview never sends one.
    void PrepareDesignTimeValue() override;

private:
    // True for an article, false for a category; raises with message for
    // the other types and for a save without an object action.
    bool SavesArticle(const QString &message) const;

    ServiceObjectLink<TOpenSolutionObjectAction> m_object;
};
