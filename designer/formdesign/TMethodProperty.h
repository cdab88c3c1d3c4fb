#pragma once

#include "designer/formdesign/TPropertyEditor.h"

// An event property: the name of its handler as the program's store of
// handler names (TMethods) keeps it for the object and event.
class TMethodProperty : public TPropertyEditor
{
public:
    using TPropertyEditor::TPropertyEditor;

    TPropertyAttributes GetAttributes() const override;
    QString GetValue() const override;
    QStringList GetValues() const override;
    // A name replaces the entry of this object and event, creating the
    // method when the designer has none of that name; empty removes it.
    void SetValue(const QString &Value) override;
    // Names a new handler after the object and the event when none is set,
    // then shows the handler.
    void Edit() override;

private:
    QByteArray EventType() const;
};
