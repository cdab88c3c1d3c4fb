/*
 * Asks for the name, type and size of one field and closes with OK only when the input passes the
 * check. The caller may load values with SetField, runs the dialog and reads the three texts back.
 * The size belongs to the String type alone: a type change by the user goes through TypeChanged,
 * which adjusts the size text, while SetField loads the given size unchanged. Both end in
 * UpdateSizeEnabled, which keeps the size box in step with the type.
 */
#include "connections/frames/TDefineFieldForm.h"

#include "connections/ConnectionTexts.h"
#include "connections/LocalFieldChecks.h"
#include "core/support/Notifier.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Compared with case against the list's entries, so it must be spelled as LocalFieldTypeNames
// spells it.
const QString stringType = QStringLiteral("String");

} // namespace

TDefineFieldForm::TDefineFieldForm(QWidget *parent)
    : QDialog(parent)
    , m_name(new QLineEdit(this))
    , m_type(new QComboBox(this))
    , m_sizeLabel(new QLabel(ConnectionTexts::DefineFieldSize, this))
    , m_size(new QLineEdit(this))
{
    setWindowTitle(ConnectionTexts::DefineFieldCaption);
    m_name->setObjectName(QStringLiteral("eFieldName"));
    m_type->setObjectName(QStringLiteral("cbDataType"));
    m_type->addItems(LocalFieldTypeNames());
    m_size->setObjectName(QStringLiteral("eSize"));
    m_sizeLabel->setObjectName(QStringLiteral("lSize"));
    m_sizeLabel->setBuddy(m_size);

    auto *form = new QFormLayout;
    auto *nameLabel = new QLabel(ConnectionTexts::DefineFieldName, this);
    nameLabel->setBuddy(m_name);
    form->addRow(nameLabel, m_name);
    auto *typeLabel = new QLabel(ConnectionTexts::DefineFieldDataType, this);
    typeLabel->setBuddy(m_type);
    form->addRow(typeLabel, m_type);
    form->addRow(m_sizeLabel, m_size);

    auto *ok = new QPushButton(ConnectionTexts::ButtonOK, this);
    ok->setObjectName(QStringLiteral("bOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(ConnectionTexts::ButtonCancel, this);
    cancel->setObjectName(QStringLiteral("bCancel"));
    connect(ok, &QPushButton::clicked, this, &TDefineFieldForm::accept);
    connect(cancel, &QPushButton::clicked, this, &TDefineFieldForm::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // Connected after the list is filled, so that filling it does not put a default into the size
    // box. The enabled state is therefore set by hand.
    connect(m_type, &QComboBox::currentIndexChanged, this, &TDefineFieldForm::TypeChanged);
    UpdateSizeEnabled();
}

void TDefineFieldForm::SetField(const QString &Name, const QString &TypeName, const QString &SizeText)
{
    // Keeps TypeChanged from running while values are loaded, so a stored size of "0" is shown as
    // it is and not turned into "50".
    const QSignalBlocker blocker(m_type);
    m_name->setText(Name);
    const QStringList &names = LocalFieldTypeNames();
    // String is the fallback for an unknown type name. The search ignores case, so "STRING"
    // selects "String", and TypeName then returns the list's spelling.
    qsizetype index = names.indexOf(stringType);
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names[i].compare(TypeName, Qt::CaseInsensitive) == 0)
            index = i;
    }
    m_type->setCurrentIndex(int(index));
    m_size->setText(SizeText);
    UpdateSizeEnabled();
}

QString TDefineFieldForm::FieldName() const
{
    return m_name->text();
}

QString TDefineFieldForm::TypeName() const
{
    return m_type->currentText();
}

QString TDefineFieldForm::SizeText() const
{
    return m_size->text();
}

void TDefineFieldForm::TypeChanged()
{
    // Choosing String fills in 50 when the size is empty or "0" and keeps any other text. Other
    // types clear it, so going from String with 120 to another type and back gives 50.
    if (TypeName() == stringType) {
        if (m_size->text().isEmpty() || m_size->text() == QLatin1String("0"))
            m_size->setText(QStringLiteral("50"));
    } else {
        m_size->clear();
    }
    UpdateSizeEnabled();
}

void TDefineFieldForm::UpdateSizeEnabled()
{
    const bool sized = TypeName() == stringType;
    m_size->setEnabled(sized);
    m_sizeLabel->setEnabled(sized);
}

void TDefineFieldForm::accept()
{
    // An empty result means the field is valid. Otherwise the message is shown and the dialog
    // stays open with the input kept, since the base accept is not reached.
    const QString failure = CheckLocalField(FieldName(), TypeName(), SizeText());
    if (!failure.isEmpty()) {
        ErrorMsg(failure);
        return;
    }
    QDialog::accept();
}
