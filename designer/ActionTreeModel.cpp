/*
 * Presents a script's nested action lists as a Qt item model without keeping a copy of them. An
 * index carries the action's pointer, and an invalid index stands for the script itself, so every
 * lookup goes straight to the live lists. Changes to the lists are wrapped in the begin and end
 * calls that keep the views' indexes right. A drag is written as an id and a path of rows,
 * resolved again at the drop, and then handed to the CanDrop and Drop hooks, which decide and do
 * the move.
 */
#include "designer/ActionTreeModel.h"

#include "core/script/TJuxScriptAction.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"
#include "designer/ActionKind.h"
#include "designer/DesignerTexts.h"
#include "designer/TDataModuleDesigner.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>
#include <QSize>

namespace {

const QString ActionMimeType = QStringLiteral("application/x-brimvale-action-node");

// A variable's value as the debugger shows it.
QString hintValue(TJuxtornScript *script, const QString &variable)
{
    try {
        // A failure becomes the text of the hint, so one variable that cannot be read does not
        // cost the hint its other lines.
        const Variant value = script->GetVariableValue(variable, nfaException, true);
        if (value.isNull())
            return QStringLiteral("Null");
        QString text = value.toText();
        // A text of 501 characters becomes 500 and the three dots; one of exactly 500 stays whole.
        if (text.size() > 500)
            text = text.left(500) + QStringLiteral("...");
        return text;
    } catch (const Exception &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
}

} // namespace

ExecuteCellLook ExecuteCellLook::Of(const TJuxScriptAction *action, bool pausedHere)
{
    // Running is asked first, so the result of an earlier run does not show while the action runs
    // again.
    if (action->Running()) {
        if (pausedHere)
            return {QColor(0xFF, 0x00, 0xFF), Qt::black, DesignerTexts::ExecuteBreakpoint};
        return {QColor(0xFF, 0xFF, 0x00), Qt::black, DesignerTexts::ExecuteRunning};
    }
    switch (action->ExecuteResult()) {
    case esSuccess:
        return {QColor(0x00, 0x80, 0x00), Qt::white, DesignerTexts::ExecuteSuccess};
    case esException:
        return {QColor(0xFF, 0x00, 0x00), Qt::white, DesignerTexts::ExecuteError};
    case esNone:
        // White is a real fill that covers the cell, unlike the invalid colours returned at the
        // end, which leave the default painting visible.
        return {Qt::white, {}, {}};
    case esSkipped:
        return {QColor(0xC0, 0xC0, 0xC0), Qt::white, DesignerTexts::ExecuteSkipped};
    case esBreak:
    case esAbort:
        break;
    }
    return {};
}

ActionTreeModel::ActionTreeModel(QObject *parent)
    : QAbstractItemModel(parent)
    , m_shownId(QUuid::createUuid())
{
}

void ActionTreeModel::SetScript(TJuxtornScript *script)
{
    beginResetModel();
    m_script = script;
    // A new id makes drags begun under the previous script name no node here, even when their rows
    // would fit the new one.
    m_shownId = QUuid::createUuid();
    endResetModel();
}

void ActionTreeModel::Rebuild()
{
    // The id stays as it is, so a drag in progress still resolves, by its rows in the lists as
    // they then are.
    beginResetModel();
    endResetModel();
}

TJuxScriptAction *ActionTreeModel::ActionAt(const QModelIndex &index)
{
    // The pointer is taken from the index unchecked, so no index to a freed action may stay in
    // use; DeleteAction orders its steps for this.
    return index.isValid() ? static_cast<TJuxScriptAction *>(index.internalPointer()) : nullptr;
}

TJuxScriptObject *ActionTreeModel::objectAt(const QModelIndex &index) const
{
    // The invalid index is the root. The result is nullptr when no script is shown, which callers
    // have to allow for.
    if (!index.isValid())
        return m_script;
    return ActionAt(index);
}

TJuxScriptObject *ActionTreeModel::ListOf(const TJuxScriptAction *action) const
{
    return action ? action->Parent() : nullptr;
}

QModelIndex ActionTreeModel::indexOfObject(const TJuxScriptObject *object) const
{
    // The reverse of objectAt: the script is no action, so the cast gives nullptr and IndexOf
    // answers the invalid index, which means the root.
    return IndexOf(qobject_cast<const TJuxScriptAction *>(object));
}

QModelIndex ActionTreeModel::IndexOf(const TJuxScriptAction *action, int column) const
{
    // An action that is in no list or belongs to another script gets no index, so callers may pass
    // one without asking first.
    if (!action || !action->Parent() || action->GetProject() != m_script)
        return {};
    const int row = action->Parent()->Actions().indexOf(action);
    if (row < 0)
        return {};
    return createIndex(row, column, const_cast<TJuxScriptAction *>(action));
}

QModelIndex ActionTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    // Children hang under column 0 only, the usual rule for Qt tree models; rowCount keeps to it
    // as well.
    const TJuxScriptObject *object = objectAt(parent);
    if (!object || row < 0 || row >= object->Actions().size() || column < 0
        || column >= ColumnCount || (parent.isValid() && parent.column() != 0))
        return {};
    return createIndex(row, column, object->Actions().at(row));
}

