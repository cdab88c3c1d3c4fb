/*
 * Edits which function a call action runs and the expression passed for each of its parameters.
 * InitControls lists the script's functions, LoadFromAction selects the stored one, and
 * eFunctionChange builds the rows from that function's parameters before the stored expressions
 * are laid over them. SaveToAction resolves the selected name back to an object and stores the
 * rows as lines. Functions are matched by object name throughout, so the combo box texts must stay
 * equal to those names.
 */
#include "designer/editors/TEditorFormCallFunction.h"

#include "actions/TCallFunctionAction.h"
#include "actions/TFunctionAction.h"
#include "core/script/TJuxScriptExprEnvironment.h"
#include "core/script/TJuxtornScript.h"
#include "designer/TDataModuleDesigner.h"
#include "designer/TMainDesignerForm.h"
#include "designer/TSelectForm.h"
#include "designer/TqzValueListEditor.h"
#include "designer/editors/EditorTexts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The column of the rows' "..." buttons, after name and expression.
constexpr int ButtonColumn = 2;

// Looks only at the script's direct children and compares names with case. Returns null for a null
// script, an empty name or no match; the first match wins.
TFunctionAction *functionNamed(const TJuxtornScript *script, const QString &name)
{
    if (!script || name.isEmpty())
        return nullptr;
    for (QObject *component : script->children()) {
        auto *function = qobject_cast<TFunctionAction *>(component);
        if (function && function->objectName() == name)
            return function;
    }
    return nullptr;
}

} // namespace

TEditorFormCallFunction::TEditorFormCallFunction(QWidget *parent)
    : TActionEditFrame(parent)
{
    using namespace EditorTexts::Flow;
    QWidget *page = AddPage(QStringLiteral("tbDetails"), EditorTexts::TabDetails);
    auto *layout = new QVBoxLayout(page);
    auto *top = new QGridLayout;
    auto *label = new QLabel(LabelFunction, page);
    label->setObjectName(QStringLiteral("lblFunction"));
    eFunction = new QComboBox(page);
    eFunction->setObjectName(QStringLiteral("eFunction"));
    SpeedButton1 = new QToolButton(page);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(JumpToFunction);
    SpeedButton1->setToolTip(HintJumpToFunction);
    top->addWidget(label, 0, 0);
    top->addWidget(eFunction, 0, 1);
    top->addWidget(SpeedButton1, 0, 2);
    top->setColumnStretch(1, 1);
    layout->addLayout(top);
    layout->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(SectionParameters), page));
    eParameters = new TqzValueListEditor(page);
    eParameters->setObjectName(QStringLiteral("eParameters"));
    eParameters->setColumnCount(3);
    eParameters->SetTitles(ColumnParameter, ColumnExpression);
    eParameters->setHorizontalHeaderItem(ButtonColumn, new QTableWidgetItem(QString()));
    // Otherwise the last column, which holds the buttons, would take the free width meant for the
    // expressions.
    eParameters->horizontalHeader()->setStretchLastSection(false);
    eParameters->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    eParameters->horizontalHeader()->setSectionResizeMode(ButtonColumn, QHeaderView::ResizeToContents);
    layout->addWidget(eParameters, 1);
    preparePopup();

    connect(eFunction, &QComboBox::currentIndexChanged, this, &TEditorFormCallFunction::eFunctionChange);
    connect(SpeedButton1, &QToolButton::clicked, this, &TEditorFormCallFunction::SpeedButton1Click);
}

// The rows' in-place editors hold expressions: the popup without "Values".
void TEditorFormCallFunction::preparePopup()
{
    connect(eParameters, &TqzValueListEditor::OnCreateEditor, this, [](TqzValueListEditor *grid) {
        QLineEdit *editor = grid->EditList();
        editor->setProperty("Tag", 100);
        GetEditorsPopup().Attach(editor);
    });
}

