#pragma once

#include "designer/editors/TDetailsEditFrame.h"

class QCheckBox;
class QComboBox;

// What the save editors of the outside services share: page "Details" with
// the section "Source", the list of the script's object actions that the
// save action can send (the class its reference property names, in the
// script's order) and "New object". A save action that references none
// shows the first listed one and, once saved, refers to it.
class TEditorFormServiceSave : public TDetailsEditFrame
{
    Q_OBJECT

public:
    QComboBox *eObject = nullptr;
    QCheckBox *cbNew = nullptr;

protected:
    // The list's object name and label, and the reference property it sets
    // through the action's reference setter.
    TEditorFormServiceSave(const QString &listName, const QString &label, const char *referenceProperty,
                           QWidget *parent);

    void InitControls() override;
    void LoadFromAction() override;
    void SaveToAction() override;

private:
    const char *m_referenceProperty;
};
