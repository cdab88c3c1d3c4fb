#pragma once

#include <QWidget>

#include <functional>

class ActionTreeController;
class ActionTreeView;
class DesignerCommandActions;
class DesignerSettings;
class QCheckBox;
class QLineEdit;
class QMenu;
class QModelIndex;
class TJuxScriptAction;
class TJuxtornScript;

// The action tree's place in the main window: the search bar above the
// tree, the tree's view and its popup menu. The view shows what the
// controller does; what the user asks of the tree goes out as signals,
// which the window answers through the controller.
class ActionTreePanel : public QWidget
{
    Q_OBJECT

public:
    ActionTreePanel(ActionTreeController &tree, const DesignerCommandActions &commands,
                    QWidget *parent = nullptr);

    ActionTreeView *View() const { return vstActions; }
    // Shows the script's tree, its nodes open as the actions were saved.
    void ShowScript(TJuxtornScript *script);
    // Shows no tree (while a script is replaced or read).
    void Clear();
    // Runs a change through the controller: the view follows the selection
    // the controller makes, and the rows it loses on the way select nothing.
    void FollowController(const std::function<void()> &change);
    // Widths are read from the settings, never written back.
    void ReadColumnWidths(const DesignerSettings &settings);
    // The controller's selection and expanding, shown in the view.
    void SelectNode(TJuxScriptAction *action);
    void ExpandNode(TJuxScriptAction *action, bool withSubtree);

    void ShowSearchBar();
    QString SearchText() const;
    bool SearchWhereUsed() const;

signals:
    // The user selected the node of an action.
    void actionChosen(TJuxScriptAction *action);
    void nodeClicked(const QModelIndex &index);
    void findNextRequested();
    void toggleBookmarkRequested(int number);
    void gotoBookmarkRequested(int number);
    void referencesRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createView(const DesignerCommandActions &commands);
    void followExpanding();
    QWidget *createSearchBar();
    void createPopup(const DesignerCommandActions &commands);
    void addBookmarkMenus();
    void nameBookmarks();
    void reportSelection(const QModelIndex &current);

    ActionTreeController &m_tree;
    ActionTreeView *vstActions = nullptr;
    // The view is changed to follow the controller: its selection is no
    // choice of the user.
    bool m_following = false;
    QWidget *pnlSearch = nullptr;
    QLineEdit *edSearch = nullptr;
    QCheckBox *cbWhereUsed = nullptr;
    QMenu *pmTree = nullptr;
    QMenu *miGotoBookmarks = nullptr;
};
