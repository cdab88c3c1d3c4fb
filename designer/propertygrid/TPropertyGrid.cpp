/*
 * Shows one tree row for each property editor of the selected objects and lets its value be edited
 * in place. SetSelection has the editors collected and AddRow wraps each in a row that owns it;
 * child rows are made by FillChildren once a parent opens or FindRow passes through it. The
 * delegate draws values through the editor and builds the in-place widget, whose commits, like
 * double-clicks and the edit button, end in Run. Run counts itself in FBusy, so a selection made
 * during a change waits in FPendingSelection until the rows can be rebuilt.
 */
#include "designer/propertygrid/TPropertyGrid.h"

#include "core/support/Exception.h"
#include "core/support/Notifier.h"
#include "designer/formdesign/PropertyEditorRegistry.h"
#include "designer/formdesign/TPropertyEditor.h"
#include "designer/propertygrid/PropertyGridTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>

#include <memory>

namespace T = PropertyGridTexts;

namespace {

constexpr int ValueColumn = 1;

// A row and the editor it shows.
class PropertyRow : public QTreeWidgetItem
{
public:
    explicit PropertyRow(std::unique_ptr<TPropertyEditor> Editor)
        : FEditor(std::move(Editor))
    {
    }

    TPropertyEditor *Editor() const { return FEditor.get(); }
    bool ChildrenMade = false;

private:
    // Owned by the row: clearing the tree deletes the rows and with them their editors, so no
    // editor pointer may be kept past a rebuild.
    std::unique_ptr<TPropertyEditor> FEditor;
};

// The rows of a value list, drawn by the editor.
class ValueListDelegate : public QStyledItemDelegate
{
public:
    ValueListDelegate(const TPropertyEditor *Editor, QObject *Parent)
        : QStyledItemDelegate(Parent)
        , FEditor(Editor)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        // The style draws only background and selection; the text is cleared so it does not show
        // under what the editor draws.
        plain.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter);
        FEditor->ListDrawValue(index.data().toString(), *painter, option.rect,
                               option.state.testFlag(QStyle::State_Selected));
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        int width = size.width();
        int height = size.height();
        FEditor->ListMeasureWidth(index.data().toString(), option.fontMetrics, width);
        FEditor->ListMeasureHeight(index.data().toString(), option.fontMetrics, height);
        return {width, height};
    }

private:
    const TPropertyEditor *FEditor;
};

// The in-place editor of a value: a text box or a drop-down list, and the
// edit button when the editor has a dialog.
class ValueEditor : public QWidget
{
public:
    ValueEditor(TPropertyEditor *Editor, QWidget *Parent)
        : QWidget(Parent)
    {
        const TPropertyAttributes attributes = Editor->GetAttributes();
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        // Either List or Text is made, and the other stays null. paReadOnly makes the list
        // pick-only and the text box closed to typing.
        if (attributes.testFlag(paValueList)) {
            List = new QComboBox(this);
            List->setEditable(!attributes.testFlag(paReadOnly));
            QStringList values = Editor->GetValues();
            if (attributes.testFlag(paSortList))
                values.sort(Qt::CaseInsensitive);
            List->addItems(values);
            List->setItemDelegate(new ValueListDelegate(Editor, List));
            if (List->lineEdit())
                List->lineEdit()->setMaxLength(Editor->GetEditLimit());
            layout->addWidget(List);
            setFocusProxy(List);
        } else {
            Text = new QLineEdit(this);
            Text->setReadOnly(attributes.testFlag(paReadOnly));
            Text->setMaxLength(Editor->GetEditLimit());
            Text->setFrame(false);
            layout->addWidget(Text);
            setFocusProxy(Text);
        }
        if (attributes.testFlag(paDialog)) {
            Button = new QToolButton(this);
            Button->setObjectName(QStringLiteral("EditButton"));
            Button->setText(QStringLiteral("..."));
            layout->addWidget(Button);
        }
    }

