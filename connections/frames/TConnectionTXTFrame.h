#pragma once

#include "connections/ITxtTablesFrame.h"
#include "connections/frames/TFolderTablesFrame.h"

class TTxtImportWizardForm;

// The settings frame of the text-file kind: under "Definition" the folder
// box "&Database:" with its "..." folder picker, the list "Tables:" and the
// buttons "&Add" (a file of the folder, described in the text import
// wizard) and "&Delete". The frame works on its own copy of the
// connection, made when the frame is made and again by GetValues, and
// given back whole by SetValues.
class TConnectionTXTFrame : public TFolderTablesFrame, public ITxtTablesFrame
{
    Q_OBJECT

public:
    explicit TConnectionTXTFrame(TConnection *Connection, QWidget *parent = nullptr);
    ~TConnectionTXTFrame() override;

    TConnectionTXT *EditedConnection() override { return m_edited; }
    void ConnectionChanged() override;

    void AddTable() override;
    void DeleteTable() override;

    // Adds the table the wizard describes for the file to the copy.
    void AddTableFromWizard(const QString &FileName, const TTxtImportWizardForm &Wizard);

private:
    void RefreshTables();

    TConnectionTXT *m_edited;
    // The folder of the tables the copy holds; empty without tables.
    QString m_tablesFolder;
};

// Registers the frame of the text-file kind.
void RegisterTXTKindFrame();
