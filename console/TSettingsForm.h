#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TJuxtornServerFile;
struct HistorySettings;

// The server settings the trigger file holds: the HTTP port, the printer,
// the images folder, numbered copies of the trigger file, and where the
// execution history is kept (the providers the server's history takes),
// with a test of a history database before it is chosen.
class TSettingsForm : public QDialog
{
    Q_OBJECT

public:
    explicit TSettingsForm(QWidget *parent = nullptr);

    // Fills the dialog from the file's settings.
    void LoadFrom(const TJuxtornServerFile &File);
    // Writes the dialog's values into the file's settings; a port that is
    // no integer raises EConvertError and changes nothing.
    void SaveTo(TJuxtornServerFile &File) const;
    // The port the dialog holds; raises EConvertError for a text that is
    // no integer.
    int Port() const;

    // The history database the dialog names now.
    HistorySettings History() const;
    // Opens that database and checks its history table; tells the result
    // in a message box (every error ends the test, the dialog stays open).
    void TestDatabase();

    // Runs the dialog over the file: on OK writes the settings, saves them
    // through SaveOrReload, and returns whether the port changed.
    static bool Edit(QWidget *parent, TJuxtornServerFile &File, const std::function<void()> &SaveOrReload);

private:
    QWidget *CreateSettingsPage();
    QWidget *CreateHistoryPage();
    // The server fields show for every provider but the default one.
    void ConnectionTypeChanged();
    bool IsDefaultConnection() const;

    QLineEdit *ePort = nullptr;
    QComboBox *ePrinter = nullptr;
    QLineEdit *eImagesFolder = nullptr;
    QCheckBox *eTriggersHistory = nullptr;
    QComboBox *eConnectionType = nullptr;
    QLineEdit *eHost = nullptr;
    QComboBox *eDatabase = nullptr;
    QLineEdit *eUserName = nullptr;
    QLineEdit *ePassword = nullptr;
    QList<QWidget *> m_serverFields;
};
