#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;

// Composes an ODBC connection string from what unixODBC knows: choosing a
// data source writes "DSN=name", choosing a driver "DRIVER={name};" into
// the editable box, where the user completes it.
class TOdbcSourceForm : public QDialog
{
    Q_OBJECT

public:
    explicit TOdbcSourceForm(const QString &ConnectionString, QWidget *parent = nullptr);

    QString ConnectionString() const;

    // Shows the dialog for a connection string; answers the composed one,
    // or the given one when the dialog is cancelled.
    static QString Compose(const QString &ConnectionString, QWidget *parent);

private:
    QListWidget *m_sources;
    QListWidget *m_drivers;
    QLineEdit *m_string;
};
