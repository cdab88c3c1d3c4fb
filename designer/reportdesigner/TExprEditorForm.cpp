/*
 * Offers a choice of data field, variable, control or function expression on four tabbed pages,
 * one tree to a page. The owner first fills the trees through the Add methods and sets the allowed
 * pages; the first show then fills the function tree from the environment, applies the
 * preselection and sets the state of OK. After the dialog is accepted, Choice turns the current
 * page into the resulting text. The functions page can also test its expression with the values
 * held in the variables tree, and it opens a second editor of this same class to pick a field or
 * variable to insert.
 */
#include "designer/reportdesigner/TExprEditorForm.h"

#include "core/expressions/FunctionSignature.h"
#include "core/expressions/ExprEnvironment.h"
#include "core/expressions/RPNExpr.h"
#include "core/gui/CommandGuard.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"
#include "designer/reportdesigner/ReportDesignerTexts.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>

namespace T = ReportDesignerTexts;

namespace {

// Item data slot holding the function's name; fillFunctionTree writes it and functionOf looks the
// function up by it.
constexpr int FunctionRole = Qt::UserRole + 1;

// Image indexes the array directly, so it must be 0 to 3, and the image constants must keep to the
// order of the pictures.
QIcon NodeImage(int Image)
{
    static const QStyle::StandardPixmap pictures[] = {QStyle::SP_DriveHDIcon, QStyle::SP_FileIcon,
                                                      QStyle::SP_DirIcon, QStyle::SP_FileDialogDetailedView};
    return QApplication::style()->standardIcon(pictures[Image]);
}

// The first node, depth first, whose text equals Text ignoring case.
QTreeWidgetItem *FindNode(QTreeWidgetItem *Parent, const QString &Text)
{
    for (int i = 0; i < Parent->childCount(); ++i) {
        QTreeWidgetItem *child = Parent->child(i);
        if (child->text(0).compare(Text, Qt::CaseInsensitive) == 0)
            return child;
        if (QTreeWidgetItem *below = FindNode(child, Text))
            return below;
    }
    return nullptr;
}

// Searches the top level only and ignores case, so groups named "Math" and "MATH" share one node.
// Returns nullptr when there is none, which the callers take as the sign to create it.
QTreeWidgetItem *TopNode(const QTreeWidget *Tree, const QString &Text)
{
    for (int i = 0; i < Tree->topLevelItemCount(); ++i)
        if (Tree->topLevelItem(i)->text(0).compare(Text, Qt::CaseInsensitive) == 0)
            return Tree->topLevelItem(i);
    return nullptr;
}

// Accepts nullptr so that callers can pass a search result straight in; a failed search leaves the
// selection as it was.
void SelectNode(QTreeWidget *Tree, QTreeWidgetItem *Node)
{
    if (!Node)
        return;
    Tree->setCurrentItem(Node);
    Tree->scrollToItem(Node);
}

// Also true for a node that shows an expander but has no child nodes yet, which a plain child
// count would miss.
bool HasChildren(const QTreeWidgetItem *Node)
{
    return Node->childCount() > 0 || Node->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator;
}

} // namespace

// Keeps the value beside the name for Test. Category nodes are plain items, so a dynamic_cast to
// this type tells variables from categories.
TVariableNode::TVariableNode(const QString &Name, const Variant &AValue)
    : QTreeWidgetItem(QStringList{Name})
    , Value(AValue)
{
}

