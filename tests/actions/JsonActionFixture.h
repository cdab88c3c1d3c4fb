#pragma once

#include "ActionTestSupport.h"

#include "actions/TJSONValues.h"
#include "actions/TJsonObjectAction.h"
#include "core/support/Exception.h"
#include "tests/support/ErrorOf.h"

#include <QList>

#include <functional>

// Reads the values of another action while the run passes it, one list of
// results per pass: each value as it came, or the message it raised.
class TValueRecorder : public TJuxScriptAction
{
public:
    using TJuxScriptAction::TJuxScriptAction;

    void Execute() override
    {
        QList<Variant> pass;
        for (const QString &name : std::as_const(Names)) {
            try {
                pass.append(Source->GetValue(name, false));
            } catch (const Exception &error) {
                pass.append(Variant(QStringLiteral("error: ") + error.message()));
            }
        }
        Passes.append(pass);
    }

    TJuxScriptAction *Source = nullptr;
    QStringList Names;
    QList<QList<Variant>> Passes;
};

// A script with a JSON object action "J" and the actions that work on its
// document.
class JsonActions : public ActionRunTest
{
protected:
    // An object action whose template is the given JSON text.
    TJsonObjectAction *Object(const QString &json, const QString &name = QStringLiteral("J"))
    {
        auto *object = Add<TJsonObjectAction>(script, name);
        object->Source = TJsonObjectAction::josDoc;
        object->Template = QStringList{json};
        return object;
    }

    template<class T>
    T *Linked(TJuxScriptObject &parent, const QString &name, TJsonObjectAction *object)
    {
        auto *action = Add<T>(parent, name);
        action->SetJsonObject(object);
        return action;
    }

    static TJSONPath *Item(TJSONValues *values, const QString &path, const QString &variableName = {},
                           TJSONPath::TJSONValueType type = TJSONPath::vtString, const QString &value = {})
    {
        TJSONPath *item = values->Add();
        item->Path = path;
        item->VariableName = variableName;
        item->ValueType = type;
        item->Value = value;
        return item;
    }

    TValueRecorder *Recorder(TJuxScriptObject &parent, TJuxScriptAction *source, const QStringList &names)
    {
        auto *recorder = Add<TValueRecorder>(parent, QStringLiteral("Rec"));
        recorder->Source = source;
        recorder->Names = names;
        return recorder;
    }

    // The run's action errors, for a status that is not the expected one.
    std::string Errors() const { return log.Texts(mtActionError).join(u'|').toStdString(); }
};
