#pragma once

#include <QAbstractItemModel>
#include <QColor>
#include <QList>
#include <QUuid>

#include <functional>

class TJuxScriptAction;
class TJuxScriptObject;
class TJuxtornScript;

// How the Execute column shows an action's state: a fill (invalid: none),
// a font colour (invalid: the view's own) and a word.
struct ExecuteCellLook
{
    QColor Fill;
    QColor Font;
    QString Word;

    static ExecuteCellLook Of(const TJuxScriptAction *action, bool pausedHere);
};

// The action tree as a model over the script's own child lists: a row is an
// action, its children the action's list, so the tree cannot show another
// order than the one that runs and is saved. Every structural change of a
// script shown here goes through the functions below, which change the list
// and tell the views in one step.
class ActionTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    // Columns in creation order; the gutter is shown first.
    enum Column { ColName = 0, ColEnabled, ColStatus, ColExecute, ColGutter, ColumnCount };
    enum Role {
        ActionRole = Qt::UserRole + 1,
        EnabledRole,
        HasErrorsRole,
        BreakPointRole,
        PausedRole, // the run waits on this action
        BookmarksRole, // QList<int> of the bookmarks on this action
        ExecuteFillRole,
        ExecuteFontRole,
    };
    static constexpr int RowHeight = 22;

    explicit ActionTreeModel(QObject *parent = nullptr);

    TJuxtornScript *Script() const { return m_script; }
    // Shows another script (nullptr: nothing).
    void SetScript(TJuxtornScript *script);
    // Forgets the shown rows and reads the script's lists again.
    void Rebuild();

    // The bookmarks of an action, for the gutter.
    std::function<QList<int>(const TJuxScriptAction *)> BookmarksOf;

    QModelIndex IndexOf(const TJuxScriptAction *action, int column = 0) const;
    static TJuxScriptAction *ActionAt(const QModelIndex &index);
    // The list an action is in: its parent action or the script.
    TJuxScriptObject *ListOf(const TJuxScriptAction *action) const;

    // Structural changes: list and views together.
    void InsertAction(TJuxScriptObject *parent, int row, TJuxScriptAction *action);
    // Moves the action to row of newParent's list (row counted in the list
    // as it is before the move).
    void MoveAction(TJuxScriptAction *action, TJuxScriptObject *newParent, int row);
    // Takes the action out of its list and frees it with its nested actions.
    void DeleteAction(TJuxScriptAction *action);
    // Repaints the action's row.
    void RefreshAction(const TJuxScriptAction *action);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Dragging moves an action inside this tree only; the decision and the
    // move belong to whoever sets these hooks (the tree's controller). The
    // drag data names the tree showing this script and the node's rows from
    // the top; a drop resolves them here, so data from anywhere else (another
    // tree, a script shown before, a node that is gone) names no node.
    enum DropPlace { DropOn, DropAbove, DropBelow };
    std::function<bool(TJuxScriptAction *dragged, TJuxScriptAction *target, DropPlace place)> CanDrop;
    std::function<void(TJuxScriptAction *dragged, TJuxScriptAction *target, DropPlace place)> Drop;

    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

private:
    TJuxScriptObject *objectAt(const QModelIndex &index) const;
    QModelIndex indexOfObject(const TJuxScriptObject *object) const;
    bool pausedOn(const TJuxScriptAction *action) const;
    QString nameHint(const TJuxScriptAction *action) const;
    // The dragged action and the drop target of a drop request.
    bool dropRequest(const QMimeData *data, int row, const QModelIndex &parent,
                     TJuxScriptAction *&dragged, TJuxScriptAction *&target, DropPlace &place) const;
    // The node the drag data names in this tree; nullptr for any other data.
    TJuxScriptAction *draggedAction(const QMimeData *data) const;
    // The rows from the top down to the action, and back.
    static QList<int> rowsOf(const TJuxScriptAction *action);
    TJuxScriptAction *actionAtRows(const QList<int> &rows) const;

    TJuxtornScript *m_script = nullptr;
    // Which tree showing which script a drag comes from; new with each
    // script shown.
    QUuid m_shownId;
};