TExprEditorForm::TExprEditorForm(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("ExprEditorForm"));
    setWindowTitle(T::ExprEditorCaption);
    setSizeGripEnabled(true);
    setMinimumSize(420, 496);

    // The trees must exist before the pages that take them into their layouts.
    FDataFieldsTree = makeTree(QStringLiteral("DataFieldsTree"));
    FVariablesTree = makeTree(QStringLiteral("VariablesTree"));
    FControlsTree = makeTree(QStringLiteral("ControlsTree"));
    FFunctionsTree = makeTree(QStringLiteral("FunctionsTree"));
    pcPages = new QTabWidget;
    pcPages->setObjectName(QStringLiteral("pcPages"));
    pcPages->setStyleSheet(QStringLiteral("QTabBar::tab { width: 100px; }"));
    tbDataField = createTreePage(FDataFieldsTree);
    tbVariable = createTreePage(FVariablesTree);
    tbControl = createTreePage(FControlsTree);
    tbFunctions = createFunctionsPage();
    tbDataField->setObjectName(QStringLiteral("tbDataField"));
    tbVariable->setObjectName(QStringLiteral("tbVariable"));
    tbControl->setObjectName(QStringLiteral("tbControl"));
    tbFunctions->setObjectName(QStringLiteral("tbFunctions"));
    pcPages->addTab(tbDataField, T::PageDataField);
    pcPages->addTab(tbVariable, T::PageVariable);
    pcPages->addTab(tbControl, T::PageControl);
    pcPages->addTab(tbFunctions, T::PageFunctions);
    // Connected after the tabs are added: the first addTab emits currentChanged, and updateOk
    // would then use btnOK, which is made further down.
    connect(pcPages, &QTabWidget::currentChanged, this, [this] { updateOk(); });

    // Expanding a node by hand calls the owner's callback with the tree and the node. AutoExpand
    // holds the callback back while preselect expands nodes itself.
    connect(FDataFieldsTree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *Node) {
        if (!AutoExpand && OnExpandDataset)
            RunCommand([this, Node] { OnExpandDataset(FDataFieldsTree, Node); });
    });
    for (QTreeWidget *tree : {FDataFieldsTree, FVariablesTree, FControlsTree})
        connect(tree, &QTreeWidget::itemDoubleClicked, this, [this] { treeDoubleClicked(); });
    // The functions tree has handlers of its own: a double click there inserts the function into
    // the expression instead of accepting the dialog.
    connect(FFunctionsTree, &QTreeWidget::itemSelectionChanged, this, [this] { functionSelected(); });
    connect(FFunctionsTree, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *Node) { functionDoubleClicked(Node); });

    btnOK = new QPushButton(T::ButtonOK);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnOK->setEnabled(false);
    btnCancel = new QPushButton(T::ButtonCancel);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pcPages, 1);
    layout->addLayout(buttons);
    resize(minimumSize());
}

QTreeWidget *TExprEditorForm::makeTree(const QString &Name)
{
    auto *tree = new QTreeWidget;
    tree->setObjectName(Name);
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The selection stays visible while another control has the focus.
    QPalette palette = tree->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    tree->setPalette(palette);
    // All four trees report here, but updateOk looks only at the tree of the current page.
    connect(tree, &QTreeWidget::itemSelectionChanged, this, [this] { updateOk(); });
    return tree;
}

QTreeWidgetItem *TExprEditorForm::makeNode(const QString &Text, int Image)
{
    auto *node = new QTreeWidgetItem(QStringList{Text});
    node->setIcon(0, NodeImage(Image));
    return node;
}

QWidget *TExprEditorForm::createTreePage(QTreeWidget *Tree)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(Tree);
    return page;
}

