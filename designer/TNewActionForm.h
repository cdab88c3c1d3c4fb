#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
struct TRegisteredJuxScriptAction;

// The "New action" dialog: every registered action kind under its group,
// filtered by text, with the help text of the selected kind. OK needs a
// kind; the caller then reads SelectedAction.
class TNewActionForm : public QDialog
{
    Q_OBJECT

public:
    explicit TNewActionForm(QWidget *parent = nullptr);

    // The selected kind's registry entry; none for a group or no selection.
    const TRegisteredJuxScriptAction *SelectedAction() const;

    QLineEdit *Filter() const { return eFilter; }
    QTreeWidget *Tree() const { return tvActions; }
    QLabel *DescriptionLabel() const { return lblDescription; }

    // Set once the dialog was first filled: later filtering expands groups.
    bool Expand = false;

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FillActionTree();
    QTreeWidgetItem *groupNode(const QString &group, QList<QTreeWidgetItem *> &groups);
    void selectionChanged();
    bool filterKey(int key);
    void selectNode(QTreeWidgetItem *item);

    QLineEdit *eFilter;
    QTreeWidget *tvActions;
    QLabel *lblDescription;
    bool m_shown = false;
};
