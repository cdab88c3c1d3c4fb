/*
 * Lets the user pick an action's property or compose an expression, on two tabs of one dialog.
 * SelectExpression is the way in: it passes the script, the environment and the permitted tabs,
 * runs the dialog, and returns either a bracketed property path or the expression's text. The
 * trees are filled in showEvent, so script and environment must be set before that. The open tab
 * decides the kind of result and which tree updateOk looks at. On the function tab, nodes are
 * resolved through the environment, and Test evaluates the text in place.
 */
#include "designer/TSelectForm.h"

#include "core/expressions/FunctionSignature.h"
#include "core/expressions/ExprEnvironment.h"
#include "core/expressions/RPNExpr.h"
#include "core/gui/CodeEditor.h"
#include "core/gui/FormPlacement.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"
#include "core/script/TJuxScriptAction.h"
#include "core/script/TJuxtornScript.h"
#include "designer/DesignerSettings.h"
#include "designer/DesignerTexts.h"
#include "designer/DesignerUtils.h"
#include "designer/TDataModuleDesigner.h"
#include "platform/streaming/PublishedProperties.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int FunctionRole = Qt::UserRole + 1;

QTreeWidget *makeTree(const QString &name)
{
    auto *tree = new QTreeWidget;
    tree->setObjectName(name);
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setIconSize(QSize(ActionImageList::ImageSize, ActionImageList::ImageSize));
    return tree;
}

// The node belongs to no tree yet; the caller must add it to a tree or a parent, which then owns
// it.
QTreeWidgetItem *makeNode(const QString &text, int image)
{
    auto *node = new QTreeWidgetItem(QStringList{text});
    node->setIcon(0, GetImagesActions().Icon(image));
    return node;
}

// The published properties the selector offers, by name.
QStringList userProperties(const TJuxScriptAction *action)
{
    // Name is added by hand and passes through the same IsUserProperty filter as the published
    // properties.
    QStringList names{QStringLiteral("Name")}; // the component name
    for (const QMetaProperty &property : PublishedProperties::of(action->metaObject()))
        names.append(QString::fromLatin1(property.name()));
    names.removeIf([](const QString &name) { return !IsUserProperty(name); });
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

} // namespace

TSelectForm::TSelectForm(QWidget *parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(DesignerTexts::SelectFormKey);
    setWindowTitle(DesignerTexts::SelectCaption);
    setSizeGripEnabled(true);
    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("Pages"));
    m_pages->setStyleSheet(QStringLiteral("QTabBar::tab { width: 100px; }"));
    m_propertyPage = createPropertyPage();
    m_functionPage = createFunctionPage();
    m_pages->addTab(m_propertyPage, DesignerTexts::PageProperty);
    m_pages->addTab(m_functionPage, DesignerTexts::PageFunctions);
    // Connected after the tabs are added, because adding the first tab already emits
    // currentChanged and updateOk would then use btnOK before it exists.
    connect(m_pages, &QTabWidget::currentChanged, this, [this] { updateOk(); });

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    btnOK = buttons->button(QDialogButtonBox::Ok);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnOK->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addWidget(buttons);
    resize(520, 520);
}

QWidget *TSelectForm::createPropertyPage()
{
    auto *page = new QWidget;
    tvProperties = makeTree(QStringLiteral("tvProperties"));
    connect(tvProperties, &QTreeWidget::itemSelectionChanged, this, [this] { updateOk(); });
    connect(tvProperties, &QTreeWidget::itemDoubleClicked, this, [this] {
        // OK's state already reflects the clicked node, as the selection changes before the double
        // click arrives. A top-level action leaves OK disabled, so double clicking it does not
        // close the dialog.
        if (btnOK->isEnabled())
            accept();
    });
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(tvProperties);
    return page;
}

