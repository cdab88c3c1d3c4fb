/*
 * Keeps one shared popup menu and points it at whichever control was last right-clicked. Attach
 * routes a control's context menu request to EditorsPopupPopup, which remembers the control and
 * sets up the items; the click handlers then act on that remembered control. The control and the
 * main window are held by QPointer, so either may be destroyed without leaving a dangling pointer,
 * and the handlers test for that. Goto needs a main window with a script, while the clipboard
 * items work without one.
 */
#include "designer/TDataModuleDesigner.h"

#include "core/script/TJuxtornScript.h"
#include "designer/DesignerTexts.h"
#include "designer/EditorsPopupControl.h"
#include "designer/TFindActionForm.h"
#include "designer/TMainDesignerForm.h"
#include "designer/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QMenu>
#include <QMimeData>
#include <QWidget>

namespace {

// The QPointer turns null when the application object deletes the module, so this static never
// refers to a dead one.
QPointer<TDataModuleDesigner> &module()
{
    static QPointer<TDataModuleDesigner> instance;
    return instance;
}

// Only ASCII letters and digits count. The dot is included so that a reference such as
// "Copy1.Size" is taken as one word.
bool isWordCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')
        || u == u'_' || u == u'.';
}

} // namespace

TDataModuleDesigner &TDataModuleDesigner::Instance()
{
    // The QApplication must exist by now: it becomes the owner, and the constructor creates a
    // menu, which is a widget.
    if (!module())
        module() = new TDataModuleDesigner(qApp);
    return *module();
}

const ActionImageList &GetImagesActions()
{
    return TDataModuleDesigner::Instance().ImagesActions();
}

TDataModuleDesigner &GetEditorsPopup()
{
    return TDataModuleDesigner::Instance();
}

TDataModuleDesigner::TDataModuleDesigner(QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("DataModuleDesigner"));
    createPopup();
}

TDataModuleDesigner::~TDataModuleDesigner()
{
    // The popup is a window of its own, owned by no widget.
    delete m_editorsPopup;
}

void TDataModuleDesigner::SetMainForm(TMainDesignerForm *form)
{
    m_mainForm = form;
}

QWidget *TDataModuleDesigner::PopupComponent() const
{
    return m_popupComponent;
}

// Null while no main window is set, after it is destroyed, or when it has no project; callers have
// to test for it.
TJuxtornScript *TDataModuleDesigner::Script() const
{
    return m_mainForm ? m_mainForm->FProject() : nullptr;
}

void TDataModuleDesigner::createPopup()
{
    m_editorsPopup = new QMenu;
    m_editorsPopup->setObjectName(QStringLiteral("EditorsPopup"));
    mnuUndo2 = addClipboardItem(DesignerTexts::PopupUndo, EditorsPopupControl::CmdUndo);
    m_editorsPopup->addSeparator();
    mnuCut2 = addClipboardItem(DesignerTexts::PopupCut, EditorsPopupControl::CmdCut);
    mnuCopy2 = addClipboardItem(DesignerTexts::PopupCopy, EditorsPopupControl::CmdCopy);
    mnuPaste2 = addClipboardItem(DesignerTexts::PopupPaste, EditorsPopupControl::CmdPaste);
    mnuDelete2 = addClipboardItem(DesignerTexts::PopupDelete, EditorsPopupControl::CmdDelete);
    m_editorsPopup->addSeparator();
    mnuSelectAll2 = addClipboardItem(DesignerTexts::PopupSelectAll, EditorsPopupControl::CmdSelectAll);
    m_editorsPopup->addSeparator();
    mnuGoto = m_editorsPopup->addAction(DesignerTexts::PopupGoto);
    mnuGoto->setObjectName(QStringLiteral("mnuGoto"));
    connect(mnuGoto, &QAction::triggered, this, [this] { mnuGotoClick(); });
    m_editorsPopup->addSeparator();
    mnuSelectValue = m_editorsPopup->addAction(DesignerTexts::PopupValues);
    mnuSelectValue->setObjectName(QStringLiteral("mnuSelectValue"));
    connect(mnuSelectValue, &QAction::triggered, this, [this] { mnuSelectValueClick(); });
    mnuUndo2->setObjectName(QStringLiteral("mnuUndo2"));
    mnuCut2->setObjectName(QStringLiteral("mnuCut2"));
    mnuCopy2->setObjectName(QStringLiteral("mnuCopy2"));
    mnuPaste2->setObjectName(QStringLiteral("mnuPaste2"));
    mnuDelete2->setObjectName(QStringLiteral("mnuDelete2"));
    mnuSelectAll2->setObjectName(QStringLiteral("mnuSelectAll2"));
}

QAction *TDataModuleDesigner::addClipboardItem(const QString &caption, int tag)
{
    QAction *item = m_editorsPopup->addAction(caption);
    // The item carries its Command value as data, so one handler serves all six clipboard items
    // and casts the number back.
    item->setData(tag);
    connect(item, &QAction::triggered, this, [this, item] { mnuUndo2Click(item); });
    return item;
}

