/*
 * Keeps a tree of nodes, groups under an unseen root and triggers under the groups, in step with
 * the trigger file object and serves it to the views. An index carries the address of its node,
 * and NodeOf and IndexOf turn one into the other. An edit finds its node and rows first, announces
 * them to Qt, changes the file object and the nodes between the begin and end calls, and emits
 * changed() last. A drag travels as text made of two addresses and ends in MoveTrigger. The run
 * counts live in the nodes alone, so Build drops them.
 */
#include "console/TriggerTreeModel.h"

#include "console/ConsoleTexts.h"
#include "console/TriggerImages.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"
#include "platform/streaming/ComponentText.h"
#include "server/TJuxtornServerFile.h"
#include "server/TJuxtornTrigger.h"
#include "server/TJuxtornTriggerGroup.h"

#include <QColor>
#include <QMimeData>

#include <algorithm>

// A group node has group set, a trigger node has trigger set and the root has neither; the code
// tells the kinds apart by which pointer is null.
struct TriggerTreeModel::Node
{
    // Null in the root. A plain back pointer will do because the parent owns its children;
    // MoveTrigger has to set it anew when a node changes groups.
    Node *parent = nullptr;
    TJuxtornTriggerGroup *group = nullptr;     // group nodes
    std::shared_ptr<TJuxtornTrigger> trigger; // trigger nodes
    QString version;
    QString status; // the run counts
    // Held by pointer so that a node keeps its address when this vector grows or shifts: the
    // indexes given to Qt point at it.
    std::vector<std::unique_ptr<Node>> children;

    // Searched for on each call, so no stored row can go stale after an insert or a removal. Not
    // for the root, which has no parent to ask; -1 while the node is outside its parent's list.
    int row() const
    {
        const auto &siblings = parent->children;
        for (size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i].get() == this)
                return int(i);
        }
        return -1;
    }
};

namespace {

// A disabled trigger's text.
const QColor DisabledText(192, 192, 192);

// The script's Version, "?" when the file cannot be read. Property errors
// of the script are not shown here: the tree only wants the version.
QString ScriptVersion(const QString &ScriptFileName)
{
    // The handler outlasts this block, so a failed read is caught here and the reset after it is
    // still reached.
    setReadErrorHandler([](const QString &) {});
    QString version;
    try {
        TJuxtornScript scratch;
        scratch.FileName = ScriptFileName;
        scratch.LoadFromFileReadOnly();
        version = scratch.Version;
    } catch (const std::exception &) {
        version = ConsoleTexts::UnknownVersion;
    }
    setReadErrorHandler({});
    return version;
}

} // namespace

// ServerFile is kept but not owned, and has to outlive the model.
TriggerTreeModel::TriggerTreeModel(TJuxtornServerFile *ServerFile, QObject *parent)
    : QAbstractItemModel(parent)
    , m_serverFile(ServerFile)
    , m_root(std::make_unique<Node>())
{
    Build();
}

// Defined here because the unique_ptr to Node needs the complete type to delete it, and the header
// only declares Node.
TriggerTreeModel::~TriggerTreeModel() = default;

// Makes a fresh tree inside a model reset: indexes taken earlier are void, the run counts come
// back blank and the script file of each trigger is read again.
void TriggerTreeModel::Build()
{
    beginResetModel();
    m_root = std::make_unique<Node>();
    for (TJuxtornTriggerGroup *group : m_serverFile->Groups()) {
        auto groupNode = std::make_unique<Node>();
        groupNode->parent = m_root.get();
        groupNode->group = group;
        for (const auto &trigger : group->Triggers())
            groupNode->children.push_back(MakeTriggerNode(groupNode.get(), trigger));
        m_root->children.push_back(std::move(groupNode));
    }
    endResetModel();
}

// The caller puts the node into the children of groupNode; until then it has a parent but no row.
// The version is read from the file here, so that data() can answer repaints from memory.
std::unique_ptr<TriggerTreeModel::Node> TriggerTreeModel::MakeTriggerNode(
    Node *groupNode, const std::shared_ptr<TJuxtornTrigger> &Trigger) const
{
    auto node = std::make_unique<Node>();
    node->parent = groupNode;
    node->trigger = Trigger;
    node->version = ScriptVersion(Trigger->ScriptFileName());
    return node;
}