QWidget *TSelectForm::createFunctionPage()
{
    auto *page = new QWidget;
    tvFunctions = makeTree(QStringLiteral("tvFunctions"));
    connect(tvFunctions, &QTreeWidget::itemSelectionChanged, this, [this] {
        updateOk();
        functionSelected();
    });
    connect(tvFunctions, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *node) { functionDoubleClicked(node); });
    auto *hint = new QLabel(DesignerTexts::FunctionsHint);
    hint->setWordWrap(true);
    lblDescription = new QLabel;
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setWordWrap(true);
    eExpression = new CodeEditor;
    eExpression->setObjectName(QStringLiteral("eExpression"));
    eExpression->setProperty("Tag", 100);
    eExpression->SetHighlighting(CodeEditor::Expression);
    eExpression->SetOneLine(true);
    eExpression->setFixedHeight(60);
    // An edited expression is a result of its own, so it enables OK without a selected function.
    connect(eExpression, &CodeEditor::textChanged, this, [this] { btnOK->setEnabled(true); });
    GetEditorsPopup().Attach(eExpression);
    lblResult = new QLabel;
    lblResult->setObjectName(QStringLiteral("lblResult"));
    lblResult->setWordWrap(true);
    btnTest = new QPushButton(DesignerTexts::ButtonTest);
    btnTest->setObjectName(QStringLiteral("btnTest"));
    // Without this the button would become the dialog's default when focused, and Enter would run
    // it instead of OK.
    btnTest->setAutoDefault(false);
    connect(btnTest, &QPushButton::clicked, this, [this] { Test(); });
    btnValues = new QPushButton(DesignerTexts::ButtonValues);
    btnValues->setObjectName(QStringLiteral("btnValues"));
    btnValues->setAutoDefault(false);
    connect(btnValues, &QPushButton::clicked, this, [this] { SelectValue(); });

    auto *form = new QGridLayout;
    form->addWidget(new QLabel(DesignerTexts::LabelDescription), 0, 0, Qt::AlignTop);
    form->addWidget(lblDescription, 0, 1);
    form->addWidget(new QLabel(DesignerTexts::LabelExpression), 1, 0, Qt::AlignTop);
    form->addWidget(eExpression, 1, 1);
    form->addWidget(new QLabel(DesignerTexts::LabelTestResult), 2, 0, Qt::AlignTop);
    form->addWidget(lblResult, 2, 1);
    form->setColumnStretch(1, 1);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(btnTest);
    buttonRow->addWidget(btnValues);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(tvFunctions, 1);
    layout->addWidget(hint);
    layout->addLayout(form);
    layout->addLayout(buttonRow);
    return page;
}

// Value is a bit mask: 1 shows the property tab, 2 the function tab, 3 both. With 2 the function
// tab must also be made current, since GetSelectType reads the current tab; with 1 or 3 a new
// dialog stays on the property tab.
void TSelectForm::SetSelectionType(int Value)
{
    m_selectType = Value;
    m_pages->setTabVisible(m_pages->indexOf(m_propertyPage), (Value & 1) != 0);
    m_pages->setTabVisible(m_pages->indexOf(m_functionPage), (Value & 2) != 0);
    if ((Value & 1) == 0)
        m_pages->setCurrentWidget(m_functionPage);
}

// The result, 0 for a property and 1 for an expression, is not the mask given to SetSelectionType.
int TSelectForm::GetSelectType() const
{
    return m_pages->currentWidget() == m_propertyPage ? 0 : 1;
}

QString TSelectForm::ExpressionText() const
{
    return eExpression->Text();
}

void TSelectForm::SetExpressionText(const QString &text)
{
    eExpression->SetText(text);
}

void TSelectForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (QWidget *owner = parentWidget()) {
        const QRect area = owner->window()->frameGeometry();
        // For an owner centred at (960, 540) and a dialog of 520 by 520, whose own centre is (259,
        // 259), the corner goes to (701, 281). This comes before reading the stored placement, so
        // that the stored one can replace it.
        move(area.center() - rect().center());
    }
    ReadFormPlacement(this, DesignerSettings().FileName());
    FillPropertyTree();
    FillFunctionTree();
    // OK waits for a choice or an edit of the expression.
    updateOk();
}

// OK, Cancel and Escape all pass through done in a QDialog, so the placement is written however
// the dialog ends.
void TSelectForm::done(int result)
{
    WriteFormPlacement(this, DesignerSettings().FileName());
    QDialog::done(result);
}

void TSelectForm::FillPropertyTree()
{
    tvProperties->clear();
    if (m_script)
        addActionNodes(m_script, nullptr);
}