QWidget *TExprEditorForm::createFunctionsPage()
{
    auto *page = new QWidget;
    auto *help = new QLabel(T::FunctionsHelp);
    help->setWordWrap(true);
    lblDescription = new QLabel;
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setWordWrap(true);
    eExpression = new QLineEdit;
    eExpression->setObjectName(QStringLiteral("eExpression"));
    // Enables OK on a change of the text, typed or set by code, so an expression can be accepted
    // with no function selected.
    connect(eExpression, &QLineEdit::textChanged, this, [this] { btnOK->setEnabled(true); });
    lblResult = new QLabel;
    lblResult->setObjectName(QStringLiteral("lblResult"));
    lblResult->setWordWrap(true);
    lblResult->setTextInteractionFlags(Qt::TextSelectableByMouse);

    const auto button = [](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption);
        b->setObjectName(QLatin1String(name));
        // Keeps OK the default button: an auto-default button would take over that role on
        // receiving the focus.
        b->setAutoDefault(false);
        return b;
    };
    btnTest = button("btnTest", T::ButtonTest);
    btnDataField = button("btnDataField", T::ButtonDataField);
    btnVariable = button("btnVariable", T::ButtonVariable);
    connect(btnTest, &QPushButton::clicked, this, [this] { Test(); });
    connect(btnDataField, &QPushButton::clicked, this, [this] { SelectDataField(); });
    connect(btnVariable, &QPushButton::clicked, this, [this] { SelectVariable(); });

    auto *form = new QGridLayout;
    form->addWidget(new QLabel(T::LabelDescription), 0, 0, Qt::AlignTop);
    form->addWidget(lblDescription, 0, 1);
    form->addWidget(new QLabel(T::LabelExpression), 1, 0);
    form->addWidget(eExpression, 1, 1);
    form->addWidget(new QLabel(T::LabelTestResult), 2, 0, Qt::AlignTop);
    form->addWidget(lblResult, 2, 1);
    form->setColumnStretch(1, 1);
    auto *row = new QHBoxLayout;
    row->addWidget(btnTest);
    row->addStretch();
    row->addWidget(btnDataField);
    row->addWidget(btnVariable);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(FFunctionsTree, 1);
    layout->addWidget(help);
    layout->addLayout(form);
    layout->addLayout(row);
    return page;
}

// Shows just the tabs whose flag is in Value. With ctVariable alone, three tabs are hidden and the
// variables page ends up current.
void TExprEditorForm::SetSelectionType(TSelectTypes Value)
{
    FSelectType = Value;
    const std::pair<QWidget *, TSelectType> pages[] = {
        {tbDataField, ctDataField}, {tbVariable, ctVariable}, {tbControl, ctControl}, {tbFunctions, ctFunction}};
    for (const auto &[page, type] : pages)
        pcPages->setTabVisible(pcPages->indexOf(page), Value.testFlag(type));
    // If the current page is now hidden, the first allowed one in the order of the array is taken.
    if (!pcPages->isTabVisible(pcPages->currentIndex())) {
        for (const auto &[page, type] : pages) {
            if (Value.testFlag(type)) {
                pcPages->setCurrentWidget(page);
                break;
            }
        }
    }
    // Needed even when the page did not change, because currentChanged is not emitted then.
    updateOk();
}

// The visible page alone decides the type, so Choice, activeTree and updateOk follow the tab the
// user is on. Anything but the first three pages counts as functions.
TSelectType TExprEditorForm::GetSelectType() const
{
    QWidget *page = pcPages->currentWidget();
    if (page == tbDataField)
        return ctDataField;
    if (page == tbVariable)
        return ctVariable;
    if (page == tbControl)
        return ctControl;
    return ctFunction;
}

// Call this before adding variables, as AddVariable relies on this node being the first at the top
// level.
void TExprEditorForm::AutoNodes()
{
    FVariablesTree->addTopLevelItem(makeNode(T::NoCategory, GroupImage));
}

void TExprEditorForm::AddVariable(const QString &VariableName, const QString &Category, const Variant &Value)
{
    // An empty Category means the first top-level node, whatever its name. In an empty tree that
    // is nullptr, and the node for no category is created below.
    QTreeWidgetItem *category = Category.isEmpty() ? FVariablesTree->topLevelItem(0)
                                                   : TopNode(FVariablesTree, Category);
    if (!category) {
        category = makeNode(Category.isEmpty() ? T::NoCategory : Category, GroupImage);
        FVariablesTree->addTopLevelItem(category);
    }
    auto *node = new TVariableNode(VariableName, Value);
    node->setIcon(0, NodeImage(ItemImage));
    category->addChild(node);
}

void TExprEditorForm::AddControl(const QString &ControlName, const QString &Group)
{
    // Groups are created on first use, so they appear in the order in which their first controls
    // are added.
    QTreeWidgetItem *group = TopNode(FControlsTree, Group);
    if (!group) {
        group = makeNode(Group, GroupImage);
        FControlsTree->addTopLevelItem(group);
    }
    group->addChild(makeNode(ControlName, ItemImage));
}

