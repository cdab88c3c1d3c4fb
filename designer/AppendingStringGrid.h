#pragma once

#include <QList>
#include <QStringList>
#include <QTableWidget>

// A grid of texts that grows as the user walks past its end: the Down key
// on the last row, or Tab in its last cell, adds an empty row and moves into
// it. Rows() leaves out the empty rows at the end, so walking past the last
// row and back stores nothing.
class AppendingStringGrid : public QTableWidget
{
    Q_OBJECT

public:
    explicit AppendingStringGrid(const QStringList &titles, QWidget *parent = nullptr);

    QList<QStringList> Rows() const;
    void SetRows(const QList<QStringList> &rows);
    void AppendRow();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QStringList rowTexts(int row) const;
};