// Adds the actions of one list under parent, or at the top level when parent is null. It calls
// itself for nested actions, so the tree mirrors the script's nesting, with an action's properties
// listed before its child actions.
void TSelectForm::addActionNodes(const TJuxScriptObject *list, QTreeWidgetItem *parent)
{
    for (TJuxScriptAction *action : list->Actions()) {
        QTreeWidgetItem *node = makeNode(action->objectName(), ActionImage);
        if (parent)
            parent->addChild(node);
        else
            tvProperties->addTopLevelItem(node);
        for (const QString &property : userProperties(action))
            node->addChild(makeNode(property, PropertyImage));
        if (action->CanHaveChildren())
            addActionNodes(action, node);
    }
}

void TSelectForm::FillFunctionTree()
{
    tvFunctions->clear();
    // These groups are added first to fix their order, and they remain even when no function falls
    // into them or no environment is set.
    for (const QString &group : {CoreTexts::GroupMath, CoreTexts::GroupString,
                                 CoreTexts::GroupDateTime, CoreTexts::GroupConvert,
                                 CoreTexts::GroupLogical})
        tvFunctions->addTopLevelItem(makeNode(group, GroupImage));
    if (!m_environment)
        return;
    for (const TRPNFunctionClass *function : m_environment->FunctionList()) {
        QTreeWidgetItem *group = nullptr;
        for (int i = 0; i < tvFunctions->topLevelItemCount() && !group; ++i) {
            QTreeWidgetItem *top = tvFunctions->topLevelItem(i);
            // Group names are compared ignoring case, so a function whose group differs only in
            // capitals joins the existing node. The loop stops at the first match.
            if (top->text(0).compare(function->Group, Qt::CaseInsensitive) == 0)
                group = top;
        }
        // A group outside the fixed ones is appended when its first function turns up, and later
        // functions then find it.
        if (!group) {
            group = makeNode(function->Group, GroupImage);
            tvFunctions->addTopLevelItem(group);
        }
        QTreeWidgetItem *node = makeNode(function->FunctionName, FunctionImage);
        node->setData(0, FunctionRole, function->FunctionName);
        group->addChild(node);
    }
}

// Answers null for a group, which has no parent, and when there is no environment. The node stores
// the function's name rather than a pointer, and the environment looks it up again at each call.
const TRPNFunctionClass *TSelectForm::functionOf(const QTreeWidgetItem *node) const
{
    if (!node || !m_environment || !node->parent())
        return nullptr;
    return m_environment->FindFunctionClass(node->data(0, FunctionRole).toString());
}

QTreeWidget *TSelectForm::activeTree() const
{
    return GetSelectType() == 0 ? tvProperties : tvFunctions;
}

void TSelectForm::updateOk()
{
    const QList<QTreeWidgetItem *> selected = activeTree()->selectedItems();
    // A node needs a parent to count as a choice, which rules out function groups and top-level
    // actions. An action nested in another one does have a parent and can be chosen itself.
    btnOK->setEnabled(!selected.isEmpty() && selected.first()->parent());
}

QString TSelectForm::ParamTypeWord(QChar type)
{
    switch (type.unicode()) {
    case u'A': return QStringLiteral("data");
    case u'B': return QStringLiteral("bool");
    case u'D': return QStringLiteral("date");
    case u'N': return QStringLiteral("number");
    case u'S': return QStringLiteral("string");
    default: return QStringLiteral("unknown");
    }
}

QString TSelectForm::FunctionSignature(const TRPNFunctionClass &function, bool withDescription)
{
    // The leading colons are needed: without them the name would mean this member instead of the
    // free function that does the work.
    return ::FunctionSignature(function, withDescription, ParamTypeWord);
}

// Joins the texts from the top node down to the given one. A property Text of an action Step1
// inside Loop1 gives [Loop1.Step1.Text].
QString TSelectForm::ActionPropertyPath(const QTreeWidgetItem *node)
{
    if (!node)
        return {};
    QStringList parts;
    // The walk goes upwards from the node, so each part is put in front of those already found.
    for (const QTreeWidgetItem *part = node; part; part = part->parent())
        parts.prepend(part->text(0));
    return u'[' + parts.join(u'.') + u']';
}

