#pragma once

#include "connections/frames/TConnectionFrame.h"

#include <QHash>
#include <QList>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;

// The settings frame of the database-server kinds: a form of the kind's
// boxes, each bound to the setting it edits (see IConnectionFrame). What
// the boxes mean is the connection's business; the frame only shows them,
// fills the database list from the server when it is opened, offers a
// file dialog for file databases and keeps the sign-in boxes in step with
// the chosen authentication.
class TConnectionUniFrame : public TConnectionFrame
{
    Q_OBJECT

public:
    enum Row {
        rHost,           // "&Host:" Server
        rServer,         // "&Server" Server
        rPort,           // "&Port:" Port
        rDatabaseList,   // "&Database:" a list filled from the server
        rDatabaseFile,   // "&Database:" file box with "..."
        rSQLiteFile,     // the SQLite file box with "..."
        rSchema,         // "Schema:"
        rAuthentication, // "&Authentication:"
        rUserName,       // "&Username:"
        rPassword,       // "&Password:"
        rSavePassword,   // "Save password"
        rForceCreate,    // "Create database file if it does not exists"
    };

    struct Layout
    {
        QList<Row> rows;
        QString defaultPort;
        QString fileFilter;      // for the "..." file dialog
        bool savePasswordForced; // AlwaysSavePassword checks and hides "Save password"
    };

    TConnectionUniFrame(TConnection *Connection, const Layout &layout, QWidget *parent = nullptr);

    QVariant ControlValue(const QString &Setting) const override;
    void SetControlValue(const QString &Setting, const QVariant &Value) override;

    // Fills the database list from the server: stores the frame into the
    // connection, opens it, reads the names and closes it again. An error
    // reaches the user and leaves the list empty.
    void FillDatabaseList();
    void BrowseFile();

private:
    void AddRow(Row row);
    void AddBound(const QString &setting, QLabel *label, QWidget *control);
    void AuthenticationChanged();

    QFormLayout *m_form;
    QString m_fileFilter;
    bool m_savePasswordForced = false;
    QHash<QString, QWidget *> m_controls; // by setting name
    QHash<QString, QLabel *> m_labels;
};

// Registers the settings frames of the six server kinds.
void RegisterServerKindFrames();