    QString Value() const { return List ? List->currentText() : Text->text(); }
    void SetValue(const QString &Value)
    {
        if (List) {
            // An editable list takes any text, listed or not; a pick-only one can show just its
            // own items, so a value missing from it leaves the current item as it was.
            const int index = List->findText(Value);
            if (List->isEditable())
                List->setEditText(Value);
            else if (index >= 0)
                List->setCurrentIndex(index);
        } else {
            Text->setText(Value);
        }
    }

    QComboBox *List = nullptr;
    QLineEdit *Text = nullptr;
    QToolButton *Button = nullptr;
};

class ValueDelegate : public QStyledItemDelegate
{
public:
    explicit ValueDelegate(TPropertyGrid *Grid)
        : QStyledItemDelegate(Grid)
        , FGrid(Grid)
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        QTreeWidgetItem *row = rowOf(index);
        TPropertyEditor *editor = FGrid->EditorOf(row);
        if (index.column() != ValueColumn || !editor)
            return nullptr;
        const TPropertyAttributes attributes = editor->GetAttributes();
        // A read-only value with neither dialog nor list has nothing to operate, so no widget
        // opens. With a dialog it still opens, for the button.
        if (attributes.testFlag(paReadOnly) && !attributes.testFlag(paDialog) && !attributes.testFlag(paValueList))
            return nullptr;
        auto *widget = new ValueEditor(editor, parent);
        widget->setAutoFillBackground(true);
        editor->Activate();
        auto *self = const_cast<ValueDelegate *>(this);
        // The box is closed without a commit before Edit runs, since the change may end in a
        // rebuild that deletes the row the box belongs to.
        if (widget->Button)
            connect(widget->Button, &QToolButton::clicked, FGrid, [self, grid = FGrid, row, widget] {
                emit self->closeEditor(widget);
                grid->EditRow(row);
            });
        // textEdited fires for typing only, not for setText, so a value written back into the box
        // does not start another ApplyValue.
        if (widget->Text && attributes.testFlag(paAutoUpdate))
            connect(widget->Text, &QLineEdit::textEdited, FGrid,
                    [grid = FGrid, row](const QString &text) { grid->ApplyValue(row, text); });
        const auto commit = [self, widget] {
            emit self->commitData(widget);
            emit self->closeEditor(widget);
        };
        // The typing happens in the editor's own box, which the view's key
        // handling does not see.
        if (widget->Text)
            connect(widget->Text, &QLineEdit::returnPressed, widget, commit);
        if (widget->List && widget->List->lineEdit())
            connect(widget->List->lineEdit(), &QLineEdit::returnPressed, widget, commit);
        if (widget->List && !widget->List->isEditable())
            connect(widget->List, &QComboBox::activated, widget, [self, widget] { emit self->commitData(widget); });
        return widget;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (TPropertyEditor *property = FGrid->EditorOf(rowOf(index)))
            static_cast<ValueEditor *>(editor)->SetValue(property->GetVisualValue());
    }

    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        auto *value = static_cast<ValueEditor *>(editor);
        TPropertyEditor *property = FGrid->EditorOf(rowOf(index));
        if (!property || property->GetAttributes().testFlag(paReadOnly))
            return;
        // Unchanged text is not applied, so leaving the box without typing makes no change and no
        // OnValueChanged call.
        if (value->Value() != property->GetVisualValue())
            FGrid->ApplyValue(rowOf(index), value->Value());
    }

    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        editor->setGeometry(option.rect);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        TPropertyEditor *editor = index.column() == ValueColumn ? FGrid->EditorOf(rowOf(index)) : nullptr;
        if (!editor) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        plain.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter);
        // Saved and restored around the editor, also when it throws an Exception, so its pen and
        // other settings do not leak into the next cell.
        painter->save();
        painter->setPen(option.palette.color(option.state.testFlag(QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                          : QPalette::Text));
        try {
            editor->PropDrawValue(*painter, option.rect, option.state.testFlag(QStyle::State_Selected));
        } catch (const Exception &) {
            // An object whose value cannot be read right now draws nothing.
        }
        painter->restore();
    }

private:
    QTreeWidgetItem *rowOf(const QModelIndex &index) const { return FGrid->itemFromIndex(index); }

    TPropertyGrid *FGrid;
};

} // namespace

