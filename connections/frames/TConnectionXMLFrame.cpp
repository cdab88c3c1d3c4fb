#include "connections/frames/TConnectionXMLFrame.h"

#include "connections/ConnectionTexts.h"
#include "connections/TConnectionDBF.h"
#include "connections/TConnectionXML.h"
#include "connections/frames/TConnectionMDBXLSFrame.h"
#include "connections/frames/TXmlImportWizardForm.h"
#include "core/files/StoredPath.h"
#include "core/gui/BrowseForFolder.h"
#include "core/gui/CommandGuard.h"
#include "core/gui/FileDialogs.h"
#include "core/support/Notifier.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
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
// (links and "..", followed), compared exactly, as the file system names
// them.
bool InFolder(const QString &FileName, const QString &Folder)
{
    const QString fileFolder = QFileInfo(FileName).absoluteDir().canonicalPath();
    const QString folder = QDir(Folder).canonicalPath();
    return !folder.isEmpty() && fileFolder == folder;
}

} // namespace

TConnectionXMLFrame::TConnectionXMLFrame(TConnection *Connection, QWidget *parent)
    : TConnectionFrame(Connection, parent)
    , m_edited(new TConnectionXML(this))
    , m_database(new QLineEdit(this))
    , m_browse(new QToolButton(this))
    , m_list(new QListWidget(this))
{
    m_database->setObjectName(QStringLiteral("eDatabase"));
    m_browse->setObjectName(QStringLiteral("bBrowse"));
    m_browse->setText(ConnectionTexts::XmlFrameBrowse);
    m_list->setObjectName(QStringLiteral("lbTables"));
    auto *databaseLabel = new QLabel(ConnectionTexts::XmlFrameDatabaseName, this);
    databaseLabel->setBuddy(m_database);
    auto *tablesLabel = new QLabel(ConnectionTexts::LocalTablesLabel, this);
    tablesLabel->setBuddy(m_list);
    auto *add = Button(this, ConnectionTexts::ButtonAdd, "bAdd");
    auto *remove = Button(this, ConnectionTexts::ButtonDelete, "bDelete");
    connect(m_browse, &QToolButton::clicked, this, &TConnectionXMLFrame::BrowseFolder);
    connect(add, &QPushButton::clicked, this, [this] { RunCommand([this] { AddTable(); }); });
    connect(remove, &QPushButton::clicked, this, [this] { RunCommand([this] { DeleteTable(); }); });

    auto *folderLine = new QHBoxLayout;
    folderLine->addWidget(m_database);
    folderLine->addWidget(m_browse);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(ConnectionTexts::FrameDatabase, this), 0, 0, 1, 2);
    layout->addWidget(databaseLabel, 1, 0, 1, 2);
    layout->addLayout(folderLine, 2, 0, 1, 2);
    layout->addWidget(tablesLabel, 3, 0, 1, 2);
    layout->addWidget(m_list, 4, 0);
    layout->addLayout(buttons, 4, 1);

    if (auto *xml = qobject_cast<TConnectionXML *>(Connection))
        m_edited->Assign(xml);
    ConnectionChanged();
}

TConnectionXMLFrame::~TConnectionXMLFrame() = default;

void TConnectionXMLFrame::ConnectionChanged()
{
    m_database->setText(m_edited->Database());
    RefreshTables();
}

void TConnectionXMLFrame::RefreshTables()
{
    const int selected = m_list->currentRow();
    m_list->clear();
    TXmlTables *tables = m_edited->Tables();
    for (int i = 0; i < tables->count(); ++i)
        m_list->addItem(tables->GetItem(i)->ShortName());
    if (m_list->count() > 0)
        m_list->setCurrentRow(qBound(0, selected, m_list->count() - 1));
}

QVariant TConnectionXMLFrame::ControlValue(const QString &Setting) const
{
    if (Setting == QLatin1String("Database"))
        return m_database->text();
    return QVariant();
}

void TConnectionXMLFrame::SetControlValue(const QString &Setting, const QVariant &Value)
{
    if (Setting == QLatin1String("Database"))
        m_database->setText(Value.toString());
}

void TConnectionXMLFrame::BrowseFolder()
{
    QString folder = m_database->text();
    if (BrowseForFolder(ConnectionTexts::XmlSelectFolder, QString(), folder, false))
        m_database->setText(WithTrailingPathDelimiter(folder));
}

void TConnectionXMLFrame::AddTable()
{
    const QString folder = Connection()->ModifyConnectionString(m_database->text());
    if (m_edited->Database().isEmpty()) {
        m_edited->SetDatabase(folder);
    } else if (m_edited->Database() != folder) {
        ErrorMsg(ConnectionTexts::XmlCannotChangeFolder);
        return;
    }
    const QString fileName = CurrentFileDialogs().OpenFileName(
        this, QString(), StoredPath(folder), TConnectionMDBXLSFrame::NameFilter(ConnectionTexts::XmlFileFilter));
    if (fileName.isEmpty())
        return;
    if (!InFolder(fileName, StoredPath(folder))) {
        ErrorMsg(ConnectionTexts::XmlTableOutsideFolder);
        return;
    }
    TXmlImportWizardForm wizard(this);
    wizard.SetFileName(fileName);
    if (wizard.exec() != QDialog::Accepted)
        return;
    AddTableFromWizard(fileName, wizard);
    RefreshTables();
    m_list->setCurrentRow(m_list->count() - 1);
}

void TConnectionXMLFrame::AddTableFromWizard(const QString &FileName, const TXmlImportWizardForm &Wizard)
{
    const QFileInfo file(FileName);
    TXmlTable *table = m_edited->Tables()->Add();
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
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_edited->Tables()->count())
        return;
    if (!YesNoMsg(ConnectionTexts::XmlDeleteSelectedTable))
        return;
    m_edited->Tables()->remove(row);
    RefreshTables();
}

void RegisterXMLKindFrame()
{
    RegisterConnectionFrame<TConnectionXML, TConnectionXMLFrame>();
}
