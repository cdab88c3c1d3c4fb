#include "connections/frames/TConnectionTXTFrame.h"

#include "connections/ConnectionTexts.h"
#include "connections/TConnectionDBF.h"
#include "connections/TConnectionTXT.h"
#include "connections/frames/TConnectionMDBXLSFrame.h"
#include "connections/frames/TTxtImportWizardForm.h"
#include "core/files/StoredPath.h"
#include "core/gui/BrowseForFolder.h"
#include "core/gui/CommandGuard.h"
#include "core/gui/FileDialogs.h"
#include "core/support/Notifier.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPushButton *Button(QWidget *parent, const QString &text, const char *name)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// Whether the file lies directly in the folder: both as canonical paths
// (links and ".." followed), compared exactly, as the file system names
// them.
bool InFolder(const QString &FileName, const QString &Folder)
{
    const QString fileFolder = QFileInfo(FileName).absoluteDir().canonicalPath();
    const QString folder = QDir(Folder).canonicalPath();
    return !folder.isEmpty() && fileFolder == folder;
}

bool SameFolder(const QString &A, const QString &B)
{
    return QDir::cleanPath(StoredPath(A)) == QDir::cleanPath(StoredPath(B));
}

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
    : TConnectionFrame(Connection, parent)
    , m_edited(new TConnectionTXT(this))
    , m_database(new QLineEdit(this))
    , m_browse(new QToolButton(this))
    , m_list(new QListWidget(this))
{
    using namespace ConnectionTexts;
    auto *definition = new QGroupBox(TxtFrameDefinition, this);
    definition->setObjectName(QStringLiteral("gbDefinition"));
    m_database->setParent(definition);
    m_browse->setParent(definition);
    m_list->setParent(definition);
    m_database->setObjectName(QStringLiteral("eDatabase"));
    m_browse->setObjectName(QStringLiteral("bBrowse"));
    m_browse->setText(TxtFrameBrowse);
    m_list->setObjectName(QStringLiteral("lbTables"));
    auto *databaseLabel = new QLabel(TxtFrameDatabase, definition);
    databaseLabel->setBuddy(m_database);
    auto *tablesLabel = new QLabel(LocalTablesLabel, definition);
    tablesLabel->setBuddy(m_list);
    auto *add = Button(definition, ButtonAdd, "bAdd");
    auto *remove = Button(definition, ButtonDelete, "bDelete");
    connect(m_browse, &QToolButton::clicked, this, &TConnectionTXTFrame::BrowseFolder);
    connect(add, &QPushButton::clicked, this, [this] { RunCommand([this] { AddTable(); }); });
    connect(remove, &QPushButton::clicked, this, [this] { RunCommand([this] { DeleteTable(); }); });
    connect(m_database, &QLineEdit::textChanged, this, [this](const QString &Text) { m_edited->SetDatabase(Text); });

    auto *folderLine = new QHBoxLayout;
    folderLine->addWidget(m_database);
    folderLine->addWidget(m_browse);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    auto *grid = new QGridLayout(definition);
    grid->addWidget(databaseLabel, 0, 0, 1, 2);
    grid->addLayout(folderLine, 1, 0, 1, 2);
    grid->addWidget(tablesLabel, 2, 0, 1, 2);
    grid->addWidget(m_list, 3, 0);
    grid->addLayout(buttons, 3, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(definition);

    if (auto *txt = qobject_cast<TConnectionTXT *>(Connection)) {
        m_edited->Assign(txt);
        m_edited->OnModifyString = txt->OnModifyString;
    }
    ConnectionChanged();
}

TConnectionTXTFrame::~TConnectionTXTFrame() = default;

void TConnectionTXTFrame::ConnectionChanged()
{
    const QString database = m_edited->Database();
    m_database->setText(database);
    m_tablesFolder = m_edited->Tables()->count() > 0 ? database : QString();
    RefreshTables();
}

void TConnectionTXTFrame::RefreshTables()
{
    const int selected = m_list->currentRow();
    m_list->clear();
    TTxtTables *tables = m_edited->Tables();
    for (int i = 0; i < tables->count(); ++i)
        m_list->addItem(tables->GetItem(i)->TableName());
    if (m_list->count() > 0)
        m_list->setCurrentRow(qBound(0, selected, m_list->count() - 1));
}

QVariant TConnectionTXTFrame::ControlValue(const QString &Setting) const
{
    if (Setting == QLatin1String("Database"))
        return m_database->text();
    return QVariant();
}

void TConnectionTXTFrame::SetControlValue(const QString &Setting, const QVariant &Value)
{
    if (Setting == QLatin1String("Database"))
        m_database->setText(Value.toString());
}

void TConnectionTXTFrame::BrowseFolder()
{
    QString folder = m_database->text();
    if (BrowseForFolder(ConnectionTexts::TxtSelectFolder, QString(), folder, false))
        m_database->setText(WithTrailingPathDelimiter(folder));
}

// The box writes every change into the copy; once the copy holds tables,
// their folder stays: a table of another folder would not open with them.
void TConnectionTXTFrame::AddTable()
{
    const QString boxFolder = m_edited->ModifyConnectionString(m_database->text());
    if (!m_tablesFolder.isEmpty() && !SameFolder(m_edited->ModifyConnectionString(m_tablesFolder), boxFolder)) {
        ErrorMsg(ConnectionTexts::TxtCannotChangeFolder);
        return;
    }
    const QString folder = StoredPath(boxFolder);
    const QString fileName = CurrentFileDialogs().OpenFileName(
        this, QString(), folder, TConnectionMDBXLSFrame::NameFilter(ConnectionTexts::TxtFileFilter));
    if (fileName.isEmpty())
        return;
    if (!InFolder(fileName, folder)) {
        ErrorMsg(ConnectionTexts::TxtTableOutsideFolder);
        return;
    }
    TTxtImportWizardForm wizard(this);
    wizard.SetFileName(fileName);
    if (wizard.exec() != QDialog::Accepted)
        return;
    AddTableFromWizard(fileName, wizard);
    m_tablesFolder = m_database->text();
    RefreshTables();
    m_list->setCurrentRow(m_list->count() - 1);
}

void TConnectionTXTFrame::AddTableFromWizard(const QString &FileName, const TTxtImportWizardForm &Wizard)
{
    TTxtTable *table = m_edited->Tables()->Add();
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
    for (const TTxtWizard::TTxtColumn &column : Wizard.Columns())
        table->Fields()->Add(column.Name, FieldType(column.DataType), quint16(std::clamp(column.Width, 0, 65535)));
}

void TConnectionTXTFrame::DeleteTable()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_edited->Tables()->count())
        return;
    if (!YesNoMsg(ConnectionTexts::TxtDeleteSelectedTable))
        return;
    m_edited->Tables()->remove(row);
    if (m_edited->Tables()->count() == 0)
        m_tablesFolder.clear();
    RefreshTables();
}

void RegisterTXTKindFrame()
{
    RegisterConnectionFrame<TConnectionTXT, TConnectionTXTFrame>();
}
