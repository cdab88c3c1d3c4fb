/*
 * Edits the script's options and its design-time request on two tab pages. The form neither loads
 * nor stores by itself: Fill copies the script's values into the widgets, OK only checks the two
 * numbers and closes, and Apply writes everything back, so the caller has to call Fill before
 * showing the form and Apply after it was accepted. The debug port is the exception among the
 * values, as it lives in the settings file and not in the script.
 */
#include "designer/TJuxscriptOptionsForm.h"

#include "core/files/IniUtils.h"
#include "core/gui/CommandGuard.h"
#include "core/script/TJuxtornScript.h"
#include "core/script/TRequest.h"
#include "core/support/Notifier.h"
#include "designer/AppendingStringGrid.h"
#include "designer/DesignerTexts.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The object name lets the widget be looked up with findChild.
QLineEdit *namedEdit(const char *name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QCheckBox *namedCheck(const char *name, const QString &caption, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// The box's text as an integer; anything else focuses the box and stops
// with the conversion error.
int checkedInteger(QLineEdit *box)
{
    bool ok = false;
    // Surrounding spaces are allowed, so " 30 " gives 30. Empty text, letters and numbers beyond
    // the range of int, such as 3000000000, fail.
    const int value = box->text().trimmed().toInt(&ok);
    if (!ok) {
        box->setFocus();
        box->selectAll();
        // The message quotes the text as typed, before trimming.
        AbortMsg(DesignerTexts::NotValidInteger.arg(box->text()));
    }
    return value;
}

} // namespace

TJuxscriptOptionsForm::TJuxscriptOptionsForm(TJuxtornScript *Script, const QString &SettingsFile,
                                             QWidget *parent)
    : QDialog(parent)
    , m_script(Script)
    , m_settingsFile(SettingsFile)
{
    setWindowTitle(DesignerTexts::OptionsCaption);
    pages = new QTabWidget(this);
    pages->addTab(createOptionsPage(), DesignerTexts::PageOptions);
    pages->addTab(createRequestPage(), DesignerTexts::PageDesignTimeRequest);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { RunCommand([this] { OkClick(); }); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(buttons);
    resize(460, 420);
}

QWidget *TJuxscriptOptionsForm::createOptionsPage()
{
    auto *page = new QWidget(this);
    eHttpTimeout = namedEdit("eHttpTimeout", page);
    eDaysToKeepLog = namedEdit("eDaysToKeepLog", page);
    ePassword = namedEdit("ePassword", page);
    // This only masks the display; text() still returns the real characters, which Apply stores.
    ePassword->setEchoMode(QLineEdit::Password);
    eDebugPort = namedEdit("eDebugPort", page);
    eVersion = namedEdit("eVersion", page);
    cbLog = namedCheck("cbLog", DesignerTexts::CheckLogActions, page);
    cbMockup = namedCheck("cbMockup", DesignerTexts::CheckMockup, page);
    cbLogTimes = namedCheck("cbLogTimes", DesignerTexts::CheckLogTimes, page);
    auto *form = new QFormLayout(page);
    form->addRow(DesignerTexts::LabelHttpTimeout, eHttpTimeout);
    form->addRow(DesignerTexts::LabelDaysToKeepLog, eDaysToKeepLog);
    form->addRow(DesignerTexts::LabelFilePassword, ePassword);
    form->addRow(DesignerTexts::LabelDebugPort, eDebugPort);
    form->addRow(DesignerTexts::LabelVersion, eVersion);
    form->addRow(cbLog);
    form->addRow(cbMockup);
    form->addRow(cbLogTimes);
    return page;
}

QWidget *TJuxscriptOptionsForm::createRequestPage()
{
    auto *page = new QWidget(this);
    eType = new QComboBox(page);
    eType->setObjectName(QStringLiteral("eType"));
    eType->addItems(DesignerTexts::RequestTypes);
    eDatabaseId = namedEdit("eDatabaseId", page);
    eSearchPhrase = namedEdit("eSearchPhrase", page);
    eSearchColumn = namedEdit("eSearchColumn", page);
    eSearchScript = new QPlainTextEdit(page);
    eSearchScript->setObjectName(QStringLiteral("eSearchScript"));
    eSearchScript->setLineWrapMode(QPlainTextEdit::NoWrap);
    eSearchScript->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    eSearchScript->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    eColumns = new AppendingStringGrid({DesignerTexts::ColumnName, DesignerTexts::ColumnValue}, page);
    eColumns->setObjectName(QStringLiteral("eColumns"));
    // Without this policy the grid would not emit customContextMenuRequested.
    eColumns->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(eColumns, &QWidget::customContextMenuRequested, this,
            &TJuxscriptOptionsForm::showColumnsPopup);
    auto *form = new QFormLayout(page);
    form->addRow(DesignerTexts::LabelRequestType, eType);
    form->addRow(DesignerTexts::LabelDatabaseId, eDatabaseId);
    form->addRow(DesignerTexts::LabelSearchPhrase, eSearchPhrase);
    form->addRow(DesignerTexts::LabelSearchColumn, eSearchColumn);
    form->addRow(DesignerTexts::LabelSearchScript, eSearchScript);
    form->addRow(eColumns);
    return page;
}

void TJuxscriptOptionsForm::showColumnsPopup(const QPoint &position)
{
    QMenu menu(this);
    connect(menu.addAction(DesignerTexts::MenuPasteFromDesigner), &QAction::triggered, this,
            [this] { RunCommand([this] { PasteFromDesigner(); }); });
    // The position is relative to the grid's viewport, not to the whole grid with its headers, so
    // the viewport has to map it. exec() blocks until the menu closes, which is why the menu can
    // live on the stack.
    menu.exec(eColumns->viewport()->mapToGlobal(position));
}

void TJuxscriptOptionsForm::Fill()
{
    // The box shows thousands of the stored unit: 30000 appears as 30, and Apply multiplies it
    // back.
    eHttpTimeout->setText(QString::number(m_script->HttpTimeout / 1000));
    eDaysToKeepLog->setText(QString::number(m_script->DaysToKeepLog));
    ePassword->setText(m_script->FilePassword);
    eDebugPort->setText(IniReadString(m_settingsFile, DesignerTexts::SectionSettings,
                                      DesignerTexts::KeyDebugPort, DesignerTexts::DefaultDebugPort));
    eVersion->setText(m_script->Version);
    cbLog->setChecked(m_script->LogActions());
    cbMockup->setChecked(m_script->Mockup());
    cbLogTimes->setChecked(m_script->LogTimes());

    const TRequest &request = *m_script->DesignTimeRequest();
    // addItems has already made the first type current. Clearing the choice first keeps a request
    // type that matches no entry from being shown as that one.
    eType->setCurrentIndex(-1);
    for (int i = 0; i < eType->count(); ++i) {
        if (eType->itemText(i).compare(request.RequestType, Qt::CaseInsensitive) == 0)
            eType->setCurrentIndex(i);
    }
    eDatabaseId->setText(request.DatabaseId);
    eSearchPhrase->setText(request.SearchPhrase);
    eSearchColumn->setText(request.SearchColumn);
    eSearchScript->setPlainText(request.SearchScript);
    QList<QStringList> rows;
    for (const QString &line : request.Fields) {
        // Only the first equals sign separates name and value, so "a=b=c" becomes "a" and "b=c". A
        // line without one is taken as a name with an empty value.
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            rows.append({line, QString()});
        else
            rows.append({line.left(equals), line.mid(equals + 1)});
    }
    // An empty field list still gets one blank row to type into.
    if (rows.isEmpty())
        rows.append({QString(), QString()});
    eColumns->SetRows(rows);
}

// Stores nothing. accept() is reached only when both numbers convert; otherwise checkedInteger
// stops with the faulty box focused and the dialog stays open.
void TJuxscriptOptionsForm::OkClick()
{
    checkedInteger(eHttpTimeout);
    checkedInteger(eDaysToKeepLog);
    accept();
}

// The reverse of the splitting in Fill: each grid row becomes one "name=value" line. A cell that
// was never created counts as empty text, so a row holding only "Id" gives "Id=".
QStringList TJuxscriptOptionsForm::FieldLines() const
{
    QStringList lines;
    for (int row = 0; row < eColumns->rowCount(); ++row) {
        const QTableWidgetItem *name = eColumns->item(row, 0);
        const QTableWidgetItem *value = eColumns->item(row, 1);
        lines.append((name ? name->text() : QString()) + u'=' + (value ? value->text() : QString()));
    }
    return lines;
}

// Checks the numbers again instead of relying on OkClick, so it can also be called without it.
void TJuxscriptOptionsForm::Apply()
{
    // Both numbers are read before anything changes, so a bad one leaves
    // every setting as it was.
    const int days = checkedInteger(eDaysToKeepLog);
    const int timeout = checkedInteger(eHttpTimeout);
    IniWriteString(m_settingsFile, DesignerTexts::SectionSettings, DesignerTexts::KeyDebugPort,
                   eDebugPort->text());
    m_script->Version = eVersion->text();
    m_script->FilePassword = ePassword->text();
    TRequest &request = *m_script->DesignTimeRequest();
    request.RequestType = eType->currentText();
    request.DatabaseId = eDatabaseId->text();
    request.SearchPhrase = eSearchPhrase->text();
    request.SearchColumn = eSearchColumn->text();
    request.SearchScript = eSearchScript->toPlainText();
    request.Fields = FieldLines();
    m_script->SetLogActions(cbLog->isChecked());
    m_script->SetLogTimes(cbLogTimes->isChecked());
    m_script->DaysToKeepLog = days;
    // Converts back to the stored unit: 30 in the box becomes 30000.
    m_script->HttpTimeout = timeout * 1000;
    m_script->SetMockup(cbMockup->isChecked());
    // Comes after the design-time request has received its new values, and after the last use of
    // the reference to it.
    m_script->FreeRequest();
    m_script->Changed = true;
}

// Replaces the names in the grid with the clipboard's lines, one per row. Only column 0 is
// written, so rows that remain keep their values, while rows beyond the number of lines are
// dropped.
void TJuxscriptOptionsForm::PasteFromDesigner()
{
    QStringList lines = QGuiApplication::clipboard()->text().split(u'\n');
    for (QString &line : lines) {
        // Text with Windows line ends keeps a carriage return after the split, which would
        // otherwise become part of the name.
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    // A final line break leaves an empty last entry: "a\r\nb\r\n" splits into "a", "b" and "", and
    // gives two rows. An empty clipboard gives a single empty entry and so no rows.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    eColumns->setRowCount(int(lines.size()));
    for (int row = 0; row < lines.size(); ++row) {
        // Rows newly made by setRowCount have no items yet, so one is created for them; the grid
        // takes ownership of it.
        if (QTableWidgetItem *name = eColumns->item(row, 0))
            name->setText(lines.at(row));
        else
            eColumns->setItem(row, 0, new QTableWidgetItem(lines.at(row)));
    }
}
