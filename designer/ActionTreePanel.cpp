/*
 * Builds the tree view with its search bar and popup menu and links them to the controller and the
 * window. What the user does leaves as signals, such as a chosen action or a bookmark number,
 * while open and closed nodes are stored through the controller at once. In the other direction
 * the methods at the end bring the view in line with the controller. The flag m_following is set
 * during such updates, so that a selection made by the program is not reported back as the user's
 * choice.
 */
#include "designer/ActionTreePanel.h"

#include "core/script/TJuxScriptAction.h"
#include "designer/ActionTreeController.h"
#include "designer/ActionTreeView.h"
#include "designer/DesignerCommandActions.h"
#include "designer/DesignerSettings.h"
#include "designer/DesignerTexts.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopedValueRollback>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

ActionTreePanel::ActionTreePanel(ActionTreeController &tree, const DesignerCommandActions &commands,
                                 QWidget *parent)
    : QWidget(parent)
    , m_tree(tree)
{
    setObjectName("TreeHost");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Built before the view, whose key events are filtered with the help of the search bar.
    layout->addWidget(createSearchBar());
    createView(commands);
    layout->addWidget(vstActions, 1);
}

void ActionTreePanel::createView(const DesignerCommandActions &commands)
{
    vstActions = new ActionTreeView;
    // setModel creates the selection model, so the connection to currentChanged has to come after
    // it; setting a model again would leave that connection on the old one.
    vstActions->setModel(m_tree.Model());
    // The structure commands' keys act while the tree has the focus.
    vstActions->addActions(commands.TreeShortcutActions());
    connect(vstActions->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ActionTreePanel::reportSelection);
    connect(vstActions, &QTreeView::clicked, this, &ActionTreePanel::nodeClicked);
    followExpanding();
    connect(vstActions, &ActionTreeView::toggleBookmarkRequested, this,
            &ActionTreePanel::toggleBookmarkRequested);
    connect(vstActions, &ActionTreeView::gotoBookmarkRequested, this,
            &ActionTreePanel::gotoBookmarkRequested);
    connect(vstActions, &ActionTreeView::findNextRequested, this,
            &ActionTreePanel::findNextRequested);
    vstActions->installEventFilter(this);
    createPopup(commands);
    // A scroll area reports the position in its viewport's coordinates, hence the mapping through
    // the viewport and not the view.
    connect(vstActions, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { pmTree->popup(vstActions->viewport()->mapToGlobal(at)); });
}

void ActionTreePanel::followExpanding()
{
    // The actions store whether their nodes are open.
    connect(vstActions, &QTreeView::expanded, this, [this](const QModelIndex &index) {
        // This also runs when the program opens a node, so the stored state follows either way.
        if (TJuxScriptAction *action = ActionTreeModel::ActionAt(index))
            m_tree.SetExpanded(action, true);
    });
    connect(vstActions, &QTreeView::collapsed, this, [this](const QModelIndex &index) {
        if (TJuxScriptAction *action = ActionTreeModel::ActionAt(index))
            m_tree.SetExpanded(action, false);
    });
}

void ActionTreePanel::reportSelection(const QModelIndex &current)
{
    // Without this test, selecting a node for the controller would come back as a new choice. An
    // invalid current index is reported as nullptr.
    if (!m_following)
        emit actionChosen(ActionTreeModel::ActionAt(current));
}

void ActionTreePanel::createPopup(const DesignerCommandActions &commands)
{
    using enum DesignerCommandId;
    pmTree = new QMenu(this);
    pmTree->setObjectName("pmTree");
    for (const DesignerCommandId id : {NewAction, EditAction, DeleteAction})
        pmTree->addAction(commands.Action(id));
    pmTree->addSeparator();
    for (const DesignerCommandId id : {Cut, Copy, Paste})
        pmTree->addAction(commands.Action(id));
    pmTree->addSeparator();
    QAction *references = pmTree->addAction(DesignerTexts::MenuReferences);
    references->setObjectName("miReferences");
    connect(references, &QAction::triggered, this, &ActionTreePanel::referencesRequested);
    pmTree->addSeparator();
    addBookmarkMenus();
}

void ActionTreePanel::addBookmarkMenus()
{
    QMenu *toggle = pmTree->addMenu(DesignerTexts::MenuToggleBookmarks);
    toggle->setObjectName("miToggleBookmarks");
    miGotoBookmarks = pmTree->addMenu(DesignerTexts::MenuGotoBookmarks);
    miGotoBookmarks->setObjectName("miGotoBookmarks");
    // The lambdas capture number by value, so each entry keeps its own.
    for (int number = 1; number <= 9; ++number) {
        const QString caption = DesignerTexts::BookmarkItem + QString::number(number);
        connect(toggle->addAction(caption), &QAction::triggered, this,
                [this, number] { emit toggleBookmarkRequested(number); });
        connect(miGotoBookmarks->addAction(caption), &QAction::triggered, this,
                [this, number] { emit gotoBookmarkRequested(number); });
    }
    // The captions are made anew at each opening, so they follow bookmarks set and actions renamed
    // in between.
    connect(miGotoBookmarks, &QMenu::aboutToShow, this, &ActionTreePanel::nameBookmarks);
}

