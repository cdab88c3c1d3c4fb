/*
 * Lets the user pick a variable in two steps, on two pages of a stacked widget. The first show
 * collects the groups into Items1 and FillList1 lists those matching the filter; choosing a row
 * makes ShowActionVariables load that group's names into Items2 for FillList2. Keys and mouse
 * releases of both lists and filters arrive in eventFilter, which hands them to the helpers below.
 * Each first-level row carries an index into m_rowActions, so list and index table have to be
 * rebuilt together. The dialog ends with accept(), after which the caller reads the selected row.
 */
#include "designer/TFindActionForm.h"

#include "core/script/TJuxScriptAction.h"
#include "core/script/TJuxtornScript.h"
#include "designer/ActionImageList.h"
#include "designer/ActionKind.h"
#include "designer/ActionRowDelegate.h"
#include "designer/DesignerTexts.h"
#include "designer/TDataModuleDesigner.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

QString TFindActionForm::LastChosenAction;

namespace {

// Item data role holding a row's index into m_rowActions. It must differ from
// ActionRowDelegate::ImageRole, which is set on the same items.
constexpr int ActionRole = Qt::UserRole + 2;

// The actions that offer values, depth first in tree order.
void addValueActions(const TJuxScriptObject *list, QList<TFindActionForm::Item1> &items)
{
    for (TJuxScriptAction *action : list->Actions()) {
        if (!action->objectName().isEmpty() && action->HasVariables())
            items.append({action->objectName(), action});
        // Children are searched even when the action itself was left out, so a named action below
        // an unnamed one is still found.
        addValueActions(action, items);
    }
}

} // namespace

// The delegate is created in the initializer list because createList already needs it. The pages
// are added in a fixed order: index 0 is the first level and index 1 the second, which
// SecondLevelShown and the level switches rely on.
TFindActionForm::TFindActionForm(TJuxtornScript *script, QWidget *owner)
    : QDialog(owner, Qt::Tool)
    , m_script(script)
    , m_delegate(new ActionRowDelegate(GetImagesActions(), this))
{
    setObjectName(QStringLiteral("FindActionForm"));
    setWindowTitle(DesignerTexts::FindActionCaption);
    setSizeGripEnabled(true);
    m_levels = new QStackedWidget(this);
    m_levels->addWidget(createFirstLevel());
    m_levels->addWidget(createSecondLevel());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_levels);
    resize(320, 400);
}

QListWidget *TFindActionForm::createList(const QString &name)
{
    auto *list = new QListWidget;
    list->setObjectName(name);
    list->setItemDelegate(m_delegate);
    list->setUniformItemSizes(false);
    // Key presses reach the list itself while mouse events reach its viewport, so the filter is
    // needed on both.
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);
    return list;
}