QModelIndex ActionTreeModel::parent(const QModelIndex &child) const
{
    const TJuxScriptAction *action = ActionAt(child);
    return action ? indexOfObject(action->Parent()) : QModelIndex();
}

int ActionTreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    const TJuxScriptObject *object = objectAt(parent);
    return object ? int(object->Actions().size()) : 0;
}

int ActionTreeModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

bool ActionTreeModel::pausedOn(const TJuxScriptAction *action) const
{
    return m_script && action->Running() && m_script->BreakPointAction() == action;
}

QString ActionTreeModel::nameHint(const TJuxScriptAction *action) const
{
    // The comment is the hint in normal use. Only while a running script waits at an action do the
    // values of this action's variables take its place.
    if (!m_script || !m_script->BreakPointAction() || !m_script->Running())
        return action->Comment().join(u'\n');
    QStringList variables;
    const_cast<TJuxScriptAction *>(action)->GetVariables(variables);
    QStringList lines;
    for (const QString &variable : std::as_const(variables))
        lines.append(variable + u'=' + hintValue(m_script, variable));
    return lines.join(u'\n');
}

QVariant ActionTreeModel::data(const QModelIndex &index, int role) const
{
    const TJuxScriptAction *action = ActionAt(index);
    if (!action)
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        if (column == ColName) {
            return action->Description().isEmpty()
                ? action->objectName()
                : action->objectName() + QStringLiteral(" - ") + action->Description();
        }
        if (column == ColExecute)
            return ExecuteCellLook::Of(action, pausedOn(action)).Word;
        return {};
    case Qt::ToolTipRole:
        if (column == ColName) {
            const QString hint = nameHint(action);
            // An invalid variant, not an empty string, tells the view that there is no tooltip.
            return hint.isEmpty() ? QVariant() : QVariant(hint);
        }
        if (column == ColStatus && !action->Errors.isEmpty())
            return action->Errors.join(QStringLiteral("\r\n")).trimmed();
        return {};
    case Qt::DecorationRole:
        if (column == ColName)
            return GetImagesActions().Icon(ActionKind::ImageIndexOf(action));
        return {};
    case Qt::SizeHintRole:
        return QSize(-1, RowHeight);
    case ActionRole:
        // The pointer is stored as QObject*, so a reader has to take it out as that type and cast
        // it down.
        return QVariant::fromValue(static_cast<QObject *>(const_cast<TJuxScriptAction *>(action)));
    case EnabledRole:
        return action->Enabled();
    case HasErrorsRole:
        return !action->Errors.isEmpty();
    case BreakPointRole:
        return action->BreakPoint();
    case PausedRole:
        return pausedOn(action);
    case BookmarksRole:
        return QVariant::fromValue(BookmarksOf ? BookmarksOf(action) : QList<int>());
    case ExecuteFillRole:
        return ExecuteCellLook::Of(action, pausedOn(action)).Fill;
    case ExecuteFontRole:
        return ExecuteCellLook::Of(action, pausedOn(action)).Font;
    default:
        return {};
    }
}

