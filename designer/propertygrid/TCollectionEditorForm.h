#pragma once

#include "designer/formdesign/TqzEditorForm.h"

#include <QPointer>
#include <QString>

class IPropEditorDesigner;
class QAction;
class QListWidget;
class QToolBar;
class TCollection;
class TCollectionItem;

// The window that edits the items of a component's collection: adds,
// deletes and moves items, and shows the chosen item in the object
// inspector. One window per component; it closes when the component goes.
class TCollectionEditorForm : public TqzEditorForm
{
    Q_OBJECT

public:
    // Brings the component's open window to the front, or opens a new one
    // (non-modal, freed when closed) and tells the designer.
    static TCollectionEditorForm *Open(QObject *Component, const QString &PropertyName,
                                       IPropEditorDesigner *Designer, TCollection *Collection);
    // The open window of that component; nullptr when none is open.
    static TCollectionEditorForm *Find(const QObject *Component);

    QListWidget *eItems;
    QToolBar *ToolBar;
    QAction *acAdd, *acDelete, *acUp, *acDown;

    void Add();
    void Delete();
    void Up();
    void Down();

    // The text a collection item is listed by: its Name when it has one,
    // else its class name.
    static QString DisplayName(const TCollectionItem *Item);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TCollectionEditorForm(QObject *Component, const QString &PropertyName, IPropEditorDesigner *Designer,
                          TCollection *Collection);
    void FillItems();
    void SelectCurrentItem();
    void UpdateCommands();
    void Changed();

    QPointer<QObject> FComponent;
    QString FProperty;
    IPropEditorDesigner *FDesigner;
    QPointer<TCollection> FCollection;
};
