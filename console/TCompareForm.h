#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class CompareGridModel;
class QAction;
class QLabel;
class QTableView;
class TDiff;

// Two run logs side by side, aligned line by line by the difference engine
// over the lines' hashes, changed lines coloured by kind, the counts of each
// kind in the status bar, and Ctrl+N / Ctrl+P from change to change. The
// history window fills it (OpenHistory1, OpenHistory2, Compare) and shows
// it modally.
class TCompareForm : public QDialog
{
    Q_OBJECT

public:
    explicit TCompareForm(QWidget *parent = nullptr);
    ~TCompareForm() override;

    void OpenHistory1(const QString &Log);
    void OpenHistory2(const QString &Log);
    // Aligns the two logs; with either log empty they stay listed as they
    // are. Raises the engine's Exception.
    void Compare();

    // Selects the next (previous) change, scrolling it into view.
    void NextChange();
    void PreviousChange();

    CompareGridModel *Model() const { return m_model; }
    QTableView *ResultGrid() const { return m_grid; }
    QAction *Action(const QString &ObjectName) const;
    // The text of status panel 0 (matches) to 3 (deletions).
    QString StatusPanel(int Panel) const;

    // Both off: no control sets them.
    bool IgnoreCase = false;
    bool IgnoreWhiteSpace = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ResetSide(int Side);
    void OpenHistory(int Side, const QString &Log);
    void ClearResult();
    void ShowListing();
    void RunComparison();
    void FitColumns();
    void SelectRow(int Row, bool AtTop);
    static QList<qint32> HashesOf(const QStringList &Lines, bool IgnoreCase, bool IgnoreBlanks);

    TDiff *Diff = nullptr;
    QStringList source1;
    QStringList source2;
    QList<qint32> hashlist1;
    QList<qint32> hashlist2;

    CompareGridModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QLabel *lblFile1 = nullptr;
    QLabel *lblFile2 = nullptr;
    QList<QLabel *> m_panels;
    QAction *acNext = nullptr;
    QAction *acPrevious = nullptr;
};
