/*
 * Edits the server's settings and its history database in a two-page dialog. Edit drives it:
 * LoadFrom fills the fields from the trigger file object, and after OK SaveTo writes them back and
 * the caller's function stores the file. The connection type decides whether the server fields are
 * shown, loaded and saved; History turns the fields into one settings value that both SaveTo and
 * the connection test use, so the test covers what is on screen and not what was stored.
 */
#include "console/TSettingsForm.h"

#include "console/ConsoleTexts.h"
#include "console/InputChecks.h"
#include "core/gui/CommandGuard.h"
#include "core/support/Exception.h"
#include "core/support/Notifier.h"
#include "platform/printing/CupsPrinters.h"
#include "server/HistorySettings.h"
#include "server/THistoryDatabase.h"
#include "server/TJuxtornServerFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

// The providers of the history besides the default embedded file, as the
// server's history names them.
const QStringList HistoryProviders = {QStringLiteral("SQLite"), QStringLiteral("PostgreSQL"),
                                      QStringLiteral("MySQL")};

} // namespace

TSettingsForm::TSettingsForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TSettingsForm"));
    setWindowTitle(ConsoleTexts::Settings);
    auto *pages = new QTabWidget;
    pages->addTab(CreateSettingsPage(), ConsoleTexts::SettingsPage);
    pages->addTab(CreateHistoryPage(), ConsoleTexts::HistoryDatabasePage);
    auto *buttons = new QDialogButtonBox;
    QPushButton *ok = buttons->addButton(ConsoleTexts::Ok, QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    buttons->addButton(ConsoleTexts::Cancel, QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(buttons);
    // The first entry was added to the connection type before its signal was connected, so the
    // server fields are hidden by this direct call.
    ConnectionTypeChanged();
}

QWidget *TSettingsForm::CreateSettingsPage()
{
    auto *page = new QWidget;
    ePort = new QLineEdit;
    ePort->setObjectName(QStringLiteral("ePort"));
    ePrinter = new QComboBox;
    ePrinter->setObjectName(QStringLiteral("ePrinter"));
    eImagesFolder = new QLineEdit;
    eImagesFolder->setObjectName(QStringLiteral("eImagesFolder"));
    eTriggersHistory = new QCheckBox(ConsoleTexts::TriggersHistory);
    eTriggersHistory->setObjectName(QStringLiteral("eTriggersHistory"));
    auto *form = new QFormLayout(page);
    form->addRow(ConsoleTexts::PortLabel, ePort);
    form->addRow(ConsoleTexts::PrinterLabel, ePrinter);
    form->addRow(ConsoleTexts::ImagesFolderLabel, eImagesFolder);
    form->addRow(eTriggersHistory);
    return page;
}

QWidget *TSettingsForm::CreateHistoryPage()
{
    auto *page = new QWidget;
    eConnectionType = new QComboBox;
    eConnectionType->setObjectName(QStringLiteral("eConnectionType"));
    eConnectionType->addItem(ConsoleTexts::DefaultConnectionType);
    eConnectionType->addItems(HistoryProviders);
    eHost = new QLineEdit;
    eHost->setObjectName(QStringLiteral("eHost"));
    eDatabase = new QComboBox;
    eDatabase->setObjectName(QStringLiteral("eDatabase"));
    // No items are added to this box, so the name is typed; being editable also lets LoadFrom show
    // a name that is not in the list.
    eDatabase->setEditable(true);
    eUserName = new QLineEdit;
    eUserName->setObjectName(QStringLiteral("eUserName"));
    ePassword = new QLineEdit;
    ePassword->setObjectName(QStringLiteral("ePassword"));
    ePassword->setEchoMode(QLineEdit::Password);
    auto *check = new QPushButton(ConsoleTexts::Test);
    check->setObjectName(QStringLiteral("btnCheck"));

    auto *form = new QFormLayout(page);
    form->addRow(ConsoleTexts::ConnectionTypeLabel, eConnectionType);
    const std::pair<QString, QWidget *> serverRows[] = {{ConsoleTexts::HistoryHostLabel, eHost},
                                                        {ConsoleTexts::HistoryDatabaseLabel, eDatabase},
                                                        {ConsoleTexts::HistoryUserNameLabel, eUserName},
                                                        {ConsoleTexts::HistoryPasswordLabel, ePassword}};
    // The labels are made by hand so that they can be hidden together with their fields; both go
    // into m_serverFields.
    for (const auto &[caption, field] : serverRows) {
        auto *label = new QLabel(caption);
        label->setBuddy(field);
        form->addRow(label, field);
        m_serverFields << label << field;
    }
    form->addRow(check);
    connect(eConnectionType, &QComboBox::currentIndexChanged, this, &TSettingsForm::ConnectionTypeChanged);
    connect(check, &QPushButton::clicked, this, [this] { RunCommand([this] { TestDatabase(); }); });
    return page;
}

bool TSettingsForm::IsDefaultConnection() const
{
    // Row 0 is the default entry and -1 means that nothing is chosen; both count as the default.
    return eConnectionType->currentIndex() <= 0;
}

void TSettingsForm::ConnectionTypeChanged()
{
    for (QWidget *field : std::as_const(m_serverFields))
        field->setVisible(!IsDefaultConnection());
}

void TSettingsForm::LoadFrom(const TJuxtornServerFile &File)
{
    ePrinter->clear();
    ePrinter->addItems(ReadInstalledPrinters().Names);
    ePort->setText(QString::number(File.Port()));
    eImagesFolder->setText(File.ImagesFolder());
    // findText gives -1 for a printer that is not in the list, which qMax turns into the first
    // entry. With no printers at all, the box stays empty.
    ePrinter->setCurrentIndex(qMax(0, ePrinter->findText(File.Printer())));
    eTriggersHistory->setChecked(File.TriggersHistory());
    const int provider = HistoryProviders.indexOf(File.HistoryProvider());
    // The default entry sits in front of the providers, so list positions are one higher:
    // PostgreSQL is 1 in HistoryProviders and 2 in the box, and -1 becomes 0.
    eConnectionType->setCurrentIndex(provider + 1); // unknown or empty: the default
    if (provider >= 0) {
        eHost->setText(File.HistoryServer());
        eUserName->setText(File.HistoryUserName());
        ePassword->setText(File.HistoryPassword());
        eDatabase->setCurrentText(File.HistoryDatabase());
    }
    // Setting an index that is already current emits no signal, so the visibility is brought up to
    // date here in any case.
    ConnectionTypeChanged();
}

int TSettingsForm::Port() const
{
    int port = 0;
    // Text that cannot be read as an integer raises here instead of passing on 0 as the port.
    if (!ReadInteger(ePort->text(), &port))
        throw EConvertError(ConsoleTexts::NotAValidInteger.arg(ePort->text()));
    return port;
}

HistorySettings TSettingsForm::History() const
{
    HistorySettings settings;
    // The hidden fields keep their text when the user switches back to the default; returning
    // early keeps it out of the result.
    if (IsDefaultConnection())
        return settings;
    settings.Provider = eConnectionType->currentText();
    settings.Server = eHost->text();
    settings.UserName = eUserName->text();
    settings.Password = ePassword->text();
    settings.Database = eDatabase->currentText();
    return settings;
}

// Port raises on bad input, and as it is called first, File is then left entirely unchanged. With
// the default connection the history values written are those of a default-made HistorySettings,
// which replace a stored server, user name and password.
void TSettingsForm::SaveTo(TJuxtornServerFile &File) const
{
    const int port = Port(); // before anything is written
    File.SetPort(port);
    File.SetImagesFolder(eImagesFolder->text());
    File.SetPrinter(ePrinter->currentText());
    File.SetTriggersHistory(eTriggersHistory->isChecked());
    const HistorySettings history = History();
    File.SetHistoryProvider(history.Provider);
    File.SetHistoryServer(history.Server);
    File.SetHistoryUserName(history.UserName);
    File.SetHistoryPassword(history.Password);
    File.SetHistoryDatabase(history.Database);
}

void TSettingsForm::TestDatabase()
{
    // The database is opened as the server opens it, so a table the server
    // would make is made here too.
    std::unique_ptr<THistoryDatabase> database;
    // Declared outside the try block so that the connection stays open for the query below; only
    // making and opening it is reported as a connection error.
    try {
        database = std::make_unique<THistoryDatabase>(History());
        database->Open();
    } catch (const std::exception &error) {
        ErrorMsg(ConsoleTexts::ErrorConnecting + QString::fromUtf8(error.what()));
        return;
    }
    // Declared after the database, so it is destroyed first on each return, while the connection
    // still exists.
    QSqlQuery query(database->Database());
    // The condition is false for each row, so no data is fetched, yet the result still carries the
    // table's column names for the check below.
    if (!query.exec(QStringLiteral("SELECT * FROM History WHERE 1=0"))) {
        ErrorMsg(ConsoleTexts::NoHistoryTable);
        return;
    }
    const QSqlRecord record = query.record();
    for (const QString &column : ConsoleTexts::HistoryColumns) {
        // Only missing columns are rejected; extra columns in the table do no harm to the test.
        if (record.indexOf(column) < 0) {
            ErrorMsg(ConsoleTexts::BadHistoryTable);
            return;
        }
    }
    InfoMsg(ConsoleTexts::HistoryDatabaseOk);
}

bool TSettingsForm::Edit(QWidget *parent, TJuxtornServerFile &File, const std::function<void()> &SaveOrReload)
{
    TSettingsForm dialog(parent);
    dialog.LoadFrom(File);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Taken before SaveTo overwrites it in File.
    const int oldPort = File.Port();
    dialog.SaveTo(File);
    SaveOrReload();
    // Compares with the field and not with File, because SaveOrReload may have read other values
    // into File. The call cannot raise here, as SaveTo has already converted the same text. With
    // an old port of 8080 and 8081 typed, the result is true.
    return dialog.Port() != oldPort;
}
