/*
 * Builds the connection controls for FTP editors and turns their contents into client options. The
 * constructor creates named widgets on a page, and Bindings pairs those names with action
 * properties for loading and saving. Browsing a server bypasses the action: OptionsFromControls
 * reads the widgets directly, so unsaved edits count. The free functions fill a line edit from a
 * remote or local file dialog, or copy the same connection properties from another action.
 */
#include "designer/editors/FtpConnectionPage.h"

#include "actions/TFTPAction.h"
#include "actions/TFTPFilesAction.h"
#include "core/gui/FileDialogs.h"
#include "core/support/Exception.h"
#include "designer/editors/EditorTexts.h"
#include "designer/editors/TBrowseFtpForm.h"
#include "designer/editors/TCopyPropertiesForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The object name is what ties the box to its entry in Bindings, so the two strings must stay
// equal.
QLineEdit *Box(QWidget *page, const QString &name)
{
    auto *box = new QLineEdit(page);
    box->setObjectName(name);
    return box;
}

QComboBox *List(QWidget *page, const QString &name, const QStringList &items)
{
    auto *list = new QComboBox(page);
    list->setObjectName(name);
    list->addItems(items);
    return list;
}

// Integer conversion of a box's text, as a save converts it.
int WholeNumber(const QLineEdit *box)
{
    // Spaces around the number are accepted, so " 21 " gives 21, while an empty box, "21a" or
    // "21.5" leaves ok false and raises with the text as typed.
    bool ok = false;
    const int value = box->text().trimmed().toInt(&ok);
    if (!ok)
        throw Exception(EditorTexts::NotValidInteger.arg(box->text()));
    return value;
}

} // namespace

// The page becomes the Qt parent of the widgets and deletes them, so the pointers kept here are
// valid only while the page lives. The members are initialised in their declaration order, which
// is also the creation order Qt uses for the default tab order.
FtpConnectionPage::FtpConnectionPage(QWidget *page)
    : eHost(Box(page, QStringLiteral("eHost")))
    , ePort(Box(page, QStringLiteral("ePort")))
    , eUsername(Box(page, QStringLiteral("eUsername")))
    , ePassword(Box(page, QStringLiteral("ePassword")))
    , cbPassive(new QCheckBox(EditorTexts::CaptionPassive, page))
    , eTls(List(page, QStringLiteral("eTls"), EditorTexts::TlsModes))
    , eProtection(List(page, QStringLiteral("eProtection"), EditorTexts::ProtectionModes))
{
    cbPassive->setObjectName(QStringLiteral("cbPassive"));
    ePassword->setEchoMode(QLineEdit::Password);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(EditorTexts::SectionParameters), page));
    // Created without a parent; addLayout below hands it to the page's layout, which then owns it.
    auto *fields = new QFormLayout;
    fields->addRow(EditorTexts::LabelHost, eHost);
    fields->addRow(EditorTexts::LabelPort, ePort);
    fields->addRow(EditorTexts::LabelUsername, eUsername);
    fields->addRow(EditorTexts::LabelPassword, ePassword);
    fields->addRow(QString(), cbPassive);
    fields->addRow(EditorTexts::LabelUseTls, eTls);
    fields->addRow(EditorTexts::LabelProtection, eProtection);
    layout->addLayout(fields);
    layout->addStretch();
}

// The two lists are bound by position, so the order of EditorTexts::TlsModes and
// EditorTexts::ProtectionModes is part of what a saved value means; reordering the texts would
// change the meaning of stored settings.
EditorBindings FtpConnectionPage::Bindings()
{
    return {
        {QStringLiteral("eHost"), QStringLiteral("Host"), EditorBinding::Text, true},
        {QStringLiteral("ePort"), QStringLiteral("Port"), EditorBinding::Integer},
        {QStringLiteral("eUsername"), QStringLiteral("Username"), EditorBinding::Text, true},
        {QStringLiteral("ePassword"), QStringLiteral("Password"), EditorBinding::Secret, true},
        {QStringLiteral("cbPassive"), QStringLiteral("Passive"), EditorBinding::Check},
        {QStringLiteral("eTls"), QStringLiteral("UseTLS"), EditorBinding::Ordinal},
        {QStringLiteral("eProtection"), QStringLiteral("DataPortProtection"), EditorBinding::Ordinal},
    };
}

FtpOptions FtpConnectionPage::OptionsFromControls() const
{
    FtpOptions options;
    // Converted before the other boxes are read, so a bad port raises before any options are
    // returned.
    options.Port = WholeNumber(ePort);
    options.Host = eHost->text();
    options.Username = eUsername->text();
    options.Password = ePassword->text();
    options.Passive = cbPassive->isChecked();
    // The list position is cast straight to the enumeration, so position 2 becomes the enumerator
    // with value 2. A list without a selection reports -1, which qMax turns into 0.
    TFTPAction::ApplyTls(options, TFTPAction::TIdUseTLS(qMax(0, eTls->currentIndex())),
                         TFTPAction::TIdFTPDataPortSecurity(qMax(0, eProtection->currentIndex())));
    // The browser waits at most this long for the server.
    options.ConnectTimeoutMs = 60000;
    options.InactivityTimeoutMs = 60000;
    return options;
}

void BrowseRemoteInto(const FtpConnectionPage &Connection, QLineEdit *Field, QWidget *parent)
{
    // The options are read before the form is constructed, so a port that is no whole number
    // raises here and no connection is tried.
    TBrowseFtpForm form(Connection.OptionsFromControls(), parent);
    form.Connect();
    // A cancelled browser leaves the field's text as it was.
    if (form.Execute() == QDialog::Accepted)
        Field->setText(form.FileName());
}

void BrowseLocalInto(QLineEdit *Field, QWidget *parent)
{
    // The dialog starts in the folder of the present text: "/data/in/a.csv" opens "/data/in", and
    // a bare file name gives ".", the current folder. An empty result means the dialog was
    // cancelled, and the field is then kept.
    const QString file = CurrentFileDialogs().OpenFileName(parent, QString(), QFileInfo(Field->text()).path(),
                                                           EditorTexts::AllFilesFilter);
    if (!file.isEmpty())
        Field->setText(file);
}

void CopyFtpSettings(TJuxScriptAction *Action, QWidget *parent)
{
    // The property names repeat those in Bindings; a connection property added there must be added
    // here too, or it can be edited but is not copied.
    CopySettingsFromAnother(Action, {&TFTPAction::staticMetaObject, &TFTPFilesAction::staticMetaObject},
                            EditorTexts::CopyFtpPrompt,
                            {QStringLiteral("Host"), QStringLiteral("Port"), QStringLiteral("Username"),
                             QStringLiteral("Password"), QStringLiteral("Passive"), QStringLiteral("UseTLS"),
                             QStringLiteral("DataPortProtection")},
                            parent);
}
