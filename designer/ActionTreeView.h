#pragma once

#include <QTreeView>

class ActionTreeModel;

// The action tree's view: the columns and settings of the designer's tree
// and its own keys (bookmarks and find next); everything else it asks of
// the window through the tree commands and these signals.
class ActionTreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit ActionTreeView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;

signals:
    void toggleBookmarkRequested(int number);
    void gotoBookmarkRequested(int number);
    void findNextRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void applyColumns();
};