TPropertyGrid::TPropertyGrid(QWidget *Parent)
    : QTreeWidget(Parent)
{
    setObjectName(QStringLiteral("PropList"));
    setColumnCount(2);
    setHeaderLabels({T::Property, T::Value});
    header()->setSectionResizeMode(0, QHeaderView::Interactive);
    header()->setStretchLastSection(true);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setAlternatingRowColors(false);
    // DoubleClicked is left out of the triggers because a double-click calls Edit; a single click
    // on the value column opens the box through itemClicked below.
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setItemDelegate(new ValueDelegate(this));
    connect(this, &QTreeWidget::itemExpanded, this, &TPropertyGrid::FillChildren);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *row) { EditRow(row); });
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *row, int column) {
        if (column == ValueColumn)
            editItem(row, ValueColumn);
    });
}

TPropertyGrid::~TPropertyGrid()
{
    for (const QMetaObject::Connection &watch : std::as_const(FWatches))
        disconnect(watch);
}

// The cast holds because AddRow is where the items are created, and it makes PropertyRow objects.
TPropertyEditor *TPropertyGrid::EditorOf(const QTreeWidgetItem *Row) const
{
    return Row ? static_cast<const PropertyRow *>(Row)->Editor() : nullptr;
}

void TPropertyGrid::SetSelection(const TDesignerSelectionList &Selection)
{
    // A row's editor at work (an edit that selects another object) must
    // not be freed under it: the rows are rebuilt once it is done.
    if (FBusy > 0) {
        FPendingSelection = Selection;
        return;
    }
    // Open rows are noted before clear deletes them; AddRow reads the notes when the new rows come
    // in.
    RememberOpenRows();
    for (const QMetaObject::Connection &watch : std::as_const(FWatches))
        disconnect(watch);
    FWatches.clear();
    clear();
    // Null entries are skipped. The old connections were dropped above, or objects no longer
    // selected would still empty the grid when they are destroyed.
    for (int i = 0; i < Selection.Count(); ++i)
        if (QObject *object = Selection.Get(i))
            FWatches.append(connect(object, &QObject::destroyed, this, &TPropertyGrid::SelectedObjectGone));
    CollectPropertyEditors(Selection, FFilter, FDesigner,
                           [this](std::unique_ptr<TPropertyEditor> Editor) { AddRow(nullptr, std::move(Editor)); });
}

void TPropertyGrid::SelectedObjectGone()
{
    // The rows' editors must not outlive what they edit.
    for (const QMetaObject::Connection &watch : std::as_const(FWatches))
        disconnect(watch);
    FWatches.clear();
    // One lost object empties the whole grid, not just some of its rows.
    clear();
}

void TPropertyGrid::AddRow(QTreeWidgetItem *Parent, std::unique_ptr<TPropertyEditor> Editor)
{
    const TPropertyAttributes attributes = Editor->GetAttributes();
    auto *row = new PropertyRow(std::move(Editor));
    row->setText(0, row->Editor()->GetName());
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    // The row joins the tree before the spanning and expanding below, as Qt ignores both on an
    // item without a tree, and PathOf needs its parents.
    if (Parent)
        Parent->addChild(row);
    else
        addTopLevelItem(row);
    if (attributes.testFlag(paFullWidthName))
        row->setFirstColumnSpanned(true);
    // The arrow is forced since the row has no children yet.
    if (attributes.testFlag(paSubProperties))
        row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    ShowValue(row);
    // Opening the row emits itemExpanded, so FillChildren runs and adds its children through
    // AddRow, which reopens them in turn by their own paths.
    if (FOpenPaths.contains(PathOf(row)))
        row->setExpanded(true);
}