QWidget *TFindActionForm::createFirstLevel()
{
    auto *page = new QWidget;
    m_filter1 = new QLineEdit;
    m_filter1->setObjectName(QStringLiteral("eFilter1"));
    m_filter1->installEventFilter(this);
    // textChanged is also emitted for setText, so text that typeIntoFilter puts in refills the
    // list too.
    connect(m_filter1, &QLineEdit::textChanged, this, [this] { FillList1(); });
    m_list1 = createList(QStringLiteral("ListBox1"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_filter1);
    layout->addWidget(m_list1);
    return page;
}

QWidget *TFindActionForm::createSecondLevel()
{
    auto *page = new QWidget;
    m_back = new QToolButton;
    m_back->setObjectName(QStringLiteral("btnBack"));
    m_back->setAutoRaise(true);
    m_back->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    connect(m_back, &QToolButton::clicked, this, [this] { ShowFirstLevel(); });
    m_filter2 = new QLineEdit;
    m_filter2->setObjectName(QStringLiteral("eFilter2"));
    m_filter2->installEventFilter(this);
    connect(m_filter2, &QLineEdit::textChanged, this, [this] { FillList2(); });
    m_list2 = createList(QStringLiteral("ListBox2"));
    auto *row = new QHBoxLayout;
    row->addWidget(m_back);
    row->addWidget(m_filter2);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(row);
    layout->addWidget(m_list2);
    return page;
}

// Has to be called before the first show, since showEvent centres the dialog unless m_placed is
// set.
void TFindActionForm::PlaceAt(const QPoint &topLeft)
{
    m_placed = true;
    move(topLeft);
}

bool TFindActionForm::SecondLevelShown() const
{
    return m_levels->currentIndex() == 1;
}

QString TFindActionForm::SelectedVariable() const
{
    if (UseOnlyListBox1)
        return SelectedItem1();
    const QListWidgetItem *item = m_list2->currentItem();
    // A current item is not necessarily a selected one, so both are checked; without a selection
    // the result is empty.
    return item && item->isSelected() ? item->text() : QString();
}

QString TFindActionForm::SelectedItem1() const
{
    const QListWidgetItem *item = m_list1->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void TFindActionForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Position and contents are prepared on the first show only; showing the dialog again keeps
    // its state.
    if (m_shown)
        return;
    m_shown = true;
    if (!m_placed && parentWidget()) {
        const QRect owner = parentWidget()->window()->frameGeometry();
        // Puts the two centres on top of each other: with the owner's centre at (500, 400) and a
        // 320 x 400 dialog, whose own centre is (159, 199), the corner goes to (341, 201).
        move(owner.center() - rect().center());
    }
    if (Items1.isEmpty())
        fillItems1();
    FillList1();
    // Must follow FillList1, which clears the list. For the same reason the extra rows disappear
    // as soon as the filter text changes.
    insertLastChosen();
    m_filter1->setFocus();
}

// Reduces the script variables to their distinct prefixes in order of first appearance, then adds
// the actions. "Req.Id" and "Req.Name" give one entry "Req"; a name without a dot is its own
// prefix.
void TFindActionForm::fillItems1()
{
    QStringList variables;
    TJuxtornScript::GetScriptVariables(variables);
    QStringList prefixes;
    for (const QString &variable : std::as_const(variables)) {
        const QString prefix = variable.section(u'.', 0, 0);
        if (!prefixes.contains(prefix))
            prefixes.append(prefix);
    }
    for (const QString &prefix : std::as_const(prefixes))
        Items1.append({prefix, nullptr});
    if (m_script)
        addValueActions(m_script, Items1);
}

void TFindActionForm::FillList1()
{
    m_list1->clear();
    // The stored indexes point into this table, so it is emptied along with the rows.
    m_rowActions.clear();
    const QString filter = m_filter1->text();
    for (const Item1 &entry : std::as_const(Items1)) {
        if (!entry.Text.contains(filter, Qt::CaseInsensitive))
            continue;
        auto *item = new QListWidgetItem(entry.Text, m_list1);
        // The index is taken before the append below, so it is the position this row's action will
        // get. An empty filter matches every entry.
        item->setData(ActionRole, int(m_rowActions.size()));
        item->setData(ActionRowDelegate::ImageRole,
                      entry.Action ? ActionKind::ImageIndexOf(entry.Action)
                                   : ActionImageList::NoActionImage);
        m_rowActions.append(entry.Action);
    }
}

// Puts the group chosen last at the top, followed by a separator. Nothing is added when no action
// of that name is found in the script.
void TFindActionForm::insertLastChosen()
{
    TJuxScriptAction *action = m_script && !LastChosenAction.isEmpty()
        ? m_script->ActionByName(LastChosenAction)
        : nullptr;
    if (!action)
        return;
    auto *separator = new QListWidgetItem(ActionRowDelegate::Separator);
    separator->setFlags(Qt::NoItemFlags);
    m_list1->insertItem(0, separator);
    auto *item = new QListWidgetItem(LastChosenAction);
    // The row is shown first but its action is appended last: after five filled rows it gets index
    // 5. The indexes of the other rows therefore stay valid although the rows move down.
    item->setData(ActionRole, int(m_rowActions.size()));
    item->setData(ActionRowDelegate::ImageRole, ActionKind::ImageIndexOf(action));
    m_rowActions.append(action);
    m_list1->insertItem(0, item);
}

void TFindActionForm::FillList2()
{
    m_list2->clear();
    const QString filter = m_filter2->text();
    for (const QString &name : std::as_const(Items2)) {
        if (!name.contains(filter, Qt::CaseInsensitive))
            continue;
        auto *item = new QListWidgetItem(name, m_list2);
        item->setData(ActionRowDelegate::ImageRole, ActionImageList::VariableImage);
    }
}

// Returns nullptr for a missing item, for the separator, which has no ActionRole, and for a prefix
// row, whose stored action is null.
TJuxScriptAction *TFindActionForm::actionOf(const QListWidgetItem *item) const
{
    const QVariant row = item ? item->data(ActionRole) : QVariant();
    if (!row.isValid())
        return nullptr;
    return m_rowActions.value(row.toInt());
}

// Opens the second level for the selected first-level row. An action supplies its own names; a row
// without one is a prefix, and the script variables starting with its text are taken.
void TFindActionForm::ShowActionVariables()
{
    const QListWidgetItem *chosen = m_list1->currentItem();
    if (!chosen || !chosen->isSelected())
        return;
    Items2.clear();
    if (TJuxScriptAction *action = actionOf(chosen)) {
        action->GetVariables(Items2);
    } else {
        QStringList variables;
        TJuxtornScript::GetScriptVariables(variables);
        for (const QString &variable : std::as_const(variables)) {
            if (variable.startsWith(chosen->text()))
                Items2.append(variable);
        }
    }
    m_levels->setCurrentIndex(1);
    // The signal is held back so that clearing does not fill the list a second time. The explicit
    // FillList2 is needed anyway, because clearing an already empty box emits nothing.
    m_filter2->blockSignals(true);
    m_filter2->clear();
    m_filter2->blockSignals(false);
    FillList2();
    selectFirstRow(m_list2);
    m_list2->setFocus();
}

// The first filter and its rows are kept, but the selection goes to the top row, not to the group
// that was open.
void TFindActionForm::ShowFirstLevel()
{
    m_levels->setCurrentIndex(0);
    selectFirstRow(m_list1);
    m_list1->setFocus();
}

void TFindActionForm::selectFirstRow(QListWidget *list)
{
    if (list->count() == 0)
        return;
    list->setCurrentRow(0);
    list->scrollToItem(list->item(0));
}

bool TFindActionForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == m_list1 || watched == m_list2)
            return listKey(static_cast<QListWidget *>(watched), key);
        if (watched == m_filter1 || watched == m_filter2)
            return filterKey(static_cast<QLineEdit *>(watched), key);
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (watched == m_list1->viewport())
            list1Released(m_list1->itemAt(mouse->position().toPoint()));
        else if (watched == m_list2->viewport())
            list2Released(m_list2->itemAt(mouse->position().toPoint()));
    }
    // Mouse releases are not consumed, so the list still handles them itself.
    return QDialog::eventFilter(watched, event);
}