QVariant ActionTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case ColName:
        return DesignerTexts::ColumnName;
    case ColEnabled:
        return DesignerTexts::ColumnEnabled;
    case ColStatus:
        return DesignerTexts::ColumnStatus;
    case ColExecute:
        return DesignerTexts::ColumnExecute;
    default:
        return {};
    }
}

Qt::ItemFlags ActionTreeModel::flags(const QModelIndex &index) const
{
    // The root must accept drops, since a drop between two top-level rows arrives with the invalid
    // index as its parent.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled
        | Qt::ItemIsDropEnabled;
}

// --- Structural changes -------------------------------------------------------

void ActionTreeModel::InsertAction(TJuxScriptObject *parent, int row, TJuxScriptAction *action)
{
    // A row out of range is pulled to the nearest end: in a list of three, row 9 becomes 3 and the
    // action is appended.
    row = qBound(0, row, int(parent->Actions().size()));
    beginInsertRows(indexOfObject(parent), row, row);
    parent->Insert(row, action);
    endInsertRows();
}

void ActionTreeModel::MoveAction(TJuxScriptAction *action, TJuxScriptObject *newParent, int row)
{
    TJuxScriptObject *oldParent = action->Parent();
    const int from = oldParent->Actions().indexOf(action);
    row = qBound(0, row, int(newParent->Actions().size()));
    // Both rows mean the present place: for the action at 2, row 2 is before itself and row 3 just
    // after. beginMoveRows refuses such a move, so without this return it would end in the
    // exception below.
    if (oldParent == newParent && (row == from || row == from + 1))
        return;
    // With the rows in place ruled out, a refusal means that the new parent lies in the moved
    // action's own subtree. Nothing has been changed yet when this throws.
    if (!beginMoveRows(indexOfObject(oldParent), from, from, indexOfObject(newParent), row))
        throw Exception(QStringLiteral("An action cannot move into itself."));
    oldParent->Remove(action);
    // The row was counted with the action still in the list. Moving A in A B C D to row 2 leaves B
    // C D after the removal, so A goes in at 1 and the result is B A C D.
    newParent->Insert(oldParent == newParent && row > from ? row - 1 : row, action);
    endMoveRows();
}

void ActionTreeModel::DeleteAction(TJuxScriptAction *action)
{
    TJuxScriptObject *parent = action->Parent();
    if (parent) {
        const int row = parent->Actions().indexOf(action);
        beginRemoveRows(indexOfObject(parent), row, row);
        parent->Remove(action);
        endRemoveRows();
    }
    // Freed only after endRemoveRows, because the views' indexes hold the bare pointer until then.
    // An action in no list is simply freed.
    delete action;
}

void ActionTreeModel::RefreshAction(const TJuxScriptAction *action)
{
    const QModelIndex first = IndexOf(action, 0);
    if (first.isValid())
        emit dataChanged(first, IndexOf(action, ColumnCount - 1));
}

// --- Dragging -------------------------------------------------------------------

Qt::DropActions ActionTreeModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

Qt::DropActions ActionTreeModel::supportedDragActions() const
{
    return Qt::MoveAction;
}

QStringList ActionTreeModel::mimeTypes() const
{
    return {ActionMimeType};
}

QMimeData *ActionTreeModel::mimeData(const QModelIndexList &indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    // Only the first index counts, so a drag carries one action however many cells are selected.
    const TJuxScriptAction *action = ActionAt(indexes.first());
    if (!action)
        return nullptr;
    auto *data = new QMimeData;
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The id comes first, then one qint32 for each level: the third child of the first top-level
    // action is written as 0, 2. draggedAction reads the same order, so the two must change
    // together.
    stream << m_shownId;
    for (const int row : rowsOf(action))
        stream << qint32(row);
    data->setData(ActionMimeType, bytes);
    return data;
}