void TPropertyGrid::FillChildren(QTreeWidgetItem *Row)
{
    auto *row = static_cast<PropertyRow *>(Row);
    if (row->ChildrenMade)
        return;
    // Set before the editor is asked, so a nested call for this row cannot fill it twice.
    row->ChildrenMade = true;
    row->Editor()->GetProperties(
        [this, row](std::unique_ptr<TPropertyEditor> Editor) { AddRow(row, std::move(Editor)); });
    // From here the arrow depends on real children: a row whose editor gave none loses it.
    row->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

void TPropertyGrid::ShowValue(QTreeWidgetItem *Row)
{
    QString text;
    try {
        text = EditorOf(Row)->GetVisualValue();
    } catch (const Exception &) {
        text.clear();
    }
    Row->setText(ValueColumn, text);
}

// Joins the names from the top row down: a Size row under Font gives Font.Size. The result is the
// key of FOpenPaths and the name passed to OnValueChanged.
QString TPropertyGrid::PathOf(const QTreeWidgetItem *Row) const
{
    QString path = Row->text(0);
    for (const QTreeWidgetItem *parent = Row->parent(); parent; parent = parent->parent())
        path = parent->text(0) + u'.' + path;
    return path;
}

// Updates just the paths that have a row now. Paths the present selection lacks stay in the set,
// so they open again when an object with them is selected.
void TPropertyGrid::RememberOpenRows()
{
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        const QString path = PathOf(*it);
        if ((*it)->isExpanded())
            FOpenPaths.insert(path);
        else
            FOpenPaths.remove(path);
    }
}

void TPropertyGrid::RefreshValues()
{
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        ShowValue(*it);
    // The delegate draws from the editor, not from the item text, so a value whose text stays the
    // same still needs a repaint.
    viewport()->update();
}

void TPropertyGrid::CommitPendingEdit()
{
    // Committing goes first, as closing the box discards what was typed. The commit reaches
    // ApplyValue through the delegate's setModelData.
    if (QWidget *editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// For Font.Size the first pass finds Font among the top rows, FillChildren then makes its children
// without opening it, and the second pass looks for Size among them. Names match regardless of
// case, the first hit wins, and one missing name ends the search.
QTreeWidgetItem *TPropertyGrid::FindRow(const QString &Path)
{
    QTreeWidgetItem *found = nullptr;
    for (const QString &name : Path.split(u'.')) {
        if (found)
            FillChildren(found);
        const int count = found ? found->childCount() : topLevelItemCount();
        QTreeWidgetItem *next = nullptr;
        for (int i = 0; i < count && !next; ++i) {
            QTreeWidgetItem *row = found ? found->child(i) : topLevelItem(i);
            if (row->text(0).compare(name, Qt::CaseInsensitive) == 0)
                next = row;
        }
        if (!next)
            return nullptr;
        found = next;
    }
    return found;
}

bool TPropertyGrid::ApplyValue(QTreeWidgetItem *Row, const QString &Value)
{
    TPropertyEditor *editor = EditorOf(Row);
    if (!editor)
        return false;
    return Run(Row, [editor, &Value] { editor->SetValue(Value); });
}

void TPropertyGrid::EditRow(QTreeWidgetItem *Row)
{
    if (TPropertyEditor *editor = EditorOf(Row))
        Run(Row, [editor] { editor->Edit(); });
}

// Returns true only when Change ran to its end. EAbort is a silent cancel, another Exception is
// shown, and both give false.
bool TPropertyGrid::Run(QTreeWidgetItem *Row, const std::function<void()> &Change)
{
    // Taken now, because a rebuild below may delete Row.
    const QString name = PathOf(Row);
    bool done = false;
    ++FBusy;
    try {
        Change();
        done = true;
    } catch (const EAbort &) {
    } catch (const Exception &error) {
        ErrorMsg(error.message());
    }
    --FBusy;
    // Runs can nest: an inner one brings FBusy from 2 back to 1 and leaves the pending selection
    // alone, so the outermost does the rebuild. By then FBusy is 0, and SetSelection works at once
    // instead of storing the selection again.
    if (FBusy == 0 && FPendingSelection) {
        const TDesignerSelectionList pending = *std::exchange(FPendingSelection, std::nullopt);
        SetSelection(pending);
    } else {
        RefreshValues();
    }
    // Called once the rows are up to date again. It gets the saved path, since Row may be gone by
    // now.
    if (done && OnValueChanged)
        OnValueChanged(name);
    return done;
}

