/*
 * Builds the bottom tabs once, in the order of InfoTab, and keeps pointers to their views while
 * the tab widget owns them. ShowScript fills the watches and notes from a script, and NotesText
 * hands back the notes as they now stand. A flag held during the filling keeps it from being
 * reported as a user's edit.
 */
#include "designer/DesignerInfoTabs.h"

#include "core/script/TJuxtornScript.h"
#include "designer/CallStackView.h"
#include "designer/DebugInfoView.h"
#include "designer/DesignerTexts.h"
#include "designer/WatchesView.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTabBar>

DesignerInfoTabs::DesignerInfoTabs(QWidget *parent)
    : QTabWidget(parent)
{
    setObjectName("InfoTabs");
    // InfoTab is cast straight to a tab index, so these calls have to follow the enum's order:
    // Messages is 1 and is added second.
    addNotes();
    addMessages();
    addCallStack();
    addWatches();
    addDebugInfo();
    // tabBarClicked reports clicks only, so Show raises no userChangedTab; a click beside the tabs
    // arrives as -1.
    connect(tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0)
            emit userChangedTab(index);
    });
}

void DesignerInfoTabs::addNotes()
{
    mNotes = new QPlainTextEdit;
    mNotes->setObjectName("mNotes");
    connect(mNotes, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_fillingNotes)
            emit notesEdited();
    });
    addTab(mNotes, DesignerTexts::TabProjectNotes);
}

void DesignerInfoTabs::addMessages()
{
    lbMessages = new QListWidget;
    lbMessages->setObjectName("lbMessages");
    addTab(lbMessages, DesignerTexts::TabMessages);
}

void DesignerInfoTabs::addCallStack()
{
    mCallStack = new CallStackView;
    addTab(mCallStack, DesignerTexts::TabCallStack);
}

void DesignerInfoTabs::addWatches()
{
    vstWatches = new WatchesView;
    addTab(vstWatches, DesignerTexts::TabWatches);
}

void DesignerInfoTabs::addDebugInfo()
{
    mDebugInfo = new DebugInfoView;
    addTab(mDebugInfo, DesignerTexts::TabDebugInfo);
}

void DesignerInfoTabs::ShowScript(const TJuxtornScript &script)
{
    vstWatches->ShowWatches(script.Watches);
    // setPlainText emits textChanged before it returns, so the flag has to be set first.
    const QScopedValueRollback<bool> filling(m_fillingNotes, true);
    mNotes->setPlainText(script.Notes.join(u'\n'));
}

void DesignerInfoTabs::ClearCallStack()
{
    mCallStack->clear();
}

QString DesignerInfoTabs::NotesText() const
{
    return mNotes->toPlainText();
}
