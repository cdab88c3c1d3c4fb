#pragma once

#include "connections/IXmlTablesFrame.h"
#include "connections/frames/TFolderTablesFrame.h"

class TXmlImportWizardForm;

// The settings frame of the XML-file kind: the folder box "&Database
// name:" with its "..." folder picker, the list "Tables:" and the buttons
// "&Add" (a file of the folder, defined in the XML import wizard) and
// "&Delete". The frame works on its own copy of the connection, made when
// the frame is made and again by GetValues, and given back whole by
// SetValues.
class TConnectionXMLFrame : public TFolderTablesFrame, public IXmlTablesFrame
{
    Q_OBJECT

public:
    explicit TConnectionXMLFrame(TConnection *Connection, QWidget *parent = nullptr);
    ~TConnectionXMLFrame() override;

    TConnectionXML *EditedConnection() override { return m_edited; }
    void ConnectionChanged() override;

    void AddTable() override;
    void DeleteTable() override;

private:
    void RefreshTables();
    void AddTableFromWizard(const QString &FileName, const TXmlImportWizardForm &Wizard);

    TConnectionXML *m_edited;
};

// Registers the frame of the XML-file kind.
void RegisterXMLKindFrame();
