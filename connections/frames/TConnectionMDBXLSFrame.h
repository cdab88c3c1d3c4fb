#pragma once

#include "connections/frames/TConnectionFrame.h"

class QCheckBox;
class QLineEdit;
class QToolButton;

// The settings frame of the Excel and Access files kind: the file-name box
// "Filename" with a "..." button that opens the file dialog, and the check
// box "Read only (does not lock Excel file)".
class TConnectionMDBXLSFrame : public TConnectionFrame
{
    Q_OBJECT

public:
    explicit TConnectionMDBXLSFrame(TConnection *Connection, QWidget *parent = nullptr);

    // "FileName": the box; "ReadOnly": the check box.
    QVariant ControlValue(const QString &Setting) const override;
    void SetControlValue(const QString &Setting, const QVariant &Value) override;

    // Opens the file dialog at the box's file; a chosen file goes into the
    // box.
    void BrowseFile();

    // The kind's "description (patterns)|patterns" filter as a name filter
    // of the file dialog.
    static QString NameFilter(const QString &Filter);

private:
    QLineEdit *m_fileName;
    QToolButton *m_browse;
    QCheckBox *m_readOnly;
};

// Registers the frame for TConnectionMDBXLS.
void RegisterMDBXLSKindFrame();
