/*
 * Shows read-only debug text and builds a popup that can jump to an action named in it. Each time
 * the popup is requested, GotoName() works out the name from the selection or caret and checks it
 * against the current script; the jump itself is left to the OnGoto callback.
 */
#include "designer/DebugInfoView.h"

#include "core/gui/CommandGuard.h"
#include "core/script/TJuxtornScript.h"
#include "designer/DesignerTexts.h"
#include "designer/TDataModuleDesigner.h"

#include <QMenu>

DebugInfoView::DebugInfoView(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("mDebugInfo"));
    setReadOnly(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &DebugInfoView::showPopup);
}

QString DebugInfoView::GotoName() const
{
    const QTextCursor cursor = textCursor();
    const bool selection = cursor.hasSelection();
    const QString text = selection ? cursor.selectedText() : toPlainText();
    // A selection is passed as a text of its own with position 0, because the caret's position
    // counts from the start of the whole document.
    const QString word = TDataModuleDesigner::CalcGoto(text, selection, selection ? 0 : cursor.position());
    if (word.isEmpty())
        return QString();
    // For a word such as "Load.Count" only "Load" is looked up.
    const QString name = word.section(u'.', 0, 0);
    TJuxtornScript *script = Script ? Script() : nullptr;
    return script && script->ActionByName(name) ? name : QString();
}

QMenu *DebugInfoView::CreatePopup()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("pmDebugInfo"));
    const QString name = GotoName();
    if (name.isEmpty())
        return menu;
    QAction *item = menu->addAction(DesignerTexts::PopupJumpTo + name);
    item->setObjectName(QStringLiteral("mnuGotoDebugInfo"));
    item->setToolTip(name);
    item->setStatusTip(name);
    // The name is captured by value, so the jump goes to the action the item shows even if the
    // caret moves meanwhile.
    connect(item, &QAction::triggered, this, [this, name] {
        RunCommand([&] {
            if (OnGoto)
                OnGoto(name);
        });
    });
    return menu;
}

void DebugInfoView::showPopup(const QPoint &position)
{
    // The menu may be empty, in which case nothing opens; it is still deleted, as each call
    // creates a new one.
    QMenu *menu = CreatePopup();
    if (!menu->isEmpty())
        menu->exec(mapToGlobal(position));
    menu->deleteLater();
}
