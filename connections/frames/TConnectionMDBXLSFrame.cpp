/*
 * Builds a settings page from a path box, a browse button and a read-only box, and exchanges their
 * contents by setting name. ControlValue and SetControlValue map the same two names to the
 * widgets, so a new setting has to be added to both. BrowseFile changes just the path box and does
 * not touch the connection.
 */
#include "connections/frames/TConnectionMDBXLSFrame.h"

#include "connections/ConnectionTexts.h"
#include "connections/TConnectionMDBXLS.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TConnectionMDBXLSFrame::TConnectionMDBXLSFrame(TConnection *Connection, QWidget *parent)
    : TConnectionFrame(Connection, parent)
    , m_fileName(new QLineEdit(this))
    , m_browse(new QToolButton(this))
    , m_readOnly(new QCheckBox(ConnectionTexts::MdbXlsFrameReadOnly, this))
{
    m_fileName->setObjectName(QStringLiteral("eFileName"));
    m_browse->setObjectName(QStringLiteral("bBrowse"));
    m_browse->setText(ConnectionTexts::MdbXlsFrameBrowse);
    m_readOnly->setObjectName(QStringLiteral("cbReadOnly"));
    auto *label = new QLabel(ConnectionTexts::MdbXlsFrameFileName, this);
    label->setBuddy(m_fileName);
    auto *line = new QHBoxLayout;
    line->addWidget(m_fileName);
    line->addWidget(m_browse);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(line);
    layout->addWidget(m_readOnly);
    layout->addStretch();
    connect(m_browse, &QToolButton::clicked, this, &TConnectionMDBXLSFrame::BrowseFile);
}

QVariant TConnectionMDBXLSFrame::ControlValue(const QString &Setting) const
{
    if (Setting == QLatin1String("FileName"))
        return m_fileName->text();
    if (Setting == QLatin1String("ReadOnly"))
        return m_readOnly->isChecked();
    // An unknown name gives an invalid QVariant, while an empty path box still gives a valid,
    // empty text.
    return QVariant();
}

void TConnectionMDBXLSFrame::SetControlValue(const QString &Setting, const QVariant &Value)
{
    if (Setting == QLatin1String("FileName"))
        m_fileName->setText(Value.toString());
    else if (Setting == QLatin1String("ReadOnly"))
        m_readOnly->setChecked(Value.toBool());
}

// Splits the filter at its bar and rebuilds it in Qt's form, where patterns are parted by spaces.
// "Text (*.a;*.b)|*.a;*.b" has the title "Text" and gives "Text (*.a *.b)". A description without
// a bracket is taken whole as the title.
QString TConnectionMDBXLSFrame::NameFilter(const QString &Filter)
{
    const QString description = Filter.section(u'|', 0, 0);
    const QString patterns = Filter.section(u'|', 1, 1);
    const qsizetype open = description.indexOf(u'(');
    const QString title = (open < 0 ? description : description.left(open)).trimmed();
    return title + QStringLiteral(" (") + QString(patterns).replace(u';', u' ') + u')';
}

void TConnectionMDBXLSFrame::BrowseFile()
{
    QFileDialog dialog(this, QString(), QFileInfo(m_fileName->text()).path(),
                       NameFilter(ConnectionTexts::MdbXlsFileFilter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!m_fileName->text().isEmpty())
        dialog.selectFile(m_fileName->text());
    // Cancelling leaves the box as it was. The second test is needed because constFirst must not
    // be called on an empty list.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        m_fileName->setText(dialog.selectedFiles().constFirst());
}

void RegisterMDBXLSKindFrame()
{
    RegisterConnectionFrame<TConnectionMDBXLS, TConnectionMDBXLSFrame>();
}
