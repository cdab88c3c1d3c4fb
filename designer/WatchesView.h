#pragma once

#include <QTreeWidget>

#include <functional>
#include <memory>

class QMenu;
class TJuxtornScript;
class TLocalTableMenuItem;
class TWatchValueForm;

// The Watches tab: one node per watch of the script, its value while the
// script runs. Its popup adds, deletes and copies watches; a double-click
// shows a watch's whole value.
class WatchesView : public QTreeWidget
{
    Q_OBJECT

public:
    static constexpr int LongestName = 255;

    explicit WatchesView(QWidget *parent = nullptr);
    ~WatchesView() override;

    // The open script, and what to do after the watches changed (the
    // script is marked changed by the view).
    std::function<TJuxtornScript *()> Script;
    std::function<void()> OnChanged;
    // Asks the user for a variable name; empty for none.
    std::function<QString()> ChooseVariable;

    void ShowWatches(const QStringList &watches);
    // Recomputes the Value column.
    void Refresh();

    void AddWatch();
    void DeleteWatch();
    // The selected watch's value on the clipboard; raises when it cannot be
    // evaluated.
    void CopyValue();
    // The selected watch's value in the "Watch value" window (modal).
    void ShowValue();
    TWatchValueForm *ValueForm() const { return m_valueForm; }

    // Refills the "Local tables" submenu: one item per table of each
    // database of the script whose connection keeps local tables.
    void FillLocalTablesMenu(QMenu &menu);
    // Shows the item's table (modal), opening its database's connection
    // when it is closed; a database the script lacks raises.
    void OpenLocalTable(const TLocalTableMenuItem &item);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showPopup(const QPoint &position);
    QString selectedValueText() const;

    TWatchValueForm *m_valueForm = nullptr;
};
