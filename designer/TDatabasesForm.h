#pragma once

#include "designer/TMyItemsForm.h"

#include <QIcon>

#include <functional>

class QTreeWidgetItem;
class TDatabaseEditForm;
class TJuxScriptDatabase;
class TJuxtornScript;

// The "Databases" dialog: the script's databases with their connection
// kinds and comments; adding and editing go through the database dialog.
class TDatabasesForm : public TMyItemsForm
{
    Q_OBJECT

public:
    explicit TDatabasesForm(TJuxtornScript *Script, QWidget *parent = nullptr);

    // The picture every row shows.
    void SetDatabaseIcon(const QIcon &icon) { m_icon = icon; }

    // Opens the database dialog before it is shown, so tests can fill it.
    std::function<void(TDatabaseEditForm &)> OnEditFormCreated;

protected:
    void AddItem() override;
    void EditItem() override;
    void DeleteItem(int Index) override;
    void CopyItem() override;
    void FillItems() override;
    void AfterEdit() override;

private:
    void AddRow(const TJuxScriptDatabase &Database);
    static void SetRowTexts(QTreeWidgetItem &row, const TJuxScriptDatabase &Database);
    TJuxScriptDatabase *SelectedDatabase() const;
    bool RunEditForm(TDatabaseEditForm &form);

    TJuxtornScript *m_script;
    QIcon m_icon;
};