void ActionTreePanel::nameBookmarks()
{
    // Each entry names the action its bookmark is set on.
    const QList<QAction *> items = miGotoBookmarks->actions();
    // The position gives the number, item 0 being bookmark 1, so this menu may hold nothing but
    // the bookmark entries in their order.
    for (int number = 1; number <= items.size(); ++number) {
        QString caption = DesignerTexts::BookmarkItem + QString::number(number);
        if (TJuxScriptAction *action = m_tree.Bookmark(number))
            caption += QStringLiteral(" - ") + action->objectName();
        items.at(number - 1)->setText(caption);
    }
}

QWidget *ActionTreePanel::createSearchBar()
{
    pnlSearch = new QWidget;
    pnlSearch->setObjectName("pnlSearch");
    auto *layout = new QHBoxLayout(pnlSearch);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(new QLabel(DesignerTexts::SearchLabel));
    edSearch = new QLineEdit;
    edSearch->setObjectName("edSearch");
    layout->addWidget(edSearch, 1);
    auto *find = new QToolButton;
    find->setObjectName("btnFind");
    find->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    layout->addWidget(find);
    cbWhereUsed = new QCheckBox(DesignerTexts::SearchWhereUsed);
    cbWhereUsed->setObjectName("cbWhereUsed");
    layout->addWidget(cbWhereUsed);
    auto *closeBar = new QToolButton;
    closeBar->setObjectName("btnCloseSearch");
    closeBar->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    layout->addWidget(closeBar);
    // Hidden explicitly, so it stays closed when the panel is shown; eventFilter asks isHidden to
    // learn whether the bar is open.
    pnlSearch->hide();

    // The search finds as the user types.
    connect(edSearch, &QLineEdit::textChanged, this, &ActionTreePanel::findNextRequested);
    connect(find, &QToolButton::clicked, this, &ActionTreePanel::findNextRequested);
    connect(closeBar, &QToolButton::clicked, pnlSearch, &QWidget::hide);
    // Changing the option does not search by itself. It returns to the text with all of it
    // selected, ready for typing or the find key.
    connect(cbWhereUsed, &QCheckBox::clicked, this, [this] {
        edSearch->setFocus();
        edSearch->selectAll();
    });
    edSearch->installEventFilter(this);
    return pnlSearch;
}

bool ActionTreePanel::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps the key from the widget. In the search field F3 and Down find the next
    // match and Escape closes the bar; in the tree Down does so only while the bar is open and
    // otherwise moves through the nodes. F3 in the tree is passed on.
    if (event->type() == QEvent::KeyPress && (watched == edSearch || watched == vstActions)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool findKey = key == Qt::Key_F3 || (key == Qt::Key_Down && !pnlSearch->isHidden());
        if (findKey && watched == edSearch) {
            emit findNextRequested();
            return true;
        }
        if (key == Qt::Key_Down && watched == vstActions && !pnlSearch->isHidden()) {
            emit findNextRequested();
            return true;
        }
        if (key == Qt::Key_Escape && watched == edSearch) {
            pnlSearch->hide();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ActionTreePanel::ShowSearchBar()
{
    // Shown first, because a hidden field cannot take the focus at once. Selecting the text lets
    // typing replace the last search.
    pnlSearch->show();
    edSearch->setFocus();
    edSearch->selectAll();
}

QString ActionTreePanel::SearchText() const
{
    return edSearch->text();
}

bool ActionTreePanel::SearchWhereUsed() const
{
    return cbWhereUsed->isChecked();
}

void ActionTreePanel::ShowScript(TJuxtornScript *script)
{
    // The reset makes the view forget which nodes were open, so they are opened again below from
    // the state stored in the actions.
    m_tree.SetScript(script);
    const QScopedValueRollback<bool> following(m_following, true);
    for (TJuxScriptAction *action : m_tree.ActionsInTreeOrder()) {
        // Each node is set on its own, so an open node below a closed one appears open once its
        // parent is opened. A node without children has nothing to open.
        if (action->Expanded() && action->ActionsCount() > 0)
            vstActions->setExpanded(m_tree.Model()->IndexOf(action), true);
    }
}

void ActionTreePanel::Clear()
{
    m_tree.SetScript(nullptr);
}

void ActionTreePanel::FollowController(const std::function<void()> &change)
{
    // The rollback restores the previous value, not false, also when change throws. A SelectNode
    // called within change therefore leaves the flag set for the rest of it.
    const QScopedValueRollback<bool> following(m_following, true);
    change();
}

void ActionTreePanel::ReadColumnWidths(const DesignerSettings &settings)
{
    QHeaderView *header = vstActions->header();
    // Sections are addressed by the model's column number, so the order in which the columns are
    // displayed does not matter.
    for (int column = 0; column < ActionTreeModel::ColumnCount; ++column)
        header->resizeSection(column, settings.ColumnWidth(column, header->sectionSize(column)));
}

void ActionTreePanel::SelectNode(TJuxScriptAction *action)
{
    const QScopedValueRollback<bool> following(m_following, true);
    const QModelIndex index = m_tree.Model()->IndexOf(action);
    if (index.isValid()) {
        vstActions->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Scrolling to a node inside closed ones opens them, which the expanded handler then
        // stores.
        vstActions->scrollTo(index);
    } else {
        // No action, or one outside the shown script, has no index; clear drops the current index
        // along with the selection.
        vstActions->selectionModel()->clear();
    }
}

void ActionTreePanel::ExpandNode(TJuxScriptAction *action, bool withSubtree)
{
    if (!action) {
        vstActions->expandAll();
        return;
    }
    const QModelIndex index = m_tree.Model()->IndexOf(action);
    if (withSubtree)
        vstActions->expandRecursively(index);
    else
        vstActions->expand(index);
}