TriggerTreeModel::Node *TriggerTreeModel::NodeOf(const QModelIndex &index) const
{
    // An invalid index stands for the root, which lets index() and rowCount() treat the top level
    // like any other.
    return index.isValid() ? static_cast<Node *>(index.internalPointer()) : m_root.get();
}

QModelIndex TriggerTreeModel::IndexOf(const Node *node, int column) const
{
    // The root maps back to an invalid index, as Qt expects for the parent of top-level rows. This
    // also keeps row() from being called on it.
    if (!node || node == m_root.get())
        return {};
    return createIndex(node->row(), column, const_cast<Node *>(node));
}

TriggerTreeModel::Node *TriggerTreeModel::FindGroupNode(const TJuxtornTriggerGroup *Group) const
{
    for (const auto &groupNode : m_root->children) {
        if (groupNode->group == Group)
            return groupNode.get();
    }
    return nullptr;
}

// Compares addresses, not names, and does not follow Trigger itself.
TriggerTreeModel::Node *TriggerTreeModel::FindTriggerNode(const TJuxtornTrigger *Trigger) const
{
    for (const auto &groupNode : m_root->children) {
        for (const auto &node : groupNode->children) {
            if (node->trigger.get() == Trigger)
                return node.get();
        }
    }
    return nullptr;
}

// Null for a group node as well as for an invalid index.
TJuxtornTrigger *TriggerTreeModel::TriggerAt(const QModelIndex &index) const
{
    return index.isValid() ? NodeOf(index)->trigger.get() : nullptr;
}

// Null for a trigger node, which DropTargetOf relies on to refuse a drop onto a trigger.
TJuxtornTriggerGroup *TriggerTreeModel::GroupAt(const QModelIndex &index) const
{
    return index.isValid() ? NodeOf(index)->group : nullptr;
}

QModelIndex TriggerTreeModel::IndexOfTrigger(const TJuxtornTrigger *Trigger) const
{
    return IndexOf(FindTriggerNode(Trigger));
}

QModelIndex TriggerTreeModel::IndexOfGroup(const TJuxtornTriggerGroup *Group) const
{
    return IndexOf(FindGroupNode(Group));
}

QList<QModelIndex> TriggerTreeModel::NodesInOrder() const
{
    QList<QModelIndex> nodes;
    for (const auto &groupNode : m_root->children) {
        nodes += IndexOf(groupNode.get());
        for (const auto &node : groupNode->children)
            nodes += IndexOf(node.get());
    }
    return nodes;
}

// Groups are left out, so a position here is not one in NodesInOrder: one group with two triggers
// gives two names but three nodes.
QStringList TriggerTreeModel::TriggerNames() const
{
    QStringList names;
    for (const auto &groupNode : m_root->children) {
        for (const auto &node : groupNode->children)
            names += node->trigger->Name();
    }
    return names;
}

void TriggerTreeModel::SetStatus(const QString &TriggerName, const QString &Status)
{
    for (const auto &groupNode : m_root->children) {
        for (const auto &node : groupNode->children) {
            // The scan goes on after a hit, so triggers that share the name all get the text. A
            // text that is already shown sends no signal.
            if (node->trigger->Name() != TriggerName || node->status == Status)
                continue;
            node->status = Status;
            const QModelIndex cell = IndexOf(node.get(), ColStatus);
            emit dataChanged(cell, cell, {Qt::DisplayRole});
        }
    }
}

void TriggerTreeModel::ClearStatuses()
{
    for (const auto &groupNode : m_root->children) {
        for (const auto &node : groupNode->children) {
            if (node->status.isEmpty())
                continue;
            node->status.clear();
            const QModelIndex cell = IndexOf(node.get(), ColStatus);
            emit dataChanged(cell, cell, {Qt::DisplayRole});
        }
    }
}

// --- Changes ------------------------------------------------------------------

