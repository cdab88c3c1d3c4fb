/*
 * Edits the tables of a text-file connection on a private copy, m_edited, so the connection passed
 * in is not changed by the work done here. The folder box writes its text into the copy at once,
 * and m_tablesFolder remembers which folder the copy's tables belong to. Adding runs from the
 * folder check through the file choice and the wizard to a new table in the copy. After a change
 * to the tables the visible list is rebuilt from the copy, so list rows and table indexes stay
 * equal.
 */
#include "connections/frames/TConnectionTXTFrame.h"

#include "connections/ConnectionTexts.h"
#include "connections/TConnectionTXT.h"
#include "connections/frames/TTxtImportWizardForm.h"
#include "core/files/StoredPath.h"
#include "core/support/Notifier.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace {

// Compares the cleaned paths as text, so "data/x/.." and "data/" both become "data" and count as
// the same folder. Nothing is looked up on disk here.
bool SameFolder(const QString &A, const QString &B)
{
    return QDir::cleanPath(StoredPath(A)) == QDir::cleanPath(StoredPath(B));
}

// Maps the wizard's column types to the table's field types. Currency has no case of its own and
// is stored as a float; a value outside the list falls back to string.
TTxtDataType FieldType(TxtWizardLayout::TTxtDataType Type)
{
    switch (Type) {
    case TxtWizardLayout::tdtText: return TTxtField::tdtString;
    case TxtWizardLayout::tdtInteger: return TTxtField::tdtInteger;
    case TxtWizardLayout::tdtFloat:
    case TxtWizardLayout::tdtCurrency: return TTxtField::tdtFloat;
    case TxtWizardLayout::tdtBoolean: return TTxtField::tdtBool;
    case TxtWizardLayout::tdtDate: return TTxtField::tdtDate;
    case TxtWizardLayout::tdtTime: return TTxtField::tdtTime;
    case TxtWizardLayout::tdtWideString: return TTxtField::tdtWideString;
    }
    return TTxtField::tdtString;
}

} // namespace

TConnectionTXTFrame::TConnectionTXTFrame(TConnection *Connection, QWidget *parent)
    : TFolderTablesFrame(Connection,
                         {ConnectionTexts::TxtFrameDefinition, ConnectionTexts::TxtFrameDatabase,
                          ConnectionTexts::TxtFrameBrowse, ConnectionTexts::TxtSelectFolder},
                         parent)
    , m_edited(new TConnectionTXT(this))
{
    // Connected before ConnectionChanged runs, so setting the box from code also passes through
    // here and writes the same text back into the copy.
    connect(m_database, &QLineEdit::textChanged, this, [this](const QString &Text) { m_edited->SetDatabase(Text); });
    if (auto *txt = qobject_cast<TConnectionTXT *>(Connection)) {
        m_edited->Assign(txt);
        // AddTable resolves folders through the copy, so the copy needs the connection's own hook
        // as well.
        m_edited->OnModifyString = txt->OnModifyString;
    }
    ConnectionChanged();
}

TConnectionTXTFrame::~TConnectionTXTFrame() = default;

void TConnectionTXTFrame::ConnectionChanged()
{
    const QString database = m_edited->Database();
    m_database->setText(database);
    // The folder counts as fixed just while there are tables; an empty copy leaves the user free
    // to choose another.
    m_tablesFolder = m_edited->Tables()->count() > 0 ? database : QString();
    RefreshTables();
}

void TConnectionTXTFrame::RefreshTables()
{
    QStringList names;
    TTxtTables *tables = m_edited->Tables();
    for (int i = 0; i < tables->count(); ++i)
        names.append(tables->GetItem(i)->TableName());
    ShowTables(names);
}

// The box writes every change into the copy; once the copy holds tables,
// their folder stays: a table of another folder would not open with them.
void TConnectionTXTFrame::AddTable()
{
    // Both folders are compared after ModifyConnectionString, so two different spellings that
    // resolve to one folder are accepted.
    const QString boxFolder = m_edited->ModifyConnectionString(m_database->text());
    if (!m_tablesFolder.isEmpty() && !SameFolder(m_edited->ModifyConnectionString(m_tablesFolder), boxFolder)) {
        ErrorMsg(ConnectionTexts::TxtCannotChangeFolder);
        return;
    }
    const QString fileName = ChooseTableFile(StoredPath(boxFolder), ConnectionTexts::TxtFileFilter,
                                             ConnectionTexts::TxtTableOutsideFolder);
    if (fileName.isEmpty())
        return;
    TTxtImportWizardForm wizard(this);
    wizard.SetFileName(fileName);
    if (wizard.exec() != QDialog::Accepted)
        return;
    AddTableFromWizard(fileName, wizard);
    // Keeps the text as typed, not the resolved folder, because the check above resolves it again
    // on the next call.
    m_tablesFolder = m_database->text();
    RefreshTables();
    SelectLastTable();
}

void TConnectionTXTFrame::AddTableFromWizard(const QString &FileName, const TTxtImportWizardForm &Wizard)
{
    TTxtTable *table = m_edited->Tables()->Add();
    // The table stores the bare file name; the folder is held once, as the copy's Database.
    table->FileName = QFileInfo(FileName).fileName();
    table->FileType = Wizard.Delimited() ? tftDelimiter : tftFixed;
    if (Wizard.Delimited())
        table->Delimiter = Wizard.Delimiter();
    table->Options = Wizard.HasHeader() ? TTxtFileOptions(tfoHeader) : TTxtFileOptions();
    const TxtFormatSettings &settings = Wizard.Settings();
    table->FloatFormat = settings.FloatFormat;
    table->ThousandSeparator = settings.ThousandSeparator;
    table->DecimalSeparator = settings.DecimalSeparator;
    table->DateFormat = settings.DateFormat;
    table->EmptyDate = settings.EmptyDate;
    table->TimeFormat = settings.TimeFormat;
    table->EmptyTime = settings.EmptyTime;
    table->BoolTrue = settings.BoolTrue;
    table->BoolFalse = settings.BoolFalse;
    table->CsvFormat = Wizard.GetCsvFormat();
    table->TrimStrings = settings.TrimStrings;
    // The width is limited before the cast, as quint16 would wrap: 70000 becomes 65535 instead of
    // 4464, and -1 becomes 0.
    for (const TTxtWizard::TTxtColumn &column : Wizard.Columns())
        table->Fields()->Add(column.Name, FieldType(column.DataType), quint16(std::clamp(column.Width, 0, 65535)));
}

void TConnectionTXTFrame::DeleteTable()
{
    // The row is used directly as the table index, which holds because RefreshTables lists the
    // tables in their stored order.
    const int row = ConfirmedRow(m_edited->Tables()->count(), ConnectionTexts::TxtDeleteSelectedTable);
    if (row < 0)
        return;
    m_edited->Tables()->remove(row);
    // With the last table gone no folder is fixed any more, so the next AddTable accepts any
    // folder.
    if (m_edited->Tables()->count() == 0)
        m_tablesFolder.clear();
    RefreshTables();
}

void RegisterTXTKindFrame()
{
    RegisterConnectionFrame<TConnectionTXT, TConnectionTXTFrame>();
}
