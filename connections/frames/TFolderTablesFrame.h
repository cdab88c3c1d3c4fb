#pragma once

#include "connections/frames/TConnectionFrame.h"

class QLineEdit;
class QListWidget;
class QToolButton;

// What the settings frames of the kinds whose tables are files of one
// folder share (text files, XML files): the folder box with its "..."
// folder picker, the list "Tables:" and the buttons "&Add" and "&Delete",
// which run the kind's own steps under the frame's command guard.
class TFolderTablesFrame : public TConnectionFrame
{
    Q_OBJECT

public:
    // "Database": the folder box.
    QVariant ControlValue(const QString &Setting) const override;
    void SetControlValue(const QString &Setting, const QVariant &Value) override;

    void BrowseFolder();
    virtual void AddTable() = 0;
    virtual void DeleteTable() = 0;

protected:
    struct Captions
    {
        QString Group;         // a group box around everything; empty: none
        QString DatabaseLabel; // the folder box's label
        QString Browse;        // the picker button's text
        QString SelectFolder;  // the picker's caption
    };
    TFolderTablesFrame(TConnection *Connection, const Captions &captions, QWidget *parent);

    // The list shows these names; the selected row stays where it can.
    void ShowTables(const QStringList &Names);
    // The file dialog in the folder; a file chosen outside it is refused
    // with OutsideMessage. Empty when cancelled or refused.
    QString ChooseTableFile(const QString &Folder, const QString &Filter, const QString &OutsideMessage);
    // The selected row, after the user confirmed Question; -1 otherwise.
    int ConfirmedRow(int Count, const QString &Question) const;
    void SelectLastTable();

    QLineEdit *m_database;
    QToolButton *m_browse;
    QListWidget *m_list;

private:
    QString m_selectFolder;
};

// Whether the file lies directly in the folder: both as canonical paths
// (links and ".." followed), compared exactly, as the file system names
// them.
bool FileInFolder(const QString &FileName, const QString &Folder);