QString TSelectForm::SelectedPropertyPath() const
{
    // With nothing selected, value(0) gives null and the path is empty.
    return ActionPropertyPath(tvProperties->selectedItems().value(0));
}

void TSelectForm::functionSelected()
{
    const TRPNFunctionClass *function = functionOf(tvFunctions->selectedItems().value(0));
    // Selecting a group clears the description, so that the text of the function selected before
    // does not linger.
    lblDescription->setText(function ? FunctionSignature(*function, true) : QString());
}

void TSelectForm::functionDoubleClicked(QTreeWidgetItem *node)
{
    if (const TRPNFunctionClass *function = functionOf(node)) {
        // The signature goes in without its description, replacing whatever is selected in the
        // editor.
        insertIntoExpression(FunctionSignature(*function, false), false);
        eExpression->setFocus();
    }
}

void TSelectForm::insertIntoExpression(const QString &text, bool selectNew)
{
    // Read before the replacement, which moves the selection. With a start of 4 and a text of 5
    // characters, selectNew then selects 5 characters from position 4.
    const int start = eExpression->SelectionStart();
    eExpression->ReplaceSelection(text);
    if (selectNew)
        eExpression->SetSelection(start, int(text.size()));
}

// The colour is passed for successes too, because the label keeps its palette and would otherwise
// stay red after a failure.
void TSelectForm::showResult(const QString &text, const QColor &colour)
{
    QPalette palette = lblResult->palette();
    palette.setColor(QPalette::WindowText, colour);
    lblResult->setPalette(palette);
    lblResult->setText(text);
}

// Evaluates the current text in an expression object that lives just for this call. The script,
// when there is one, answers which names are variables; the handler must be set before Prepare.
// Errors end up as red text in the result label instead of leaving the click handler, which Qt
// does not support.
void TSelectForm::Test()
{
    TqzRPNExpr expr;
    expr.SetEnvironment(m_environment);
    expr.SetExpression(eExpression->Text());
    if (m_script) {
        TJuxtornScript *script = m_script;
        expr.SetOnIsVariable([script](TqzRPNExpr *Sender, const QString &VariableName, bool &Value) {
            script->OnIsVariable(Sender, VariableName, Value);
        });
    }
    try {
        expr.Prepare();
        const Variant value = expr.GetValue();
        showResult(value.toText(), QApplication::palette().color(QPalette::WindowText));
    } catch (const Exception &e) {
        showResult(e.message(), Qt::red);
    } catch (const std::exception &e) {
        showResult(QString::fromUtf8(e.what()), Qt::red);
    }
}

void TSelectForm::SelectValue()
{
    const QString name = TDataModuleDesigner::SelectVariable(this, -1, -1, false);
    // An empty name means nothing was chosen; the expression, including its selection, is then
    // left alone.
    if (name.isEmpty())
        return;
    // The inserted name stays selected, so typing or another insertion replaces it.
    insertIntoExpression(name, true);
    eExpression->setFocus();
}

// Text is both input and output, but its old value is used only for Kind 2, where it preloads the
// editor. The caller must go by the return value: after a cancel, Text is empty and SelectType is
// unchanged.
bool SelectExpression(int Kind, QString &Text, int &SelectType,
                      const TqzExprEnvironment *Environment, TJuxtornScript *Script)
{
    TSelectForm form(QApplication::activeWindow());
    form.SetScript(Script);
    form.SetSelectionType(Kind);
    form.SetEnvironment(Environment);
    if (Kind == 1)
        form.setWindowTitle(DesignerTexts::SelectPropertyCaption);
    if (Kind == 2) {
        form.SetExpressionText(Text);
        form.setWindowTitle(DesignerTexts::DefineExpressionCaption);
    }
    // This must follow the preload above, which still needs the old text.
    Text.clear();
    if (form.exec() != QDialog::Accepted)
        return false;
    // The tab open at the moment of OK decides the result, which matters when Kind 3 offers both.
    SelectType = form.GetSelectType();
    Text = SelectType == 0 ? form.SelectedPropertyPath() : form.ExpressionText();
    return true;
}
