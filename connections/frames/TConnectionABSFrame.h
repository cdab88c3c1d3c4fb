#pragma once

#include "connections/frames/TConnectionFrame.h"

class QCheckBox;
class QLineEdit;

// The settings frame of the embedded database kind: the database file with
// a "..." file dialog, the password and "Save password". With the
// connection's AlwaysSavePassword set, "Save password" is checked and
// hidden.
class TConnectionABSFrame : public TConnectionFrame
{
    Q_OBJECT

public:
    explicit TConnectionABSFrame(TConnection *Connection, QWidget *parent = nullptr);

    // "DatabaseName", "Password" and "SavePassword".
    QVariant ControlValue(const QString &Setting) const override;
    void SetControlValue(const QString &Setting, const QVariant &Value) override;

    void BrowseFile();

private:
    QLineEdit *m_databaseName;
    QLineEdit *m_password;
    QCheckBox *m_savePassword;
    bool m_savePasswordForced;
};

// Registers the frame of the embedded database kind.
void RegisterABSKindFrame();