void TriggerTreeModel::AddGroup(TJuxtornTriggerGroup *Group)
{
    const int row = int(m_root->children.size());
    // Qt must hear of the row before the data changes. The node goes in at the end without
    // children; triggers follow through AddTrigger.
    beginInsertRows({}, row, row);
    m_serverFile->Add(Group);
    auto node = std::make_unique<Node>();
    node->parent = m_root.get();
    node->group = Group;
    m_root->children.push_back(std::move(node));
    endInsertRows();
    emit changed();
}

void TriggerTreeModel::AddTrigger(TJuxtornTriggerGroup *Group, const std::shared_ptr<TJuxtornTrigger> &Trigger)
{
    // A group the tree does not hold is left alone, and changed() is not sent.
    Node *groupNode = FindGroupNode(Group);
    if (!groupNode)
        return;
    const int row = int(groupNode->children.size());
    beginInsertRows(IndexOf(groupNode), row, row);
    Group->Add(Trigger);
    groupNode->children.push_back(MakeTriggerNode(groupNode, Trigger));
    endInsertRows();
    emit changed();
}

void TriggerTreeModel::DeleteTrigger(TJuxtornTrigger *Trigger)
{
    Node *node = FindTriggerNode(Trigger);
    if (!node)
        return;
    // Parent and row are taken while the node still exists, as the erase below destroys it.
    Node *groupNode = node->parent;
    const int row = node->row();
    // The node holds the trigger until both are gone.
    const std::shared_ptr<TJuxtornTrigger> keep = node->trigger;
    beginRemoveRows(IndexOf(groupNode), row, row);
    groupNode->group->Remove(Trigger);
    groupNode->children.erase(groupNode->children.begin() + row);
    endRemoveRows();
    emit changed();
}

void TriggerTreeModel::DeleteGroup(TJuxtornTriggerGroup *Group)
{
    Node *groupNode = FindGroupNode(Group);
    if (!groupNode)
        return;
    const int row = groupNode->row();
    beginRemoveRows({}, row, row);
    // Its triggers leave the flat list with it.
    std::vector<std::shared_ptr<TJuxtornTrigger>> triggers = Group->Triggers();
    // Runs over the copy, since Remove takes entries out of the group's own list.
    for (const auto &trigger : triggers)
        Group->Remove(trigger.get());
    m_serverFile->Remove(Group);
    m_root->children.erase(m_root->children.begin() + row);
    endRemoveRows();
    // Deleted last, when no node refers to it any more. The caller's pointer dangles from here on,
    // also for slots connected to changed().
    delete Group;
    emit changed();
}

bool TriggerTreeModel::MoveGroup(TJuxtornTriggerGroup *Group, int Step)
{
    Node *groupNode = FindGroupNode(Group);
    if (!groupNode)
        return false;
    const int from = groupNode->row();
    // With three groups and the one at row 1, Step 1 gives to = 2 and tells Qt row 3, while Step
    // -1 gives 0 for both.
    const int to = from + Step;
    if (to < 0 || to >= int(m_root->children.size()))
        return false;
    // Qt names the row before which the moved row lands, counted before the move.
    beginMoveRows({}, from, from, {}, Step > 0 ? to + 1 : to);
    // A swap equals the move announced to Qt only between neighbours, so Step has to be 1 or -1.
    std::swap(m_root->children[size_t(from)], m_root->children[size_t(to)]);
    QList<TJuxtornTriggerGroup *> order;
    for (const auto &node : m_root->children)
        order += node->group;
    // Taking all groups out and adding them back in node order gives the file object the new
    // order. Remove leaves the group objects alive, so the pointers in order and in the nodes stay
    // good.
    for (TJuxtornTriggerGroup *group : order)
        m_serverFile->Remove(group);
    for (TJuxtornTriggerGroup *group : order)
        m_serverFile->Add(group);
    endMoveRows();
    emit changed();
    return true;
}

