/*
 * Edits one action in a tabbed frame. Once Action is set, EditAction notes the old name, Init
 * prepares the controls, Load copies the action into them, and Save writes them back, validates,
 * and marks the script changed when the component text differs. Derived editors join in through
 * the virtual hooks and Bindings() without replacing this cycle. Its methods use Action without
 * testing it, so it must be set before them.
 */
#include "designer/editors/TActionEditFrame.h"

#include "core/script/ScriptFile.h"
#include "core/script/TJuxScriptAction.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"
#include "designer/ActionKind.h"
#include "designer/NewActionName.h"
#include "designer/editors/ActionName.h"
#include "designer/editors/EditorTexts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

TActionEditFrame::TActionEditFrame(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ActionEditFrame"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);
    // Comes before any page of a derived editor, so General is page 0; Init and FocusNewAction
    // rely on that index.
    createGeneralTab();
}

void TActionEditFrame::createGeneralTab()
{
    tbGeneral = AddPage(QStringLiteral("tbGeneral"), EditorTexts::TabGeneral);
    auto *layout = new QVBoxLayout(tbGeneral);
    auto *heading = new QLabel(QStringLiteral("<b>%1</b>").arg(EditorTexts::SectionAction), tbGeneral);
    layout->addWidget(heading);

    auto *fields = new QFormLayout;
    eName = new QLineEdit(tbGeneral);
    eName->setObjectName(QStringLiteral("eName"));
    // editingFinished comes on Enter as well as on losing focus. setText does not raise it, so
    // eNameExit can replace the text without calling itself.
    connect(eName, &QLineEdit::editingFinished, this, &TActionEditFrame::eNameExit);
    fields->addRow(EditorTexts::LabelName, eName);
    eDescription = new QLineEdit(tbGeneral);
    eDescription->setObjectName(QStringLiteral("eDescription"));
    fields->addRow(EditorTexts::LabelDescription, eDescription);
    eComment = new QPlainTextEdit(tbGeneral);
    eComment->setObjectName(QStringLiteral("eComment"));
    eComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    fields->addRow(EditorTexts::LabelComment, eComment);
    layout->addLayout(fields);

    auto addCheck = [&](const QString &name, const QString &caption) {
        auto *check = new QCheckBox(caption, tbGeneral);
        check->setObjectName(name);
        layout->addWidget(check);
        return check;
    };
    eEnabled = addCheck(QStringLiteral("eEnabled"), EditorTexts::CaptionEnabled);
    eEnabled->setChecked(true);
    eIgnoreFailure = addCheck(QStringLiteral("eIgnoreFailure"), EditorTexts::CaptionIgnoreFailure);
    eLog = addCheck(QStringLiteral("eLog"), EditorTexts::CaptionLog);

    layout->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(EditorTexts::SectionHelp), tbGeneral));
    eHelp = new QPlainTextEdit(tbGeneral);
    eHelp->setObjectName(QStringLiteral("eHelp"));
    eHelp->setReadOnly(true);
    eHelp->setFocusPolicy(Qt::NoFocus);
    eHelp->setBackgroundRole(QPalette::Window);
    QPalette greyed = eHelp->palette();
    // A text edit paints its background with Base, so giving Base the window colour makes the box
    // look like part of the page.
    greyed.setColor(QPalette::Base, greyed.color(QPalette::Window));
    eHelp->setPalette(greyed);
    layout->addWidget(eHelp, 1);
}

QWidget *TActionEditFrame::AddPage(const QString &name, const QString &caption)
{
    auto *page = new QWidget(PageControl1);
    page->setObjectName(name);
    PageControl1->addTab(page, caption);
    return page;
}

// The first text of each row repeats an object name set in createGeneralTab, so the two change
// together. The action's name has no row, because SaveToAction must also pass a new name to the
// script.
EditorBindings TActionEditFrame::Bindings() const
{
    return {
        {QStringLiteral("eDescription"), QStringLiteral("Description"), EditorBinding::Text},
        {QStringLiteral("eEnabled"), QStringLiteral("Enabled"), EditorBinding::Check},
        {QStringLiteral("eIgnoreFailure"), QStringLiteral("IgnoreFailure"), EditorBinding::Check},
        {QStringLiteral("eLog"), QStringLiteral("Log"), EditorBinding::Check},
        {QStringLiteral("eComment"), QStringLiteral("Comment"), EditorBinding::Lines},
    };
}

// --- The cycle --------------------------------------------------------------------

void TActionEditFrame::EditAction()
{
    OldName = Action->objectName();
    PageControl1->setCurrentIndex(PageControl1->count() >= 3 ? 2 : 0);
}

