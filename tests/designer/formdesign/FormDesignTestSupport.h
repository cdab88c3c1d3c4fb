/*
 * Stands in for the form designer in the tests: what an editor reports is counted or stored in
 * public fields, which a test reads afterwards. Lookups by name or class search the whole object
 * tree under form, so a component must be a descendant of it to be found. Without a form they find
 * nothing.
 */
#pragma once

#include "designer/formdesign/IPropEditorDesigner.h"

#include <QObject>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>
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
        // Counts up from 1 to the first name no descendant of form has: with MenuItem1 present,
        // MenuItem gives MenuItem2.
        for (int n = 1;; ++n) {
            const QString name = BaseName + QString::number(n);
            if (!form || !form->findChild<QObject *>(name))
                return name;
        }
    }
    void ComponentsChanged() override { ++componentsChanged; }
    void EditorOpened(QWidget *Window) override { opened = Window; }
    void EditorClosed() override { ++closed; }
    void GetMethods(const QByteArray &, const TGetStrProc &) override {}
    void ShowMethod(const QString &Name) override { shownMethods.append(Name); }
    void GetComponentNames(const QMetaObject *ClassType, const TGetStrProc &Proc) override
    {
        if (!form)
            return;
        for (QObject *child : form->findChildren<QObject *>())
            if (child->metaObject()->inherits(ClassType))
                Proc(child->objectName());
    }
    void SelectPersistent(QObject *Instance) override { persistent = Instance; }
    bool MethodExists(const QString &Name) override { return existingMethods.contains(Name); }
    void CreateMethod(const QString &Name, const QByteArray &) override { createdMethods.append(Name); }
    QString GetComponentName(QObject *Component) override { return Component ? Component->objectName() : QString(); }
    QObject *GetComponent(const QString &Name) override
    {
        // The empty name is turned down first, because findChild takes a null string to match any
        // child.
        return form && !Name.isEmpty() ? form->findChild<QObject *>(Name) : nullptr;
    }

    QObject *form;
    int modified = 0;
    QList<QObject *> selected;
    int componentsChanged = 0;
    // A guarded pointer, which turns null when the window is destroyed.
    QPointer<QWidget> opened;
    int closed = 0;
    QStringList shownMethods;
    QStringList existingMethods;
    QStringList createdMethods;
    QPointer<QObject> persistent;
};