// With triggers A, B, C in one group, moving A (from 0) to Before 2 means in front of C. Once A is
// out C sits at 1, so at becomes 1 and the order is B, A, C. In another group nothing shifts, and
// Before is used as it is.
bool TriggerTreeModel::MoveTrigger(TJuxtornTrigger *Trigger, TJuxtornTriggerGroup *Group, int Before)
{
    Node *node = FindTriggerNode(Trigger);
    Node *targetNode = FindGroupNode(Group);
    if (!node || !targetNode)
        return false;
    Node *sourceNode = node->parent;
    const int from = node->row();
    Before = std::clamp(Before, 0, int(targetNode->children.size()));
    // In front of itself and in front of its follower both mean no move: for row 1 these are
    // Before 1 and 2. Qt's beginMoveRows refuses them too.
    if (sourceNode == targetNode && (Before == from || Before == from + 1))
        return false;
    if (!beginMoveRows(IndexOf(sourceNode), from, from, IndexOf(targetNode), Before))
        return false;
    std::unique_ptr<Node> moved = std::move(sourceNode->children[size_t(from)]);
    sourceNode->children.erase(sourceNode->children.begin() + from);
    // Counted without the moved trigger from here on.
    const int at = (sourceNode == targetNode && from < Before) ? Before - 1 : Before;
    const std::shared_ptr<TJuxtornTrigger> trigger = moved->trigger;
    sourceNode->group->Remove(trigger.get());
    Group->Insert(at, trigger);
    // The same node moves over with its address, version and run counts, so the script is not read
    // again. parent() would still name the old group without this line.
    moved->parent = targetNode;
    targetNode->children.insert(targetNode->children.begin() + at, std::move(moved));
    endMoveRows();
    emit changed();
    return true;
}

void TriggerTreeModel::TriggerChanged(TJuxtornTrigger *Trigger)
{
    Node *node = FindTriggerNode(Trigger);
    if (!node)
        return;
    // Read again because the trigger may now name another script. The signal spans all columns,
    // the run counts between name and version included.
    node->version = ScriptVersion(Trigger->ScriptFileName());
    emit dataChanged(IndexOf(node, ColName), IndexOf(node, ColVersion));
}

void TriggerTreeModel::GroupChanged(TJuxtornTriggerGroup *Group)
{
    if (Node *node = FindGroupNode(Group))
        emit dataChanged(IndexOf(node, ColName), IndexOf(node, ColVersion));
}

// --- QAbstractItemModel ---------------------------------------------------------

QModelIndex TriggerTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    const Node *parentNode = NodeOf(parent);
    if (row < 0 || row >= int(parentNode->children.size()) || column < 0 || column >= ColumnCount)
        return {};
    return createIndex(row, column, parentNode->children[size_t(row)].get());
}

QModelIndex TriggerTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    return IndexOf(NodeOf(child)->parent);
}

int TriggerTreeModel::rowCount(const QModelIndex &parent) const
{
    // By Qt's convention for trees only the first column has children.
    if (parent.column() > 0)
        return 0;
    return int(NodeOf(parent)->children.size());
}

int TriggerTreeModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

QVariant TriggerTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Node *node = NodeOf(index);
    const TJuxtornTrigger *trigger = node->trigger.get();
    // No trigger means a group node, which fills the name column and leaves the other two empty.
    if (!trigger) {
        if (index.column() != ColName)
            return {};
        if (role == Qt::DisplayRole)
            return node->group->Name();
        if (role == Qt::DecorationRole)
            return TriggerImages::Image(TriggerImages::Group);
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == ColName) {
            return trigger->Description.isEmpty()
                ? trigger->Name()
                : trigger->Name() + ConsoleTexts::NameDescriptionSeparator + trigger->Description;
        }
        if (index.column() == ColVersion)
            return node->version;
        if (index.column() == ColStatus)
            return node->status;
        return {};
    case Qt::DecorationRole:
        if (index.column() == ColName)
            return TriggerImages::Image(trigger->GetImageIndex());
        // The text itself marks the failed read, so ScriptVersion and this test must use the same
        // constant. TriggerTreeDelegate then draws the warning in place of the text.
        if (index.column() == ColVersion && node->version == ConsoleTexts::UnknownVersion)
            return TriggerImages::Warning();
        return {};
    case Qt::ForegroundRole:
        return trigger->Enabled() ? QVariant() : QVariant(DisabledText);
    case Qt::ToolTipRole:
        return trigger->GetInformation();
    case Qt::TextAlignmentRole:
        return index.column() == ColVersion ? QVariant(Qt::AlignCenter) : QVariant();
    default:
        return {};
    }
}