void TActionEditFrame::Init()
{
    eHelp->setPlainText(ActionKind::Help(Action->metaObject()));
    // Bindings() is virtual; called here and not in the constructor, it includes the rows of the
    // derived editor.
    AttachBindingPopups(Bindings(), this);
    InitControls();
    if (IsNewAction) {
        PageControl1->setCurrentIndex(0);
        SetNewActionDefaults();
        return;
    }
    if (PageControl1->count() > 1) {
        // Page 1 stands when ActiveTab is out of range: with three pages, 0 to 2 are accepted,
        // while -1 or 3 leaves page 1.
        PageControl1->setCurrentIndex(1);
        if (Action->ActiveTab >= 0 && Action->ActiveTab < PageControl1->count())
            PageControl1->setCurrentIndex(Action->ActiveTab);
    }
}

void TActionEditFrame::Load()
{
    LoadFromAction();
}

void TActionEditFrame::Save()
{
    SaveToAction();
    // If validation throws, the action already holds the new values but OldValues keeps the
    // earlier text, so the next Save still sees the difference.
    Action->Validate();
    if (ActionComponentText(Action) != Action->OldValues) {
        if (TJuxtornScript *script = Action->GetProject())
            script->Changed = true;
    }
    Action->OldValues = ActionComponentText(Action);
}

void TActionEditFrame::FocusNewAction()
{
    PageControl1->setCurrentIndex(0);
    eName->setFocus();
    eName->selectAll();
}

void TActionEditFrame::InitControls()
{
}

void TActionEditFrame::SetNewActionDefaults()
{
}

void TActionEditFrame::LoadFromAction()
{
    // Taken only while empty, so loading again does not move the text that Save compares with.
    if (Action->OldValues.isEmpty())
        Action->OldValues = ActionComponentText(Action);
    if (!Action->objectName().isEmpty())
        eName->setText(Action->objectName());
    LoadBindings(Bindings(), this, Action);
}

void TActionEditFrame::SaveToAction()
{
    Action->ActiveTab = PageControl1->currentIndex();
    const QString newName = eName->text();
    SetActionName(Action, newName);
    SaveBindings(Bindings(), this, Action);
    // A new action has no earlier name to replace in the script. The comparison heeds letter case,
    // so going from load to Load is passed on as a rename.
    if (IsNewAction || OldName == newName)
        return;
    if (OldName.isEmpty())
        throw Exception(EditorTexts::OldNameEmpty);
    if (TJuxtornScript *script = Action->GetProject())
        script->RenameAction(OldName, newName);
}

void TActionEditFrame::GetVariables(QStringList &List, TVariableTypes AType, bool WithSeparators)
{
    if (TJuxtornScript *script = Action->GetProject())
        script->GetVariables(List, AType, WithSeparators);
}

// --- The name box -----------------------------------------------------------------

void TActionEditFrame::eNameExit()
{
    if (!Action)
        return;
    const auto generated = [this] {
        const TJuxtornScript *script = Action->GetProject();
        const QString description = ActionKind::Description(Action->metaObject());
        return script ? NewActionName::Next(*script, description) : NewActionName::Base(description);
    };
    // Each test reads the box afresh, so a name generated by one is still checked by those after
    // it.
    if (eName->text().isEmpty())
        eName->setText(generated());
    if (!IsValidActionName(eName->text()))
        eName->setText(generated());
    if (IsReservedActionName(eName->text()))
        eName->setText(generated());
    const TJuxtornScript *script = Action->GetProject();
    // The action's own name is let through first, in whatever letter case; otherwise the lookup
    // could find the action itself and replace a name that had not changed.
    if (script && eName->text().compare(OldName, Qt::CaseInsensitive) != 0
        && script->ActionByName(eName->text()))
        eName->setText(generated());
}

// --- List views -------------------------------------------------------------------

namespace {

// In rows A, B, C, D, moving B down takes it from 1 and inserts it at 2, counted after the
// removal, which gives A, C, B, D.
void moveCurrentItem(QTreeWidget *ListView, int step)
{
    QTreeWidgetItem *item = ListView->currentItem();
    const int from = item ? ListView->indexOfTopLevelItem(item) : -1;
    const int to = from + step;
    // A missing or nested item gives a from of -1. It needs its own test, since a step down would
    // then make to 0, a valid row.
    if (from < 0 || to < 0 || to >= ListView->topLevelItemCount())
        return;
    ListView->takeTopLevelItem(from);
    ListView->insertTopLevelItem(to, item);
    ListView->setCurrentItem(item);
}

} // namespace

void TActionEditFrame::MoveListItemDown(QTreeWidget *ListView)
{
    moveCurrentItem(ListView, 1);
}

void TActionEditFrame::MoveListItemUp(QTreeWidget *ListView)
{
    moveCurrentItem(ListView, -1);
}
