#pragma once

#include "connections/frames/TConnectionFrame.h"

class QLineEdit;
class QToolButton;

// The settings frame of the DBF folder kind: under "Definition" the folder
// box "&Database:" with a "..." button that opens the folder picker.
class TConnectionDBFFrame : public TConnectionFrame
{
    Q_OBJECT

public:
    explicit TConnectionDBFFrame(TConnection *Connection, QWidget *parent = nullptr);

    // "Database": the folder box.
    QVariant ControlValue(const QString &Setting) const override;
    void SetControlValue(const QString &Setting, const QVariant &Value) override;

    // Opens the folder picker at the box's folder; a chosen folder goes into
    // the box with a trailing delimiter.
    void BrowseFolder();

private:
    QLineEdit *m_database;
    QToolButton *m_browse;
};

// Registers the frame for TConnectionDBF.
void RegisterDBFKindFrame();
