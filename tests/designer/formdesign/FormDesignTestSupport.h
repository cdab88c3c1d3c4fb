#pragma once

#include "designer/formdesign/IPropEditorDesigner.h"

#include <QObject>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>

// A designer that remembers what the editors tell it; its design is the
// components owned by Form.
class RecordingDesigner : public IPropEditorDesigner
{
public:
    explicit RecordingDesigner(QObject *Form = nullptr)
        : form(Form)
    {
    }

    void Modified() override { ++modified; }
    void SelectComponent(QObject *Instance) override { selected.append(Instance); }
    QString UniqueName(const QString &BaseName) override
    {
        for (int n = 1;; ++n) {
            const QString name = BaseName + QString::number(n);
            if (!form || !form->findChild<QObject *>(name))
                return name;
        }
    }
    void ComponentsChanged() override { ++componentsChanged; }
    void EditorOpened(QWidget *Window) override { opened = Window; }
    void EditorClosed() override { ++closed; }

    QObject *form;
    int modified = 0;
    QList<QObject *> selected;
    int componentsChanged = 0;
    QPointer<QWidget> opened;
    int closed = 0;
};