QTreeWidgetItem *TExprEditorForm::AddDataset(const QString &TableName)
{
    QTreeWidgetItem *node = makeNode(TableName, DatasetImage);
    // Shows the expander although there are no fields yet; without it the user could not expand
    // the node and OnExpandDataset would not be called.
    node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    FDataFieldsTree->addTopLevelItem(node);
    return node;
}

QTreeWidgetItem *TExprEditorForm::AddField(QTreeWidgetItem *TableNode, const QString &FieldName, bool HasChildren)
{
    QTreeWidgetItem *node = makeNode(FieldName, FieldImage);
    // A field with fields below it can be expanded in the same way, and the returned node can
    // serve as TableNode for the next level.
    if (HasChildren)
        node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    TableNode->addChild(node);
    return node;
}

// Moves the window to the point, shifted up and left in steps of 10 pixels until it fits. On a
// screen 1080 high starting at 0, a window 500 high asked for at Y 600 goes to 590 and then 580,
// where it ends exactly at 1080.
void TExprEditorForm::SetPosition(int X, int Y)
{
    QScreen *screen = QGuiApplication::screenAt(QPoint(X, Y));
    // A point outside all screens falls back to the primary one.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    const QSize size = frameGeometry().size();
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge; the
    // same holds for right().
    while (Y + size.height() > area.bottom() + 1)
        Y -= 10;
    while (X + size.width() > area.right() + 1)
        X -= 10;
    move(X, Y);
    // Tells showEvent not to centre the window over its parent afterwards.
    FPositioned = true;
}

void TExprEditorForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Everything below runs once. The environment, the nodes and the names to preselect must
    // therefore be set before the first show; later shows keep the user's position and selection.
    if (FShown)
        return;
    FShown = true;
    if (!FPositioned && parentWidget())
        move(parentWidget()->window()->frameGeometry().center() - rect().center());
    fillFunctionTree();
    preselect();
    // Comes last because it depends on the selection that preselect has just made.
    updateOk();
}

void TExprEditorForm::fillFunctionTree()
{
    if (!FEnvironment)
        return;
    FFunctionsTree->clear();
    // The five standard groups are added first to fix their order, and they appear even when
    // empty. A function with another group name gets a new group after them.
    for (const QString &group : {CoreTexts::GroupMath, CoreTexts::GroupString, CoreTexts::GroupDateTime,
                                 CoreTexts::GroupConvert, CoreTexts::GroupLogical})
        FFunctionsTree->addTopLevelItem(makeNode(group, GroupImage));
    for (const TRPNFunctionClass *function : FEnvironment->FunctionList()) {
        QTreeWidgetItem *group = TopNode(FFunctionsTree, function->Group);
        if (!group) {
            group = makeNode(function->Group, GroupImage);
            FFunctionsTree->addTopLevelItem(group);
        }
        QTreeWidgetItem *node = makeNode(function->FunctionName, ItemImage);
        node->setData(0, FunctionRole, function->FunctionName);
        group->addChild(node);
    }
}

void TExprEditorForm::preselect()
{
    // Expansions made here must not call OnExpandDataset, so the flag stays set until the end of
    // the method.
    AutoExpand = true;
    FVariablesTree->expandAll();
    FControlsTree->expandAll();
    if (!Dataset.isEmpty()) {
        if (QTreeWidgetItem *node = TopNode(FDataFieldsTree, Dataset)) {
            // Selected first as a fallback: a DataField found below replaces this selection, while
            // one that is not found leaves it in place.
            SelectNode(FDataFieldsTree, node);
            node->setExpanded(true);
        }
    }
    // Only the part before the first dot is searched for, so "Client.City" looks for "Client". The
    // search starts at the invisible root and thus covers the dataset nodes as well as the loaded
    // fields.
    if (!DataField.isEmpty())
        SelectNode(FDataFieldsTree, FindNode(FDataFieldsTree->invisibleRootItem(), DataField.section(u'.', 0, 0)));
    if (!Variable.isEmpty())
        SelectNode(FVariablesTree, FindNode(FVariablesTree->invisibleRootItem(), Variable));
    if (!Control.isEmpty())
        SelectNode(FControlsTree, FindNode(FControlsTree->invisibleRootItem(), Control));
    AutoExpand = false;
}

