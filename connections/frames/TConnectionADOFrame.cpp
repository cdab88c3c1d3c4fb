/*
 * Offers one text box with a button beside it and exposes the box as the setting
 * "ConnectionString". Define passes the current text to TOdbcSourceForm and takes the composed one
 * back, so typed and composed strings end up in the same place and are read the same way.
 */
#include "connections/frames/TConnectionADOFrame.h"

#include "connections/ConnectionTexts.h"
#include "connections/TConnectionADO.h"
#include "connections/frames/TOdbcSourceForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TConnectionADOFrame::TConnectionADOFrame(TConnection *Connection, QWidget *parent)
    : TConnectionFrame(Connection, parent)
    , m_connectionString(new QLineEdit(this))
    , m_define(new QPushButton(ConnectionTexts::AdoFrameDefine, this))
{
    m_connectionString->setObjectName(QStringLiteral("eConnectionString"));
    m_define->setObjectName(QStringLiteral("bDefine"));
    auto *label = new QLabel(ConnectionTexts::AdoFrameConnectionString, this);
    label->setBuddy(m_connectionString);
    auto *line = new QHBoxLayout;
    line->addWidget(m_connectionString);
    line->addWidget(m_define);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(line);
    // Takes up the spare height, which keeps the label and the box at the top.
    layout->addStretch();
    connect(m_define, &QPushButton::clicked, this, &TConnectionADOFrame::Define);
}

QVariant TConnectionADOFrame::ControlValue(const QString &Setting) const
{
    if (Setting == QLatin1String("ConnectionString"))
        return m_connectionString->text();
    // Any other name gives an invalid variant, which differs from the empty text of an empty box.
    return QVariant();
}

void TConnectionADOFrame::SetControlValue(const QString &Setting, const QVariant &Value)
{
    if (Setting == QLatin1String("ConnectionString"))
        m_connectionString->setText(Value.toString());
}

void TConnectionADOFrame::Define()
{
    const QString composed = TOdbcSourceForm::Compose(m_connectionString->text(), this);
    // setText would move the cursor and clear the undo history even for an equal text, so an
    // unchanged string is left alone.
    if (composed != m_connectionString->text())
        m_connectionString->setText(composed);
}

void RegisterADOKindFrame()
{
    RegisterConnectionFrame<TConnectionADO, TConnectionADOFrame>();
}
