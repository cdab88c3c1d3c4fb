#pragma once

#include "designer/editors/EditorBinding.h"
#include "platform/net/FtpClient.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

// The "Connection" page the FTP editors share: host, port, user name,
// password (masked), passive mode, TLS mode and data-channel protection,
// bound to the FTP actions' properties of those names.
class FtpConnectionPage
{
public:
    explicit FtpConnectionPage(QWidget *page);

    static EditorBindings Bindings();
    // The client's settings from the boxes as they are now: templates not
    // expanded, the port through the integer conversion (raises on a box
    // that holds no whole number).
    FtpOptions OptionsFromControls() const;

    QLineEdit *eHost;
    QLineEdit *ePort;
    QLineEdit *eUsername;
    QLineEdit *ePassword;
    QCheckBox *cbPassive;
    QComboBox *eTls;
    QComboBox *eProtection;
};

// The "..." of a remote field: connects with the page's settings, shows the
// FTP browser and puts its file name into the field on OK. A failure to
// connect raises before anything shows.
void BrowseRemoteInto(const FtpConnectionPage &Connection, QLineEdit *Field, QWidget *parent);
// The "..." of a local field: the file-open dialog ("All Files").
void BrowseLocalInto(QLineEdit *Field, QWidget *parent);

// The copy step of a new FTP action: host, port, user name, password,
// passive mode and TLS settings of another FTP action of the script.
void CopyFtpSettings(class TJuxScriptAction *Action, QWidget *parent);
