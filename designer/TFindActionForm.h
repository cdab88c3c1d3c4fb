#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QStringList>

class ActionRowDelegate;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QStackedWidget;
class QToolButton;
class TJuxScriptAction;
class TJuxtornScript;

// The designer's picker of variable names. Its first level lists the
// variable groups of the script (the system prefixes, then every named
// action that offers values); choosing one opens the second level with that
// group's variable names. Both levels filter as the user types. A caller
// that needs an action only sets UseOnlyListBox1 and reads the first level.
class TFindActionForm : public QDialog
{
    Q_OBJECT

public:
    struct Item1
    {
        QString Text;
        QPointer<TJuxScriptAction> Action; // none for a prefix
    };

    TFindActionForm(TJuxtornScript *script, QWidget *owner = nullptr);

    // Filled on show when the caller left it empty.
    QList<Item1> Items1;
    QStringList Items2;
    bool UseOnlyListBox1 = false;
    // The group last chosen with the mouse in the second level, for the
    // program's life.
    static QString LastChosenAction;

    // Places the top-left corner instead of centring on the owner.
    void PlaceAt(const QPoint &topLeft);
    // After OK: the second level's selected name, or with UseOnlyListBox1
    // the first level's selected row.
    QString SelectedVariable() const;
    QString SelectedItem1() const;

    QListWidget *ListBox1() const { return m_list1; }
    QListWidget *ListBox2() const { return m_list2; }
    QLineEdit *Filter1() const { return m_filter1; }
    QLineEdit *Filter2() const { return m_filter2; }
    bool SecondLevelShown() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *createFirstLevel();
    QWidget *createSecondLevel();
    QListWidget *createList(const QString &name);
    void fillItems1();
    void FillList1();
    void FillList2();
    void insertLastChosen();
    void ShowActionVariables();
    void ShowFirstLevel();
    // Typing in a list edits its filter box.
    bool typeIntoFilter(QKeyEvent *key, QLineEdit *filter);
    bool listKey(QListWidget *list, QKeyEvent *key);
    bool filterKey(QLineEdit *filter, QKeyEvent *key);
    void list1Released(QListWidgetItem *item);
    void list2Released(QListWidgetItem *item);
    static void selectFirstRow(QListWidget *list);
    TJuxScriptAction *actionOf(const QListWidgetItem *item) const;

    TJuxtornScript *m_script;
    bool m_shown = false;
    bool m_placed = false;
    // The actions the first list's rows name, by the rows' ActionRole.
    QList<QPointer<TJuxScriptAction>> m_rowActions;
    QStackedWidget *m_levels = nullptr;
    QLineEdit *m_filter1 = nullptr;
    QListWidget *m_list1 = nullptr;
    QToolButton *m_back = nullptr;
    QLineEdit *m_filter2 = nullptr;
    QListWidget *m_list2 = nullptr;
    ActionRowDelegate *m_delegate = nullptr;
};
