#pragma once

#include "connections/frames/TConnectionFrame.h"

class QLineEdit;
class QPushButton;

// The settings frame of the free connection-string kind: the box
// "Connection String" and "De&fine", which composes a string from the
// machine's ODBC data sources and drivers (TOdbcSourceForm) and puts a
// different one into the box.
class TConnectionADOFrame : public TConnectionFrame
{
    Q_OBJECT

public:
    explicit TConnectionADOFrame(TConnection *Connection, QWidget *parent = nullptr);

    // "ConnectionString": the box.
    QVariant ControlValue(const QString &Setting) const override;
    void SetControlValue(const QString &Setting, const QVariant &Value) override;

    void Define();

private:
    QLineEdit *m_connectionString;
    QPushButton *m_define;
};

// Registers the frame for TConnectionADO.
void RegisterADOKindFrame();
