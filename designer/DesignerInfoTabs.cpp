#include "designer/DesignerInfoTabs.h"

#include "core/script/TJuxtornScript.h"
#include "designer/DesignerTexts.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTreeWidget>

DesignerInfoTabs::DesignerInfoTabs(QWidget *parent)
    : QTabWidget(parent)
{
    setObjectName("InfoTabs");
    addNotes();
    addMessages();
    addCallStack();
    addWatches();
    addDebugInfo();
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
    auto *messages = new QListWidget;
    messages->setObjectName("lbMessages");
    addTab(messages, DesignerTexts::TabMessages);
}

void DesignerInfoTabs::addCallStack()
{
    mCallStack = new QPlainTextEdit;
    mCallStack->setObjectName("mCallStack");
    mCallStack->setReadOnly(true);
    mCallStack->setLineWrapMode(QPlainTextEdit::NoWrap);
    addTab(mCallStack, DesignerTexts::TabCallStack);
}

void DesignerInfoTabs::addWatches()
{
    vstWatches = new QTreeWidget;
    vstWatches->setObjectName("vstWatches");
    vstWatches->setHeaderLabels({DesignerTexts::WatchNameColumn, DesignerTexts::WatchValueColumn});
    vstWatches->setColumnWidth(0, 250);
    vstWatches->setColumnWidth(1, 500);
    vstWatches->setRootIsDecorated(false);
    addTab(vstWatches, DesignerTexts::TabWatches);
}

void DesignerInfoTabs::addDebugInfo()
{
    auto *debugInfo = new QPlainTextEdit;
    debugInfo->setObjectName("mDebugInfo");
    debugInfo->setReadOnly(true);
    addTab(debugInfo, DesignerTexts::TabDebugInfo);
}

void DesignerInfoTabs::ShowScript(const TJuxtornScript &script)
{
    vstWatches->clear();
    for (const QString &watch : std::as_const(script.Watches))
        new QTreeWidgetItem(vstWatches, {watch.left(255)});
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