QTreeWidget *TExprEditorForm::activeTree() const
{
    switch (GetSelectType()) {
    case ctDataField: return FDataFieldsTree;
    case ctVariable: return FVariablesTree;
    case ctControl: return FControlsTree;
    case ctFunction: break;
    }
    return FFunctionsTree;
}

// Top-level nodes are datasets, categories or groups and not valid choices, so OK needs a selected
// node that has a parent.
void TExprEditorForm::updateOk()
{
    const QList<QTreeWidgetItem *> selected = activeTree()->selectedItems();
    btnOK->setEnabled(!selected.isEmpty() && selected.first()->parent());
}

void TExprEditorForm::treeDoubleClicked()
{
    // OK's state serves as the test, so a double click on a category or dataset does not close the
    // dialog.
    if (btnOK->isEnabled())
        accept();
}

// Passed as a function to the free FunctionSignature, which needs a word for a parameter's type
// letter. Letters outside the list yield ParamUnknown.
QString TExprEditorForm::ParamTypeWord(QChar Type)
{
    switch (Type.unicode()) {
    case u'A': return T::ParamData;
    case u'B': return T::ParamBool;
    case u'D': return T::ParamDate;
    case u'N': return T::ParamNumber;
    case u'S': return T::ParamString;
    case u'V': return T::ParamAny;
    default: return T::ParamUnknown;
    }
}

QString TExprEditorForm::FunctionSignature(const TRPNFunctionClass &Function, bool WithDescription)
{
    // The leading :: reaches the free function, which this member of the same name would otherwise
    // hide.
    return ::FunctionSignature(Function, WithDescription, ParamTypeWord);
}

// Returns nullptr for no node, for a group node and when there is no environment; callers must
// check the result.
const TRPNFunctionClass *TExprEditorForm::functionOf(const QTreeWidgetItem *Node) const
{
    if (!Node || !Node->parent() || !FEnvironment)
        return nullptr;
    return FEnvironment->FindFunctionClass(Node->data(0, FunctionRole).toString());
}

void TExprEditorForm::functionSelected()
{
    // value(0) yields nullptr for an empty selection, which functionOf accepts, so the description
    // is then cleared.
    const TRPNFunctionClass *function = functionOf(FFunctionsTree->selectedItems().value(0));
    lblDescription->setText(function ? FunctionSignature(*function, true) : QString());
}

void TExprEditorForm::functionDoubleClicked(QTreeWidgetItem *Node)
{
    if (const TRPNFunctionClass *function = functionOf(Node))
        insertIntoExpression(FunctionSignature(*function, false));
}

void TExprEditorForm::insertIntoExpression(const QString &Text)
{
    // Inserts at the cursor and replaces selected text, then returns the focus so that typing can
    // go on from there.
    eExpression->insert(Text);
    eExpression->setFocus();
}

// Walks up to the top-level node, prepending the names. A node City below Client in the dataset
// Orders gives "[Orders.Client.City]"; no node gives an empty string, without brackets.
QString TExprEditorForm::DataFieldPath(const QTreeWidgetItem *Node)
{
    if (!Node)
        return QString();
    QStringList parts;
    for (const QTreeWidgetItem *part = Node; part; part = part->parent())
        parts.prepend(part->text(0));
    return u'[' + parts.join(u'.') + u']';
}

QString TExprEditorForm::SelectedDataFieldPath() const
{
    return DataFieldPath(FDataFieldsTree->selectedItems().value(0));
}

QString TExprEditorForm::SelectedNodeText() const
{
    const QTreeWidgetItem *node = activeTree()->selectedItems().value(0);
    return node ? node->text(0) : QString();
}

QString TExprEditorForm::ExpressionText() const
{
    return eExpression->text();
}

void TExprEditorForm::SetExpressionText(const QString &Text)
{
    eExpression->setText(Text);
}