// Down moves from the filter box into its list; other keys stay with the box.
bool TFindActionForm::filterKey(QLineEdit *filter, QKeyEvent *key)
{
    if (key->key() != Qt::Key_Down)
        return false;
    QListWidget *list = filter == m_filter1 ? m_list1 : m_list2;
    list->setFocus();
    selectFirstRow(list);
    return true;
}

bool TFindActionForm::listKey(QListWidget *list, QKeyEvent *key)
{
    QLineEdit *filter = list == m_list1 ? m_filter1 : m_filter2;
    const bool rowSelected = list->currentItem() && list->currentItem()->isSelected();
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (rowSelected) {
            if (list == m_list2 || UseOnlyListBox1)
                accept();
            else
                ShowActionVariables();
        }
        // Enter is consumed even without a selected row, so it does not travel on to the dialog.
        return true;
    case Qt::Key_Left:
        if (list == m_list2) {
            ShowFirstLevel();
            return true;
        }
        return false;
    default:
        return typeIntoFilter(key, filter);
    }
}

bool TFindActionForm::typeIntoFilter(QKeyEvent *key, QLineEdit *filter)
{
    if (key->key() == Qt::Key_Backspace) {
        filter->setFocus();
        // chopped() must not be asked for more characters than there are, hence the minimum: "abc"
        // becomes "ab" and an empty text stays empty.
        filter->setText(filter->text().chopped(qMin<qsizetype>(1, filter->text().size())));
        filter->end(false);
        return true;
    }
    const QString text = key->text();
    // Keys without text, such as the arrows, and control characters are left to the list, which
    // keeps its navigation working.
    if (text.isEmpty() || text.at(0).unicode() < 32 || text.at(0).unicode() == 127)
        return false;
    filter->setFocus();
    filter->setText(filter->text() + text);
    filter->end(false);
    return true;
}

void TFindActionForm::list1Released(QListWidgetItem *item)
{
    if (!item || item->text() == ActionRowDelegate::Separator)
        return;
    // ShowActionVariables and SelectedItem1 work on the current row, so the released row is made
    // current first.
    m_list1->setCurrentItem(item);
    if (UseOnlyListBox1)
        accept();
    else
        ShowActionVariables();
}

void TFindActionForm::list2Released(QListWidgetItem *item)
{
    if (!item)
        return;
    m_list2->setCurrentItem(item);
    // The first list was not rebuilt while the second level was open, so its selected row is still
    // the group these names came from.
    LastChosenAction = SelectedItem1();
    accept();
}