QVariant TriggerTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::TextAlignmentRole && section == ColVersion)
        return Qt::AlignCenter;
    if (role != Qt::DisplayRole)
        return {};
    // In the order of the Column enum, since value() picks by section number; a section outside
    // the list gives an empty string.
    static const QStringList headers{ConsoleTexts::ColumnName, ConsoleTexts::ColumnStatus,
                                     ConsoleTexts::ColumnVersion};
    return headers.value(section);
}

Qt::ItemFlags TriggerTreeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Triggers are dragged; groups take drops on them, triggers above or
    // below them (which the view offers on the group's children).
    if (NodeOf(index)->trigger)
        result |= Qt::ItemIsDragEnabled;
    else
        result |= Qt::ItemIsDropEnabled;
    return result;
}

Qt::DropActions TriggerTreeModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

QStringList TriggerTreeModel::mimeTypes() const
{
    return {MimeType};
}

// The drag names this model and the trigger; a drop checks both against
// the nodes before it touches anything.
QMimeData *TriggerTreeModel::mimeData(const QModelIndexList &indexes) const
{
    // The first index decides, and a group there gives null, so no drag starts.
    const TJuxtornTrigger *trigger = indexes.isEmpty() ? nullptr : TriggerAt(indexes.first());
    if (!trigger)
        return nullptr;
    auto *data = new QMimeData;
    // Two decimal numbers with a space between: a model at 4096 and a trigger at 8192 give "4096
    // 8192", which DraggedTrigger splits again.
    const QByteArray identity = QByteArray::number(quintptr(this)) + ' ' + QByteArray::number(quintptr(trigger));
    data->setData(MimeType, identity);
    return data;
}

TJuxtornTrigger *TriggerTreeModel::DraggedTrigger(const QMimeData *data) const
{
    if (!data || !data->hasFormat(MimeType))
        return nullptr;
    const QList<QByteArray> parts = data->data(MimeType).split(' ');
    if (parts.size() != 2 || parts[0].toULongLong() != quintptr(this))
        return nullptr;
    // Compared with the triggers of the nodes and not turned into a pointer, so a result other
    // than null is a trigger the tree holds now.
    const quintptr wanted = parts[1].toULongLong();
    for (const auto &groupNode : m_root->children) {
        for (const auto &node : groupNode->children) {
            if (quintptr(node->trigger.get()) == wanted)
                return node->trigger.get();
        }
    }
    return nullptr;
}

// On a group node (row -1 under a group): the end of that group, when the
// trigger is in another one. Between the triggers of a group (row r under
// the group): before the trigger at r, that is above it or below the one
// before it. Anywhere else: no drop.
TriggerTreeModel::DropTarget TriggerTreeModel::DropTargetOf(TJuxtornTrigger *Trigger, int row,
                                                            const QModelIndex &parent) const
{
    TJuxtornTriggerGroup *group = GroupAt(parent);
    if (!Trigger || !group)
        return {};
    if (row < 0) {
        if (Trigger->Group() == group)
            return {};
        return {group, int(group->Triggers().size())};
    }
    // The row may be the trigger's own place; MoveTrigger turns that down.
    return {group, row};
}

bool TriggerTreeModel::canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int,
                                       const QModelIndex &parent) const
{
    return action == Qt::MoveAction && DropTargetOf(DraggedTrigger(data), row, parent).group;
}

bool TriggerTreeModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                    const QModelIndex &parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    TJuxtornTrigger *trigger = DraggedTrigger(data);
    // Worked out again because canDropMimeData only answers yes or no.
    const DropTarget target = DropTargetOf(trigger, row, parent);
    MoveTrigger(trigger, target.group, target.before);
    // The move is done here: the view must not remove the dragged row.
    return false;
}
