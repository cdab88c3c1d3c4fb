#pragma once

#include <QDialog>

class AppendingStringGrid;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class TJuxtornScript;

// The "Options" dialog of a script: its run settings, the file password,
// the designer's debug port and the design-time request the designer runs
// the script with when no app request is present.
class TJuxscriptOptionsForm : public QDialog
{
    Q_OBJECT

public:
    // SettingsFile: the designer's ini, which keeps the debug port.
    TJuxscriptOptionsForm(TJuxtornScript *Script, const QString &SettingsFile,
                          QWidget *parent = nullptr);

    QTabWidget *pages = nullptr;
    QLineEdit *eHttpTimeout = nullptr;
    QLineEdit *eDaysToKeepLog = nullptr;
    QLineEdit *ePassword = nullptr;
    QLineEdit *eDebugPort = nullptr;
    QLineEdit *eVersion = nullptr;
    QCheckBox *cbLog = nullptr;
    QCheckBox *cbMockup = nullptr;
    QCheckBox *cbLogTimes = nullptr;
    QComboBox *eType = nullptr;
    QLineEdit *eDatabaseId = nullptr;
    QLineEdit *eSearchPhrase = nullptr;
    QLineEdit *eSearchColumn = nullptr;
    QPlainTextEdit *eSearchScript = nullptr;
    AppendingStringGrid *eColumns = nullptr;

    // Shows the script's settings.
    void Fill();
    // Refuses a timeout or days text that is not an integer (the box gets
    // the focus, the error is shown, the dialog stays open); else closes it
    // with OK.
    void OkClick();
    // Writes the dialog into the script and the settings file; the script
    // is marked changed and builds its design-time request anew.
    void Apply();
    // The clipboard's lines into the first column, one row each.
    void PasteFromDesigner();
    // The grid's rows as name=value lines, empty rows included.
    QStringList FieldLines() const;

private:
    QWidget *createOptionsPage();
    QWidget *createRequestPage();
    void showColumnsPopup(const QPoint &position);

    TJuxtornScript *m_script;
    QString m_settingsFile;
};