QList<int> ActionTreeModel::rowsOf(const TJuxScriptAction *action)
{
    QList<int> rows;
    // Climbs from the action to the top level and puts each row in front, so the list reads from
    // the top down.
    for (; action; action = action->ParentAction())
        rows.prepend(int(action->Parent()->Actions().indexOf(action)));
    return rows;
}

TJuxScriptAction *ActionTreeModel::actionAtRows(const QList<int> &rows) const
{
    const TJuxScriptObject *list = m_script;
    TJuxScriptAction *action = nullptr;
    for (const int row : rows) {
        // Each step is checked, since the lists may have changed since the drag began or the bytes
        // may come from elsewhere. An empty path gives nullptr.
        if (!list || row < 0 || row >= list->Actions().size())
            return nullptr;
        action = list->Actions().at(row);
        list = action;
    }
    return action;
}

TJuxScriptAction *ActionTreeModel::draggedAction(const QMimeData *data) const
{
    if (!data || !data->hasFormat(ActionMimeType) || !m_script)
        return nullptr;
    QDataStream stream(data->data(ActionMimeType));
    QUuid shown;
    stream >> shown;
    // The id is compared before any row is read, as rows mean nothing in another tree.
    if (stream.status() != QDataStream::Ok || shown != m_shownId)
        return nullptr;
    // The rows follow to the end, without a count that data from elsewhere
    // could make huge.
    QList<int> rows;
    while (!stream.atEnd()) {
        qint32 row = -1;
        stream >> row;
        if (stream.status() != QDataStream::Ok)
            return nullptr;
        rows.append(row);
    }
    return actionAtRows(rows);
}

bool ActionTreeModel::dropRequest(const QMimeData *data, int row, const QModelIndex &parent,
                                  TJuxScriptAction *&dragged, TJuxScriptAction *&target,
                                  DropPlace &place) const
{
    dragged = draggedAction(data);
    if (!dragged)
        return false;
    // A dragged action was found, so a script is shown and this list is not nullptr.
    const TJuxScriptObject *list = objectAt(parent);
    // Qt passes -1 for a drop on the node itself. In a list of three, row 1 means above the second
    // action and row 3 below the last. On the empty area the parent is invalid, the target stays
    // nullptr and the request fails.
    if (row < 0) {
        target = ActionAt(parent);
        place = DropOn;
    } else if (row < list->Actions().size()) {
        target = list->Actions().at(row);
        place = DropAbove;
    } else if (!list->Actions().isEmpty()) {
        target = list->Actions().last();
        place = DropBelow;
    } else {
        return false;
    }
    return target != nullptr;
}

bool ActionTreeModel::canDropMimeData(const QMimeData *data, Qt::DropAction action, int row,
                                      int, const QModelIndex &parent) const
{
    TJuxScriptAction *dragged = nullptr;
    TJuxScriptAction *target = nullptr;
    DropPlace place = DropOn;
    // The order matters: the hook must be set before it is called, and dropRequest fills in the
    // three variables that the last call reads.
    return action == Qt::MoveAction && CanDrop && dropRequest(data, row, parent, dragged, target, place)
        && CanDrop(dragged, target, place);
}

bool ActionTreeModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row,
                                   int column, const QModelIndex &parent)
{
    if (!canDropMimeData(data, action, row, column, parent) || !Drop)
        return false;
    TJuxScriptAction *dragged = nullptr;
    TJuxScriptAction *target = nullptr;
    DropPlace place = DropOn;
    // Its answer needs no check, because canDropMimeData has just resolved the same request.
    dropRequest(data, row, parent, dragged, target, place);
    Drop(dragged, target, place);
    // The move is done; the view must not remove the source rows itself.
    return false;
}
