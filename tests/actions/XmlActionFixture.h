/*
 * Sets up scripts for the XML action tests: Object makes the document source, Linked ties other
 * actions to it, Item adds path entries, and Recorder notes the values of an action as the run
 * passes. A test builds these first and then runs the script.
 */
#pragma once

#include "JsonActionFixture.h"

#include "actions/TXMLValues.h"
#include "actions/TXmlObjectAction.h"

// A script with an XML object action "X" and the actions that work on its
// document.
class XmlActions : public ActionRunTest
{
protected:
    // An object action whose template is the given XML text.
    TXmlObjectAction *Object(const QString &xml, const QString &name = QStringLiteral("X"))
    {
        auto *object = Add<TXmlObjectAction>(script, name);
        // Source and Template go together: the document comes from the template text, given as a
        // single list entry.
        object->Source = TXmlObjectAction::xosDoc;
        object->Template = QStringList{xml};
        return object;
    }

    template<class T>
    T *Linked(TJuxScriptObject &parent, const QString &name, TXmlObjectAction *object)
    {
        auto *action = Add<T>(parent, name);
        action->SetXmlObject(object);
        return action;
    }

    static TXMLValue *Item(TXMLValues *values, const QString &path, const QString &variableName = {},
                           const QString &attribute = {}, const QString &value = {})
    {
        TXMLValue *item = values->Add();
        item->Path = path;
        item->VariableName = variableName;
        item->Attribute = attribute;
        item->Value = value;
        return item;
    }

    // The recorder reads the source when the run reaches it, so its place among the actions
    // decides which state it sees.
    TValueRecorder *Recorder(TJuxScriptObject &parent, TJuxScriptAction *source, const QStringList &names,
                             const QString &name = QStringLiteral("Rec"))
    {
        auto *recorder = Add<TValueRecorder>(parent, name);
        recorder->Source = source;
        recorder->Names = names;
        return recorder;
    }

    // Joins the messages with "|" for printing beside a failed check.
    std::string Errors() const { return log.Texts(mtActionError).join(u'|').toStdString(); }
};