void TEditorFormCallFunction::InitControls()
{
    TActionEditFrame::InitControls();
    // Clearing and filling the box changes its index, which would run eFunctionChange against a
    // half-filled list.
    const QSignalBlocker quiet(eFunction);
    eFunction->clear();
    if (const TJuxtornScript *script = Action->GetProject()) {
        for (QObject *component : script->children()) {
            if (qobject_cast<TFunctionAction *>(component))
                eFunction->addItem(component->objectName());
        }
    }
}

void TEditorFormCallFunction::LoadFromAction()
{
    TActionEditFrame::LoadFromAction();
    auto *call = static_cast<TCallFunctionAction *>(Action);
    {
        // Blocked so that eFunctionChange runs just once, through the call below. That call is
        // needed anyway, as no signal comes when the index stays the same. A function that is
        // missing or not listed falls back to the first entry.
        const QSignalBlocker quiet(eFunction);
        const int stored = call->FunctionAction() ? eFunction->findText(call->FunctionAction()->objectName()) : -1;
        eFunction->setCurrentIndex(stored >= 0 ? stored : 0);
    }
    eFunctionChange();
    // The rows now follow the function's current parameters, so a stored line for a name it no
    // longer has is passed over.
    for (const QString &line : std::as_const(call->Parameters)) {
        const QString name = TCallFunctionAction::LineName(line);
        if (eParameters->FindRow(name) >= 0)
            eParameters->SetValue(name, TCallFunctionAction::LineExpression(line));
    }
}

void TEditorFormCallFunction::SaveToAction()
{
    TActionEditFrame::SaveToAction();
    auto *call = static_cast<TCallFunctionAction *>(Action);
    // With nothing selected the text is empty and the action's function is set to null.
    call->SetFunctionAction(functionNamed(Action->GetProject(), eFunction->currentText()));
    call->Parameters = eParameters->Strings();
}

void TEditorFormCallFunction::eFunctionChange()
{
    // The box can change before an action is set, hence the check. When no function is found, the
    // rows stay as they are.
    const TFunctionAction *function = functionNamed(Action ? Action->GetProject() : nullptr, eFunction->currentText());
    if (!function)
        return;
    // Taken before SetStrings replaces the rows, as it is the only source of the typed
    // expressions. Going from a function with parameters a and b to one with b and c turns "a=1",
    // "b=2" into "b=2", "c=": b keeps its expression, a is dropped and c starts empty.
    const QStringList before = eParameters->Strings();
    auto expressionOf = [&before](const QString &name) {
        for (const QString &line : before) {
            if (TCallFunctionAction::LineName(line) == name)
                return TCallFunctionAction::LineExpression(line);
        }
        return QString();
    };
    QStringList rows;
    for (const QString &name : function->Parameters())
        rows.append(name + u'=' + expressionOf(name));
    eParameters->SetStrings(rows);
    for (int row = 0; row < eParameters->rowCount(); ++row)
        addEditButton(row);
}

void TEditorFormCallFunction::addEditButton(int row)
{
    auto *button = new QToolButton(eParameters);
    button->setObjectName(QStringLiteral("btnEdit%1").arg(row));
    button->setText(EditorTexts::Browse);
    // The table owns the button and replaces the one set there before. The click handler keeps the
    // row number it was made with, so the buttons must be made again whenever the rows change, as
    // eFunctionChange does.
    eParameters->setCellWidget(row, ButtonColumn, button);
    connect(button, &QToolButton::clicked, this, [this, row] { eParametersEditButtonClick(row); });
}

void TEditorFormCallFunction::eParametersEditButtonClick(int row)
{
    QTableWidgetItem *value = eParameters->item(row, 1);
    if (!value)
        return;
    TJuxtornScript *script = Action->GetProject();
    QString text = value->text();
    int selectType = 0;
    // The selector works on a copy of the text; the cell changes only when it returns true.
    if (SelectExpression(2, text, selectType, script ? script->GetExprEnvironment() : nullptr, script))
        value->setText(text);
}

void TEditorFormCallFunction::SpeedButton1Click()
{
    // Does nothing when the editor sits in a window other than the main designer form.
    if (auto *mainForm = qobject_cast<TMainDesignerForm *>(window()))
        mainForm->GoToAction(eFunction->currentText(), true);
}
