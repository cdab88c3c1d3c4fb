#pragma once

#include "designer/editors/TDetailsEditFrame.h"

#include <functional>

class CodeEditor;
class DataSetGrid;
class QComboBox;
class QVBoxLayout;
class TableNameCombo;
class TConnection;
class TqzValueListEditor;

// The common ground of the database and mobile-app editors: the drop-down
// list of the script's databases on "Details" (bound to Database by hand,
// since a name the script lost must load as no selection), pages of their
// own holding a value-list grid or the read-only data grid, and the
// connection of the chosen database for the design-time work, which runs on
// the user-interface thread.
class DbEditFrame : public TDetailsEditFrame
{
    Q_OBJECT

public:
    explicit DbEditFrame(QWidget *parent = nullptr);

    QComboBox *eDatabase = nullptr;

protected:
    EditorBindings Bindings() const override;
    void LoadFromAction() override;
    void SaveToAction() override;

    // While the hooks fill the controls, change handlers must not start
    // connection work of their own.
    bool Loading() const { return m_loading; }

    // The section "Database" with its list, on "Details".
    void AddDatabaseList();
    // A page of its own after the ones before it, with a section heading
    // (none when empty); its controls go into the layout returned.
    QVBoxLayout *AddListPage(const QString &name, const QString &caption, const QString &heading);
    // A name/value grid in a layout, bound to a list property; with popup
    // its in-place editors get the shared editor popup.
    TqzValueListEditor *AddValueList(QVBoxLayout *layout, const QString &name, const QString &keyTitle,
                                     const QString &valueTitle, const QString &property, bool popup = true);
    // A row of the binding table for a control placed by the editor itself.
    void AddBinding(const EditorBinding &binding) { m_ownRows.append(binding); }

    // The table box eTableName in the current section: its list holds the
    // tables of the chosen database (names quoted or not), filled when the
    // database changes or when it is opened empty.
    TableNameCombo *AddTableNameList(bool editable, bool withQuote);
    // Refills the list; a failure is shown as "Cannot get tables, error ..."
    // and leaves it empty, the name shown staying.
    void FillTableList(TableNameCombo *list, bool withQuote);

    // The SQL box eSQL in the current section, bound to SQL: SQL
    // highlighting, the editor popup and the completion of table and field
    // names over the chosen database's connection.
    CodeEditor *AddSqlBox();
    // Rebuilds the parameter rows from the statement's parameters (the SQL
    // expanded first), keeping the values of those that remain. A failure
    // shows "Error ... getting params.", keeps the rows as they were and
    // ends by the silent abort.
    void RefreshParameterRows(TqzValueListEditor *rows, const CodeEditor *sql);
    // Runs work when the page becomes the active one, as a user command.
    void OnPageShown(QWidget *page, std::function<void()> work);

    // The page "Data" with its read-only grid (DBGridEh1).
    DataSetGrid *AddDataPage(QVBoxLayout **layout = nullptr);
    void ShowDataPage();

    // The connection of the database chosen in eDatabase, opened.
    TConnection *Connection() const;
    void ShowErrors(const QString &text);

    virtual void eDatabaseChange() {}

private:
    EditorBindings m_ownRows;
    bool m_loading = false;
    // Set once the action's values are in the controls.
    bool m_loaded = false;
};
