/*
 * Helps the user put together an ODBC connection string from lists of data sources and drivers. A
 * click in either list replaces the text of the edit box, and that box alone decides the result.
 * Compose wraps the whole run, so its caller needs no form object.
 */
#include "connections/frames/TOdbcSourceForm.h"

#include "connections/ConnectionTexts.h"
#include "connections/OdbcCatalog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

TOdbcSourceForm::TOdbcSourceForm(const QString &ConnectionString, QWidget *parent)
    : QDialog(parent)
    , m_sources(new QListWidget(this))
    , m_drivers(new QListWidget(this))
    , m_string(new QLineEdit(ConnectionString, this))
{
    setWindowTitle(ConnectionTexts::OdbcSourceFormCaption);
    m_sources->setObjectName(QStringLiteral("lbSources"));
    m_drivers->setObjectName(QStringLiteral("lbDrivers"));
    m_string->setObjectName(QStringLiteral("eConnectionString"));
    // Both lists are read once, here; a source added while the dialog is open appears the next
    // time it is opened.
    m_sources->addItems(OdbcDataSources());
    m_drivers->addItems(OdbcDrivers());

    auto *lists = new QGridLayout;
    lists->addWidget(new QLabel(ConnectionTexts::OdbcSourceFormSources, this), 0, 0);
    lists->addWidget(new QLabel(ConnectionTexts::OdbcSourceFormDrivers, this), 0, 1);
    lists->addWidget(m_sources, 1, 0);
    lists->addWidget(m_drivers, 1, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addWidget(new QLabel(ConnectionTexts::OdbcSourceFormString, this));
    layout->addWidget(m_string);
    layout->addWidget(buttons);

    // Moving through the list with the keys leaves the box alone. Clicking an entry again writes
    // its string anew and drops what the user had typed.
    connect(m_sources, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { m_string->setText(OdbcDataSourceString(item->text())); });
    connect(m_drivers, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { m_string->setText(OdbcDriverString(item->text())); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString TOdbcSourceForm::ConnectionString() const
{
    return m_string->text();
}

QString TOdbcSourceForm::Compose(const QString &ConnectionString, QWidget *parent)
{
    TOdbcSourceForm form(ConnectionString, parent);
    // The caller can assign the result without asking how the dialog ended. An empty box confirmed
    // with OK gives an empty string, not the old one.
    return form.exec() == QDialog::Accepted ? form.ConnectionString() : ConnectionString;
}
