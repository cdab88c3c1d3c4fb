#pragma once

#include <QStringList>
#include <QTableWidget>

#include <functional>

// How a cell of a TqzStringGrid is edited in place.
enum TEditStyle { esSimple, esEllipsis, esPickList };

// A grid of texts whose title row is the header (every row of the table is
// a data row). Its in-place editor asks the owner for the edit style of the
// column, fills a drop-down list of up to 8 rows through OnGetPickList and
// reports a click on its edit button. With AutoAdd, Down on the last row
// appends a row when that row holds text, and an empty last row goes again
// as soon as the cursor leaves it. Ctrl+Del deletes the current row.
class TqzStringGrid : public QTableWidget
{
    Q_OBJECT
    Q_PROPERTY(bool AutoAdd READ AutoAdd WRITE SetAutoAdd)

public:
    using TGetPickListEvent = std::function<void(TqzStringGrid *Sender, int ACol, QStringList &List)>;
    using TEditButtonClickEvent = std::function<void(TqzStringGrid *Sender)>;
    using TGetEditStyleEvent = std::function<void(TqzStringGrid *Sender, int ACol, TEditStyle &Style)>;

    static constexpr int DropDownRows = 8;

    explicit TqzStringGrid(QWidget *parent = nullptr);

    bool AutoAdd() const { return FAutoAdd; }
    void SetAutoAdd(bool Value) { FAutoAdd = Value; }
    TGetPickListEvent OnGetPickList;
    TEditButtonClickEvent OnEditButtonClick;
    TGetEditStyleEvent OnGetEditStyle;
    // The style of the cells when OnGetEditStyle is not assigned.
    TEditStyle EditStyle = esSimple;

    QString Cell(int ARow, int ACol) const;
    // Does nothing outside the grid.
    void SetCell(int ARow, int ACol, const QString &Text);
    // True when a cell of the row holds text.
    bool RowHasText(int ARow) const;
    // The edit style of a column: OnGetEditStyle's answer, else EditStyle.
    TEditStyle EditStyleOf(int ACol);
    // The entries of the drop-down list of a column.
    QStringList PickList(int ACol);

    // Ctrl+Del: removes the current row, or clears it when it is the only one.
    void DeleteCurrentRow();
    // Appends a row and moves it to Index; the cursor stays on its row.
    void InsertRowAt(int Index);
    void MoveRow(int FromIndex, int ToIndex);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void dropEmptyLastRow();

    bool FAutoAdd = false;
};
