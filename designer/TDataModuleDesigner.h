#pragma once

#include "designer/ActionImageList.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;
class QWidget;
class TJuxtornScript;
class TMainDesignerForm;

// What everything in the designer that edits text shares: the pictures of
// the action kinds and the editor popup that edit boxes, memos, code boxes
// and combo boxes attach (clipboard commands, a jump to the action named
// under the cursor, and "Values", which inserts a variable reference picked
// in the variable chooser). A control whose "Tag" property is 100 offers no
// "Values". One module lives for the program, owned by the application.
class TDataModuleDesigner : public QObject
{
    Q_OBJECT

public:
    // The module, made on first use.
    static TDataModuleDesigner &Instance();
    ~TDataModuleDesigner() override;

    const ActionImageList &ImagesActions() const { return m_imagesActions; }
    QMenu *EditorsPopup() const { return m_editorsPopup; }
    // The window whose script Goto searches and whose GoToAction it calls.
    void SetMainForm(TMainDesignerForm *form);
    TJuxtornScript *Script() const;

    // Equips a control with the popup (its context menu).
    void Attach(QWidget *control);
    // Prepares the items for the control, as each opening of the popup does.
    void EditorsPopupPopup(QWidget *control);
    QWidget *PopupComponent() const;

    // The name under the cursor: with a selection the selected text without
    // enclosing "%" signs, else the run of letters, digits, "_" and "."
    // around the character before the caret (p counts from 1; 0 or another
    // character gives nothing).
    static QString CalcGoto(const QString &s, bool textSelected, int p);
    // Shows the variable chooser with its top-left at (x, y) (default place
    // when either is -1) and returns the chosen name, in "%" signs with
    // withPercent; empty when it is cancelled.
    static QString SelectVariable(QWidget *Sender, int x, int y, bool withPercent);

    QAction *mnuUndo2 = nullptr;
    QAction *mnuCut2 = nullptr;
    QAction *mnuCopy2 = nullptr;
    QAction *mnuPaste2 = nullptr;
    QAction *mnuDelete2 = nullptr;
    QAction *mnuSelectAll2 = nullptr;
    QAction *mnuGoto = nullptr;
    QAction *mnuSelectValue = nullptr;

private:
    explicit TDataModuleDesigner(QObject *owner);
    void createPopup();
    QAction *addClipboardItem(const QString &caption, int tag);
    void mnuUndo2Click(QAction *item);
    void mnuGotoClick();
    void mnuSelectValueClick();

    ActionImageList m_imagesActions;
    QMenu *m_editorsPopup = nullptr;
    QPointer<QWidget> m_popupComponent;
    QPointer<TMainDesignerForm> m_mainForm;
};

// The module's action pictures and editor popup, making the module first.
const ActionImageList &GetImagesActions();
TDataModuleDesigner &GetEditorsPopup();