// Meant to be called once per control: a second call adds a second connection, and the menu would
// then open twice for one click. The connection ends with the control or with the module,
// whichever goes first.
void TDataModuleDesigner::Attach(QWidget *control)
{
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, this, [this, control](const QPoint &pos) {
        EditorsPopupPopup(control);
        m_editorsPopup->exec(control->mapToGlobal(pos));
    });
}

void TDataModuleDesigner::EditorsPopupPopup(QWidget *control)
{
    const WaitCursor wait;
    // Stored before the menu opens, because the click handlers take no control and read it from
    // here.
    m_popupComponent = control;
    const EditorsPopupControl box(control);
    const bool textBox = box.IsTextBox();
    mnuUndo2->setEnabled(textBox && box.CanUndo());
    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
    mnuPaste2->setEnabled(textBox && clipboard && clipboard->hasText());
    mnuSelectAll2->setEnabled(textBox);
    const bool selection = textBox && box.HasSelection();
    for (QAction *item : {mnuCut2, mnuCopy2, mnuDelete2})
        item->setEnabled(selection);

    QString word;
    // With a selection CalcGoto gets just the selected text and ignores the position; otherwise it
    // searches the full text around the caret.
    if (textBox)
        word = CalcGoto(selection ? box.SelectedText() : box.Text(), selection, box.Position());
    // Goto starts hidden on each opening, so a jump prepared for an earlier control cannot linger
    // when the word is empty or names no action.
    mnuGoto->setVisible(false);
    mnuSelectValue->setVisible(box.Tag() != 100);
    if (word.isEmpty())
        return;
    // The part before the first dot is the action's name: "Copy1.Size" looks up "Copy1".
    const QString name = word.section(u'.', 0, 0);
    TJuxtornScript *script = Script();
    if (script && script->ActionByName(name)) {
        mnuGoto->setVisible(true);
        mnuGoto->setText(DesignerTexts::PopupJumpTo + name);
        // The status tip holds the bare name for mnuGotoClick, since the caption has a prefix in
        // front of it.
        mnuGoto->setStatusTip(name);
        mnuGoto->setToolTip(name);
    }
}

QString TDataModuleDesigner::CalcGoto(const QString &s, bool textSelected, int p)
{
    if (textSelected) {
        // The length test keeps a lone "%" from counting as both signs; "%%" gives an empty
        // string.
        if (s.size() >= 2 && s.startsWith(u'%') && s.endsWith(u'%'))
            return s.mid(1, s.size() - 2);
        return s;
    }
    // A caret offset counted from 0 equals the position counted from 1 of the character before it,
    // so p - 1 is that character's index.
    if (p <= 0 || p > s.size() || !isWordCharacter(s.at(p - 1)))
        return {};
    // The run grows both ways from that character. In "run Copy1.Size now" with p = 8 it starts at
    // index 7, reaches back to 4 and on to 13, and yields the 10 characters "Copy1.Size".
    qsizetype first = p - 1;
    while (first > 0 && isWordCharacter(s.at(first - 1)))
        --first;
    qsizetype last = p - 1;
    while (last + 1 < s.size() && isWordCharacter(s.at(last + 1)))
        ++last;
    return s.mid(first, last - first + 1);
}

void TDataModuleDesigner::mnuUndo2Click(QAction *item)
{
    // If the control was destroyed meanwhile, the null pointer is no text box and the click does
    // nothing.
    EditorsPopupControl box(m_popupComponent);
    if (box.IsTextBox())
        box.Run(EditorsPopupControl::Command(item->data().toInt()));
}

void TDataModuleDesigner::mnuGotoClick()
{
    if (m_mainForm)
        m_mainForm->GoToAction(mnuGoto->statusTip(), true);
}

void TDataModuleDesigner::mnuSelectValueClick()
{
    int x = -1;
    int y = -1;
    if (QWidget *control = m_popupComponent) {
        // The chooser opens with its top-left at the control's lower left corner, in screen
        // coordinates.
        const QPoint origin = control->mapToGlobal(QPoint(0, 0));
        x = origin.x();
        y = origin.y() + control->height();
    }
    const QString name = SelectVariable(nullptr, x, y, true);
    // The control is tested again because the chooser runs its own event loop, in which the
    // control may have been destroyed.
    if (!name.isEmpty() && m_popupComponent)
        EditorsPopupControl(m_popupComponent).ReplaceSelection(name);
}

QString TDataModuleDesigner::SelectVariable(QWidget *Sender, int x, int y, bool withPercent)
{
    TFindActionForm form(Instance().Script(), Sender);
    if (x != -1 && y != -1)
        form.PlaceAt(QPoint(x, y));
    if (form.exec() != QDialog::Accepted)
        return {};
    const QString name = form.SelectedVariable();
    if (name.isEmpty())
        return {};
    return withPercent ? u'%' + name + u'%' : name;
}
