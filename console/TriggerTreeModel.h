#pragma once

#include <QAbstractItemModel>

#include <memory>
#include <vector>

class TJuxtornServerFile;
class TJuxtornTrigger;
class TJuxtornTriggerGroup;

// The console's tree over the trigger file: the groups in group order, under
// each its triggers in order. Columns: the name (with the description), the
// run counts, the script's version as read when the node was made.
//
// Every change of the groups and triggers goes through this model, which
// changes the trigger file object and its nodes together; changed() then
// asks the window to save (or reload) the file. Triggers are dragged only
// within this model, only on a group node or above or below a trigger node.
class TriggerTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Column { ColName, ColStatus, ColVersion, ColumnCount };
    static inline const QString MimeType = QStringLiteral("application/x-brimvale-trigger");

    explicit TriggerTreeModel(TJuxtornServerFile *ServerFile, QObject *parent = nullptr);
    ~TriggerTreeModel() override;

    // Makes the nodes again from the trigger file object.
    void Build();

    TJuxtornTrigger *TriggerAt(const QModelIndex &index) const;
    TJuxtornTriggerGroup *GroupAt(const QModelIndex &index) const;
    QModelIndex IndexOfTrigger(const TJuxtornTrigger *Trigger) const;
    QModelIndex IndexOfGroup(const TJuxtornTriggerGroup *Group) const;
    // The nodes in tree order: each group followed by its triggers.
    QList<QModelIndex> NodesInOrder() const;
    // The names of the triggers in tree order.
    QStringList TriggerNames() const;

    // The run counts shown in the Status column: set on the node of the
    // trigger of that name, when there is one still; all blanked at once.
    void SetStatus(const QString &TriggerName, const QString &Status);
    void ClearStatuses();

    // The changes of the model, each on the trigger file object and on the
    // nodes at once.
    void AddGroup(TJuxtornTriggerGroup *Group);
    void AddTrigger(TJuxtornTriggerGroup *Group, const std::shared_ptr<TJuxtornTrigger> &Trigger);
    void DeleteTrigger(TJuxtornTrigger *Trigger);
    void DeleteGroup(TJuxtornTriggerGroup *Group);
    // Exchanges the group with the next (Step 1) or previous (Step -1) one;
    // false when there is none.
    bool MoveGroup(TJuxtornTriggerGroup *Group, int Step);
    // The one move of a trigger: into Group at position Before of that
    // group's triggers as they are now (its count: at the end). False when
    // the trigger would stay where it is.
    bool MoveTrigger(TJuxtornTrigger *Trigger, TJuxtornTriggerGroup *Group, int Before);
    // The node of a trigger shows its name, description and state again.
    void TriggerChanged(TJuxtornTrigger *Trigger);
    void GroupChanged(TJuxtornTriggerGroup *Group);

    // QAbstractItemModel.
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

signals:
    // The trigger file object changed: save or reload.
    void changed();

private:
    struct Node;
    struct DropTarget
    {
        TJuxtornTriggerGroup *group = nullptr;
        int before = -1;
    };

    Node *NodeOf(const QModelIndex &index) const;
    QModelIndex IndexOf(const Node *node, int column = 0) const;
    Node *FindTriggerNode(const TJuxtornTrigger *Trigger) const;
    Node *FindGroupNode(const TJuxtornTriggerGroup *Group) const;
    std::unique_ptr<Node> MakeTriggerNode(Node *groupNode, const std::shared_ptr<TJuxtornTrigger> &Trigger) const;
    TJuxtornTrigger *DraggedTrigger(const QMimeData *data) const;
    DropTarget DropTargetOf(TJuxtornTrigger *Trigger, int row, const QModelIndex &parent) const;

    TJuxtornServerFile *m_serverFile;
    std::unique_ptr<Node> m_root;
};
