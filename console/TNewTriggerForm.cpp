/*
 * Lists the registered trigger kinds and lets the user pick one. List rows and m_entries share
 * their order, so the current row is also the index of the chosen entry. Icons and help texts come
 * from short-lived trigger objects, and each change of row updates the help label.
 */
#include "console/TNewTriggerForm.h"

#include "console/ConsoleTexts.h"
#include "console/TriggerImages.h"
#include "server/TJuxtornTrigger.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// A scratch trigger of the kind, for its image and help.
std::unique_ptr<TJuxtornTrigger> sample(const TRegisteredJuxScriptTrigger &entry)
{
    // newInstance gives null when the class has no invokable constructor without arguments, and
    // the cast gives null for an object of another type, so callers test the result.
    return std::unique_ptr<TJuxtornTrigger>(qobject_cast<TJuxtornTrigger *>(entry.TriggerClass->newInstance()));
}

} // namespace

TNewTriggerForm::TNewTriggerForm(QWidget *parent)
    : QDialog(parent)
    , m_entries(TriggerRegistry::entries())
{
    setObjectName(QStringLiteral("TNewTriggerForm"));
    setWindowTitle(ConsoleTexts::NewTriggerCaption);
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("lbTriggers"));
    m_list->setIconSize(QSize(24, 24));
    for (const TRegisteredJuxScriptTrigger &entry : std::as_const(m_entries)) {
        const auto trigger = sample(entry);
        // A kind without a sample still gets its row, with an empty icon; skipping it would shift
        // the later rows against m_entries.
        auto *item = new QListWidgetItem(trigger ? TriggerImages::Image(trigger->GetImageIndex()) : QIcon(),
                                         entry.Description, m_list);
        item->setSizeHint(QSize(0, 26));
    }
    m_help = new QLabel(ConsoleTexts::NewTriggerDescription);
    m_help->setObjectName(QStringLiteral("lblHelp"));
    m_help->setWordWrap(true);

    auto *buttons = new QDialogButtonBox;
    buttons->addButton(ConsoleTexts::Ok, QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(ConsoleTexts::Cancel, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TNewTriggerForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TNewTriggerForm::reject);
    connect(m_list, &QListWidget::currentRowChanged, this, &TNewTriggerForm::ShowHelp);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &TNewTriggerForm::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(m_help);
    layout->addWidget(buttons);
    // Comes after m_help is made and the signals are connected, because selecting row 0 runs
    // ShowHelp at once.
    if (!m_entries.isEmpty())
        m_list->setCurrentRow(0);
    resize(340, 260);
}

TRegisteredJuxScriptTrigger TNewTriggerForm::Selected() const
{
    // Without a current row this is value(-1), which gives a default-made entry.
    return m_entries.value(m_list->currentRow());
}

void TNewTriggerForm::accept()
{
    // OK and a double click both end here; without a current row the dialog stays open.
    if (m_list->currentRow() >= 0)
        QDialog::accept();
}

void TNewTriggerForm::ShowHelp()
{
    const int row = m_list->currentRow();
    if (row < 0)
        return;
    if (const auto trigger = sample(m_entries[row]))
        m_help->setText(trigger->GetHelp());
}
