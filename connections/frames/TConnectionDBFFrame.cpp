/*
 * Places a folder box and its browse button inside a titled group and exposes the box as the
 * setting "Database". Text arrives by typing, through SetControlValue or from the folder picker,
 * and ControlValue reads whatever the box holds at that moment, without checking that the folder
 * exists.
 */
#include "connections/frames/TConnectionDBFFrame.h"

#include "connections/ConnectionTexts.h"
#include "connections/TConnectionDBF.h"
#include "core/gui/BrowseForFolder.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TConnectionDBFFrame::TConnectionDBFFrame(TConnection *Connection, QWidget *parent)
    : TConnectionFrame(Connection, parent)
    , m_database(new QLineEdit(this))
    , m_browse(new QToolButton(this))
{
    auto *panel = new QGroupBox(ConnectionTexts::DbfFrameDefinition, this);
    panel->setObjectName(QStringLiteral("pFolder"));
    auto *form = new QFormLayout(panel);
    m_database->setObjectName(QStringLiteral("eDatabase"));
    m_browse->setObjectName(QStringLiteral("bBrowse"));
    m_browse->setText(ConnectionTexts::DbfFrameBrowse);
    auto *line = new QHBoxLayout;
    line->addWidget(m_database);
    line->addWidget(m_browse);
    auto *label = new QLabel(ConnectionTexts::DbfFrameDatabase, panel);
    // The row's field is a layout rather than a single widget, so the label has to be told which
    // control its shortcut key goes to.
    label->setBuddy(m_database);
    form->addRow(label, line);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addStretch();
    connect(m_browse, &QToolButton::clicked, this, &TConnectionDBFFrame::BrowseFolder);
}

QVariant TConnectionDBFFrame::ControlValue(const QString &Setting) const
{
    if (Setting == QLatin1String("Database"))
        return m_database->text();
    // An invalid variant tells an unknown name from an empty folder.
    return QVariant();
}

void TConnectionDBFFrame::SetControlValue(const QString &Setting, const QVariant &Value)
{
    if (Setting == QLatin1String("Database"))
        m_database->setText(Value.toString());
}

void TConnectionDBFFrame::BrowseFolder()
{
    // The picker starts from this copy and puts the choice into it; the box changes when the call
    // answers true, so cancelling keeps the old text.
    QString folder = m_database->text();
    if (BrowseForFolder(ConnectionTexts::DbfSelectFolder, QString(), folder, false))
        m_database->setText(WithTrailingPathDelimiter(folder));
}

void RegisterDBFKindFrame()
{
    RegisterConnectionFrame<TConnectionDBF, TConnectionDBFFrame>();
}
