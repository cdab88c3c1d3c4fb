/*
 * Edits the tables of an XML-file connection on a private copy, m_edited, which starts as a copy
 * of the connection when that is of the XML kind and empty otherwise. Adding a table settles the
 * folder, asks for a file, runs the wizard and stores its answers as a new table in the copy. The
 * visible list is rebuilt from the copy after each change, so a list row is also a table index.
 */
#include "connections/frames/TConnectionXMLFrame.h"

#include "connections/ConnectionTexts.h"
#include "connections/TConnectionXML.h"
#include "connections/frames/TXmlImportWizardForm.h"
#include "core/files/StoredPath.h"
#include "core/support/Notifier.h"

#include <QFileInfo>
#include <QLineEdit>

TConnectionXMLFrame::TConnectionXMLFrame(TConnection *Connection, QWidget *parent)
    : TFolderTablesFrame(Connection,
                         {QString(), ConnectionTexts::XmlFrameDatabaseName, ConnectionTexts::XmlFrameBrowse,
                          ConnectionTexts::XmlSelectFolder},
                         parent)
    , m_edited(new TConnectionXML(this))
{
    if (auto *xml = qobject_cast<TConnectionXML *>(Connection))
        m_edited->Assign(xml);
    ConnectionChanged();
}

TConnectionXMLFrame::~TConnectionXMLFrame() = default;

void TConnectionXMLFrame::ConnectionChanged()
{
    // This class does not write the box back into the copy as the user types; AddTable is where it
    // takes up the text.
    m_database->setText(m_edited->Database());
    RefreshTables();
}

void TConnectionXMLFrame::RefreshTables()
{
    QStringList names;
    TXmlTables *tables = m_edited->Tables();
    for (int i = 0; i < tables->count(); ++i)
        names.append(tables->GetItem(i)->ShortName());
    ShowTables(names);
}

void TConnectionXMLFrame::AddTable()
{
    // Resolved through the connection itself, not through the copy. A copy without a folder takes
    // this one; otherwise the two texts must match exactly, for all tables share one Database.
    const QString folder = Connection()->ModifyConnectionString(m_database->text());
    if (m_edited->Database().isEmpty()) {
        m_edited->SetDatabase(folder);
    } else if (m_edited->Database() != folder) {
        ErrorMsg(ConnectionTexts::XmlCannotChangeFolder);
        return;
    }
    const QString fileName = ChooseTableFile(StoredPath(folder), ConnectionTexts::XmlFileFilter,
                                             ConnectionTexts::XmlTableOutsideFolder);
    if (fileName.isEmpty())
        return;
    TXmlImportWizardForm wizard(this);
    wizard.SetFileName(fileName);
    // The table is created after the wizard is accepted, so cancelling leaves no half-defined
    // table behind.
    if (wizard.exec() != QDialog::Accepted)
        return;
    AddTableFromWizard(fileName, wizard);
    RefreshTables();
    SelectLastTable();
}

// Copies the wizard's answers into a new table, so nothing depends on the wizard once it closes.
void TConnectionXMLFrame::AddTableFromWizard(const QString &FileName, const TXmlImportWizardForm &Wizard)
{
    const QFileInfo file(FileName);
    TXmlTable *table = m_edited->Tables()->Add();
    // Just the last extension is dropped: "a.b.xml" gives the table name "a.b", while FileName
    // keeps "a.b.xml" without its folder.
    table->TableName = file.completeBaseName();
    table->FileName = file.fileName();
    table->Root = Wizard.GetRoot();
    table->RecordNode = Wizard.GetRecord();
    table->AttributesAsFields = Wizard.AttributesAsFields();
    table->ExpandNodeAsFields = Wizard.ExpandNodeAsFields();
    const XmlFormatSettings &formats = Wizard.Formats();
    table->ThousandSeparator = formats.ThousandSeparator;
    table->DecimalSeparator = formats.DecimalSeparator;
    table->DateFormat = formats.DateFormat;
    table->EmptyDate = formats.EmptyDate;
    table->TimeFormat = formats.TimeFormat;
    table->EmptyTime = formats.EmptyTime;
    table->DateTimeFormat = formats.DateTimeFormat;
    table->EmptyDateTime = formats.EmptyDateTime;
    table->BoolTrue = formats.BoolTrue;
    table->BoolFalse = formats.BoolFalse;
    for (const TXmlImportWizardForm::Column &column : Wizard.Columns())
        table->Fields()->Add(column.Name, column.DataType, column.Size);
}

void TConnectionXMLFrame::DeleteTable()
{
    // A negative row means there is nothing to delete, so the copy and the list stay as they are.
    const int row = ConfirmedRow(m_edited->Tables()->count(), ConnectionTexts::XmlDeleteSelectedTable);
    if (row < 0)
        return;
    m_edited->Tables()->remove(row);
    RefreshTables();
}

void RegisterXMLKindFrame()
{
    RegisterConnectionFrame<TConnectionXML, TConnectionXMLFrame>();
}
