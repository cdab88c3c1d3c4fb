#pragma once

#include <QWidget>

#include <map>

class HistoryQueries;
class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

// The runs of one trigger, newest first, with the log of the selected run:
// filtered by success, limited in number, searched (in the shown log or
// through the runs' logs), exported, deleted, and two runs compared. A
// window of its own that frees itself when closed; its queries go through
// the console's history database.
class TExecutionHistoryForm : public QWidget
{
    Q_OBJECT

public:
    explicit TExecutionHistoryForm(HistoryQueries &History, QWidget *parent = nullptr);
    ~TExecutionHistoryForm() override;

    QString TriggerName;

    QAction *Action(const QString &ObjectName) const;
    QTreeWidget *Executions() const { return listExecutions; }
    QPlainTextEdit *LogMemo() const { return eLog; }

    // Fills the run list again and shows the first run's log.
    void LoadList();
    // The shown run's log in the memo.
    void ShowSelectedLog();
    void DeleteHistory();
    // The two selected runs in the log comparison window, the newer first.
    void Compare();
    // The selected run's log, as shown, to a text file the user chooses.
    void Export();

    void ShowSearch();
    // Closes the search panel and stops a walk through the runs.
    void HideSearch();
    // Enter: from the start of the shown log, or of the first run.
    void SearchFromStart();
    // F3 and the search button: from the end of the shown selection.
    void SearchNext();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateActions();
    QWidget *CreateSearchPanel();
    QList<QTreeWidgetItem *> SelectedInListOrder() const;
    QString DisplayedLogOf(const QTreeWidgetItem *Item);
    int Limit() const;
    // Selects the next match in the memo from position From.
    bool FindInLog(int From);
    // Walks the runs from row Row (its log from From, the next ones from
    // their start) to the first match.
    void SearchRuns(int Row, int From);
    void SelectRun(int Row);

    HistoryQueries &m_history;
    std::map<QString, QAction *> m_actions;
    QComboBox *m_limit = nullptr;
    QTreeWidget *listExecutions = nullptr;
    QPlainTextEdit *eLog = nullptr;
    QWidget *m_searchPanel = nullptr;
    QLineEdit *eSearch = nullptr;
    QCheckBox *m_allHistory = nullptr;
    bool FStopSearch = false;
    bool m_placed = false;
};
