#pragma once

#include <QWidget>

#include <functional>

class QCheckBox;
class QJsonArray;
class QTimer;
class QTreeWidget;

// The trigger runs the server has in progress, asked over its HTTP port
// and refreshed every five seconds while auto refresh is on; clicking the
// header "Stop" asks the server to stop the selected run. Frees itself when
// closed.
class TRunningThreadsForm : public QWidget
{
    Q_OBJECT

public:
    // Port gives the server's HTTP port at each request.
    TRunningThreadsForm(QWidget *parent, std::function<int()> Port);

    // Asks the server for its runs and shows them, keeping the selected
    // run selected; a reply with an error keeps the list. Raises when the
    // request fails or the reply is no JSON object.
    void RefreshThreads();
    // Asks the server to stop the selected run and refreshes; without a
    // selection nothing is sent.
    void StopSelected();
    void SetAutoRefresh(bool On);

    QTreeWidget *TreeThreads() const { return m_tree; }
    QTimer *Timer() const { return m_timer; }
    // The id of the selected run, -1 when none is selected.
    int SelectedId() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void TimerTick();
    void FillRows(const QJsonArray &Rows, int Selected);

    std::function<int()> m_port;
    QTreeWidget *m_tree = nullptr;
    QCheckBox *m_autoRefresh = nullptr;
    QTimer *m_timer = nullptr;
    bool m_placed = false;
};