// The form of the text depends on the page: a bracketed path for a data field, the bare name for a
// variable or control, and the whole edited expression for functions.
QString TExprEditorForm::Choice() const
{
    switch (GetSelectType()) {
    case ctDataField: return SelectedDataFieldPath();
    case ctVariable:
    case ctControl: return SelectedNodeText();
    case ctFunction: break;
    }
    return ExpressionText();
}

void TExprEditorForm::showResult(const QString &Text, const QColor &Colour)
{
    QPalette palette = lblResult->palette();
    palette.setColor(QPalette::WindowText, Colour);
    lblResult->setPalette(palette);
    lblResult->setText(Text);
}

// Evaluates the expression in a temporary object, so a test leaves nothing behind but the text in
// lblResult.
void TExprEditorForm::Test()
{
    TqzRPNExpr expr;
    expr.SetEnvironment(FEnvironment);
    expr.SetExpression(eExpression->text());
    // The iterator also visits the category nodes; the cast skips them, so only real variables are
    // added.
    for (QTreeWidgetItemIterator it(FVariablesTree); *it; ++it)
        if (const auto *variable = dynamic_cast<const TVariableNode *>(*it))
            expr.Variables().Add(variable->text(0), variable->Value);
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

// Rebuilds the nodes in Target through its own Add methods, because a tree item can belong to only
// one tree.
void TExprEditorForm::CopyTreesTo(TExprEditorForm &Target) const
{
    // A std::function because the lambda calls itself for nested fields, which a lambda held in an
    // auto variable could not do by name.
    const std::function<void(const QTreeWidgetItem *, QTreeWidgetItem *)> copyFields =
        [&](const QTreeWidgetItem *From, QTreeWidgetItem *To) {
            for (int i = 0; i < From->childCount(); ++i) {
                const QTreeWidgetItem *field = From->child(i);
                // HasChildren passes on the expander of a field that is not loaded yet, so it can
                // still be expanded in the copy.
                copyFields(field, Target.AddField(To, field->text(0), HasChildren(field)));
            }
        };
    for (int i = 0; i < FDataFieldsTree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *dataset = FDataFieldsTree->topLevelItem(i);
        copyFields(dataset, Target.AddDataset(dataset->text(0)));
    }
    for (int i = 0; i < FVariablesTree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *category = FVariablesTree->topLevelItem(i);
        // Copies the category node before its variables, which keeps the order and also carries
        // over empty categories.
        if (!TopNode(Target.FVariablesTree, category->text(0)))
            Target.FVariablesTree->addTopLevelItem(makeNode(category->text(0), GroupImage));
        for (int j = 0; j < category->childCount(); ++j)
            if (const auto *variable = dynamic_cast<const TVariableNode *>(category->child(j)))
                Target.AddVariable(variable->text(0), category->text(0), variable->Value);
    }
    for (int i = 0; i < FControlsTree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *group = FControlsTree->topLevelItem(i);
        // Groups come over through their controls, so a group without controls is not copied.
        for (int j = 0; j < group->childCount(); ++j)
            Target.AddControl(group->child(j)->text(0), group->text(0));
    }
}

// Runs a second editor modally with copies of these trees and inserts its choice at the cursor; on
// Cancel the expression stays unchanged. It gets no environment, which only the functions page
// uses, and that page is hidden for the types passed here.
void TExprEditorForm::pickInSecondEditor(TSelectTypes Types)
{
    TExprEditorForm second(this);
    second.SetSelectionType(Types);
    // Lets the user expand datasets in the second editor through the same callback as in this one.
    second.OnExpandDataset = OnExpandDataset;
    CopyTreesTo(second);
    if (second.exec() == QDialog::Accepted)
        insertIntoExpression(second.Choice());
}

void TExprEditorForm::SelectDataField()
{
    // Inserts a path in brackets, as Choice builds it for the data field page.
    pickInSecondEditor(ctDataField);
}

void TExprEditorForm::SelectVariable()
{
    // Inserts the bare variable name, the same name under which Test adds the variable's value.
    pickInSecondEditor(ctVariable);
}
